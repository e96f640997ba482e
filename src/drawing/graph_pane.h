#pragma once

// CGraphPane: the base of every graph. It owns the stored axis limits, lays the plot out in
// the pane, maps values to pixels, draws the frame, grid and labels, refuses a logarithmic
// axis whose lower limit is zero or negative, and runs the scaling dialog (F2). Drawing is a
// fixed sequence of virtual steps; the trace and data plot panes replace single steps.

#include "drawing/display_pane.h"
#include "drawing/axis_layout.h"
#include "core/scaling_rules.h"

namespace zorvel {

// Asks the student for new limits ("Current Graph Scaling Parameters"); nothing on Cancel.
class GraphScalingAsker {
public:
    virtual ~GraphScalingAsker() = default;
    virtual std::optional<AxisLimits> AskScaling(const AxisLimits& current) = 0;
};

class CGraphPane : public CDisplayPane {
public:
    explicit CGraphPane(ViewHost* view);

    // Draws the whole pane into r (page coordinates): background and border, then, unless a
    // logarithmic axis has a lower limit below 0.0001, layout, frame and grid, labels, data.
    void DrawIn(Surface& surface, const Rect& r) override;
    // The scaling dialog; on OK the limits are stored and the whole view repainted.
    void OnGraphScaling() override;

    // Who asks for the limits; null (the default) is the view's asker.
    void SetScalingAsker(GraphScalingAsker* asker) { scalingAsker_ = asker; }

    AxisLimits StoredLimits() const { return {xMin, xMax, yMin, yMax}; }
    const GraphLayout& Layout() const { return layout; }
    const GraphLayout& ScreenLayout() const { return screenLayout; }

    // The stored limits (what the dialog edits and derived panes may force) and the scales.
    float xMin = 0.0F;
    float xMax = 100.0F;
    float yMin = -150.0F;
    float yMax = 100.0F;
    int xLog = 0;
    int yLog = 0;

protected:
    virtual void SelectBackgroundBrush(Surface& surface);
    virtual void ComputeLayout(Surface& surface);
    virtual void PrepareLimits();
    virtual void CopyLimits();
    virtual void DrawFrameAndGrid(Surface& surface);
    virtual void DrawYLabels(Surface& surface);
    virtual void DrawXLabels(Surface& surface);
    virtual void DrawData(Surface& surface);

    // Metrics of fontNormal for the drawing in progress.
    int CharHeight() const { return charHeight_; }
    int AveCharWidth() const { return aveCharWidth_; }
    // The pieces of DrawFrameAndGrid. The frame: a black rectangle, filled with `fill`, that
    // includes the right and bottom edges. The grids go inside it with the selected pen: the
    // vertical lines (decades or linear steps by xLog), the horizontal ones (decades by yLog).
    void DrawFrame(Surface& surface, const Brush& fill) const;
    void DrawXGrid(Surface& surface) const;
    void DrawYGrid(Surface& surface) const;
    void DrawLogYGrid(Surface& surface) const;
    // Centred labels with their top at the given point.
    static void DrawCentredLabels(Surface& surface, const std::vector<CentredLabel>& labels);

    GraphLayout layout;
    GraphLayout screenLayout;

private:
    bool LogLimitRefused() const;

    GraphScalingAsker* scalingAsker_ = nullptr;
    int charHeight_ = 0;
    int aveCharWidth_ = 0;
};

}  // namespace zorvel
