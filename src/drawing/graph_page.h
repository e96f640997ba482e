#pragma once

// The graph-plotting pages (view modes 2 and 3): a title, the data plot on the left, the
// curve-fitting trials table on the right with its scroll bar, and six buttons. The student
// enters the averaged results as points, tries permeability ratios, compares the data with
// the ideal curve and clears the trials.

#include <memory>
#include <string>

#include "drawing/display_page.h"
#include "core/curve_fit.h"
#include "drawing/graph_page_layout.h"

namespace zorvel {

class CDataPlotPane;
class CTrialsPane;
class GraphPageDialogs;

class CGraphPage : public CDisplayPage {
public:
    ~CGraphPage() override;

    void Draw(Surface& surface) override;
    // Events of scroll bar 1200 go to the trials table.
    void OnVScroll(ScrollCode code, int position, PageScrollBar* bar) override;
    void OnEnterEditData() override;
    void OnTryCurveFit() override;
    void OnClearTrials() override;
    void OnShowIdealCurve() override;

    virtual void DrawTitle(Surface& surface);
    virtual void PlaceGraphPane(Surface& surface);
    virtual void PlaceTablePane(Surface& surface);
    virtual std::string PageTitle() const;
    // Enables the buttons from the document: a fit needs two points, clearing needs a trial,
    // the ideal curve needs a fit.
    virtual void UpdateButtons();

    FitKind Kind() const { return kind_; }
    CDataPlotPane& PlotPane() const { return *plotPane_; }
    CTrialsPane& TrialsPane() const { return *trialsPane_; }
    PageButton* Button(GraphButton which) const;
    GraphPageDialogs& Dialogs() const { return *dialogs_; }
    // The layout of the last drawing (screen or printer).
    const GraphPageLayout& Layout() const { return layout_; }

protected:
    CGraphPage(ViewHost* view, std::unique_ptr<GraphPageDialogs> dialogs, FitKind kind);

private:
    FitKind kind_;
    std::unique_ptr<GraphPageDialogs> dialogs_;
    std::unique_ptr<CDataPlotPane> plotPane_;
    std::unique_ptr<CTrialsPane> trialsPane_;
    GraphPageLayout layout_{};
    int layoutWidth_ = 0;
    int layoutHeight_ = 0;
};

inline constexpr char kGraphPageBaseTitle[] = "Graph Plotting";
inline constexpr char kRestingGraphPageTitle[] = "Resting Potential Graph Plotting";
inline constexpr char kActionGraphPageTitle[] = "Action Potential Graph Plotting";

class CRestingGraphPage : public CGraphPage {
public:
    CRestingGraphPage(ViewHost* view, std::unique_ptr<GraphPageDialogs> dialogs);
    std::string PageTitle() const override;
};

class CActionGraphPage : public CGraphPage {
public:
    CActionGraphPage(ViewHost* view, std::unique_ptr<GraphPageDialogs> dialogs);
    std::string PageTitle() const override;
};

}  // namespace zorvel
