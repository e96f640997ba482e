#pragma once

// The oscilloscope panes: 80-sample membrane-potential traces across the plot m_width on a cyan
// plot with a line every 50 mV, and dotted red lines at E(K) and E(Na) when the m_document
// asks for them. The experiment panes draw the current group's traces and the averaged
// traces of the recorded groups; the bilayer pane draws the bilayer's trace.

#include "core/document.h"
#include "drawing/graph_pane.h"

namespace zorvel {

class TracePane : public GraphPane {
public:
    explicit TracePane(ViewHost* m_view);

    // The current group's traces, then `list`, joined sample to sample in black; then the
    // reference lines.
    virtual void DrawTraces(Surface& surface, const RecordList<CroTrace>& list);
    // E(K) and E(Na) with their labels, only while experiment.showEqLines is set.
    virtual void DrawReferenceLines(Surface& surface);

protected:
    void SelectBackgroundBrush(Surface& surface) override;
    void ComputeLayout(Surface& surface) override;
    void DrawFrameAndGrid(Surface& surface) override;
    void DrawYLabels(Surface& surface) override;
    void DrawXLabels(Surface& surface) override;

    void DrawTrace(Surface& surface, const CroTrace& trace);
};

// The resting experiment's oscilloscope: group traces and resting.traces.
class RestingTracePane : public TracePane {
public:
    using TracePane::TracePane;

protected:
    void DrawData(Surface& surface) override;
};

// The action experiment's oscilloscope: group traces and action.traces.
class ActionTracePane : public TracePane {
public:
    using TracePane::TracePane;

protected:
    void DrawData(Surface& surface) override;
};

// The bilayer's oscilloscope: white, -100 to 100 mV, bilayer.trace while bilayer.vmShown is set.
class BilayerTracePane : public TracePane {
public:
    explicit BilayerTracePane(ViewHost* m_view);

protected:
    void SelectBackgroundBrush(Surface& surface) override;
    void DrawData(Surface& surface) override;
};

}  // namespace zorvel
