#pragma once

// GraphPane: the base of every graph. It owns the stored axis limits, lays the plot out in
// the pane, maps values to pixels, draws the frame, grid and labels, refuses a logarithmic
// axis whose lower limit is zero or negative, and runs the scaling dialog (F2). Drawing is a
// fixed sequence of virtual steps; the trace and data plot panes replace single steps.

#include "core/scaling_rules.h"
#include "drawing/axis_layout.h"
#include "drawing/display_pane.h"

namespace zorvel {

// Asks the student for new limits ("Current Graph Scaling Parameters"); nothing on Cancel.
class GraphScalingAsker {
public:
    virtual ~GraphScalingAsker() = default;
    virtual std::optional<AxisLimits> AskScaling(const AxisLimits& current) = 0;
};

class GraphPane : public DisplayPane {
public:
    explicit GraphPane(ViewHost* m_view);

    // Draws the whole pane into r (page coordinates): background and border, then, unless a
    // logarithmic axis has a lower limit below 0.0001, m_layout, frame and grid, labels, data.
    void DrawIn(Surface& surface, const Rect& r) override;
    // The scaling dialog; on OK the limits are stored and the whole m_view repainted.
    void OnGraphScaling() override;

    // Who asks for the limits; null (the default) is the m_view's asker.
    void SetScalingAsker(GraphScalingAsker* asker) { m_scalingAsker = asker; }

    AxisLimits StoredLimits() const { return {xMin, xMax, yMin, yMax}; }
    const GraphLayout& Layout() const { return m_layout; }
    const GraphLayout& ScreenLayout() const { return m_screenLayout; }

    // The stored limits (what the dialog edits and derived panes may force) and the scales.
    float xMin = 0.0F;
    float xMax = 100.0F;
    float yMin = -150.0F;
    float yMax = 100.0F;
    bool xLog = false;
    bool yLog = false;

protected:
    virtual void SelectBackgroundBrush(Surface& surface);
    virtual void ComputeLayout(Surface& surface);
    virtual void PrepareLimits();
    virtual void CopyLimits();
    virtual void DrawFrameAndGrid(Surface& surface);
    virtual void DrawYLabels(Surface& surface);
    virtual void DrawXLabels(Surface& surface);
    virtual void DrawData(Surface& surface);

    // Metrics of m_fontNormal for the drawing in progress.
    int CharHeight() const { return m_charHeight; }
    int AveCharWidth() const { return m_aveCharWidth; }
    // The pieces of DrawFrameAndGrid. The frame: a black rectangle, filled with `fill`, that
    // includes the right and bottom edges. The grids go inside it with the selected pen: the
    // vertical lines (decades or linear steps by xLog), the horizontal ones (decades by yLog).
    void DrawFrame(Surface& surface, const Brush& fill) const;
    void DrawXGrid(Surface& surface) const;
    void DrawYGrid(Surface& surface) const;
    void DrawLogYGrid(Surface& surface) const;
    // Centred labels with their top at the given point.
    static void DrawCentredLabels(Surface& surface, const std::vector<CentredLabel>& labels);

    GraphLayout m_layout;
    GraphLayout m_screenLayout;

private:
    bool LogLimitRefused() const;

    GraphScalingAsker* m_scalingAsker = nullptr;
    int m_charHeight = 0;
    int m_aveCharWidth = 0;
};

}  // namespace zorvel
