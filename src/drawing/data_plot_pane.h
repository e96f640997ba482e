#pragma once

// The data plot panes of the graph-plotting pages: the averaged results as points with SEM
// bars on a semi-logarithmic graph, the curve of the last curve-fitting trial in red, and on
// request the ideal (equilibrium-potential) curve, drawn straight onto the screen until the
// next repaint. The points and curves live in the m_document; the panes only draw them and,
// for "Enter/Edit Data...", hand the points to the point editor.

#include <optional>
#include <span>
#include <string>

#include "core/curve_fit.h"
#include "drawing/graph_pane.h"

namespace zorvel {

class GraphPageDialogs;

class DataPlotPane : public GraphPane {
public:
    explicit DataPlotPane(ViewHost* m_view);

    // Runs the point editor on the pane's points; afterwards the points are sorted by
    // concentration and the whole m_view is repainted.
    void OnEditData() override;
    // Who edits the points; the page sets its own. Without one, OnEditData does nothing.
    void SetDialogs(GraphPageDialogs* dialogs) { m_dialogs = dialogs; }

    virtual std::string DataTitle() const;
    virtual std::string IdealCurveLabel() const;
    // The trial curve in red through the curve points inside the plot (show = 0: nothing).
    virtual void DrawCurve(Surface& surface, bool show, std::span<const CurvePoint> curve);
    // The ideal curve on a surface of the m_view's window, outside a paint.
    virtual void ShowIdealCurveNow(Surface& surface);
    // Label and dotted blue equilibrium curve at the place and geometry of the last screen
    // drawing.
    virtual void DrawIdealCurveOnScreen(Surface& surface, bool show,
                                        std::span<const CurvePoint> curve);
    virtual void DrawTrialCurve(Surface& surface);

    std::optional<FitKind> Kind() const { return m_kind; }

protected:
    DataPlotPane(ViewHost* m_view, FitKind kind);

    void DrawFrameAndGrid(Surface& surface) override;
    void DrawYLabels(Surface& surface) override;

    // What the concrete panes share: their fixed limits, their labels under the plot, their
    // points and curves from the m_document.
    void PrepareLimits() override;
    void DrawXLabels(Surface& surface) override;
    void DrawData(Surface& surface) override;

    bool FitDone() const;
    std::span<const CurvePoint> Curve() const;

private:
    std::optional<FitKind> m_kind;
    GraphPageDialogs* m_dialogs = nullptr;
};

// Resting potential against [K]o: 0.1 to 200 mM, -120 to 20 mV.
class RestingPlotPane : public DataPlotPane {
public:
    explicit RestingPlotPane(ViewHost* viewHost) : DataPlotPane(viewHost, FitKind::Resting) {}
};

// Action-potential peak against [Na]o: 1 to 200 mM, -60 to 80 mV.
class ActionPlotPane : public DataPlotPane {
public:
    explicit ActionPlotPane(ViewHost* viewHost) : DataPlotPane(viewHost, FitKind::Action) {}
};

}  // namespace zorvel
