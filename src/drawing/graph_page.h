#pragma once

// The graph-plotting pages (m_view modes 2 and 3): a title, the data plot on the left, the
// curve-fitting trials table on the right with its scroll bar, and six buttons. The student
// enters the averaged results as points, tries permeability ratios, compares the data with
// the ideal curve and clears the trials.

#include <memory>
#include <string>

#include "core/curve_fit.h"
#include "drawing/display_page.h"
#include "drawing/graph_page_layout.h"

namespace zorvel {

class DataPlotPane;
class TrialsPane;
class GraphPageDialogs;

class GraphPage : public DisplayPage {
public:
    ~GraphPage() override;

    void Draw(Surface& surface) override;
    // Events of scroll bar 1200 go to the trials table.
    void OnVScroll(ScrollCode code, int position, PageScrollBar* bar) override;
    void OnEnterEditData() override;
    void OnTryCurveFit() override;
    void OnClearTrials() override;
    void OnShowIdealCurve() override;
    void OnDocumentReplaced() override;
    std::string AccessibleTitle() const override;
    std::vector<ReadablePart> ReadableParts() override;

    virtual void DrawTitle(Surface& surface);
    virtual void PlaceGraphPane(Surface& surface);
    virtual void PlaceTablePane(Surface& surface);
    virtual std::string PageTitle() const;
    // Enables the buttons from the m_document: a fit needs two points, clearing needs a trial,
    // the ideal curve needs a fit.
    virtual void UpdateButtons();

    FitKind Kind() const { return m_kind; }
    DataPlotPane& PlotPane() const { return *m_plotPane; }
    TrialsPane& GetTrialsPane() const { return *m_trialsPane; }
    PageButton* Button(GraphButton which) const;
    GraphPageDialogs& Dialogs() const { return *m_dialogs; }
    // The m_layout of the last drawing (screen or printer).
    const GraphPageLayout& Layout() const { return m_layout; }

protected:
    GraphPage(ViewHost* m_view, std::unique_ptr<GraphPageDialogs> dialogs, FitKind kind);

private:
    FitKind m_kind;
    std::unique_ptr<GraphPageDialogs> m_dialogs;
    std::unique_ptr<DataPlotPane> m_plotPane;
    std::unique_ptr<TrialsPane> m_trialsPane;
    GraphPageLayout m_layout{};
    int m_layoutWidth = 0;
    int m_layoutHeight = 0;
};

inline constexpr char kGraphPageBaseTitle[] = "Graph Plotting";
inline constexpr char kRestingGraphPageTitle[] = "Resting Potential Graph Plotting";
inline constexpr char kActionGraphPageTitle[] = "Action Potential Graph Plotting";

class RestingGraphPage : public GraphPage {
public:
    RestingGraphPage(ViewHost* m_view, std::unique_ptr<GraphPageDialogs> dialogs);
    std::string PageTitle() const override;
};

class ActionGraphPage : public GraphPage {
public:
    ActionGraphPage(ViewHost* m_view, std::unique_ptr<GraphPageDialogs> dialogs);
    std::string PageTitle() const override;
};

}  // namespace zorvel
