#pragma once

// The oscilloscope panes: 80-sample membrane-potential traces across the plot width on a cyan
// plot with a line every 50 mV, and dotted red lines at E(K) and E(Na) when the document
// asks for them. The experiment panes draw the current group's traces and the averaged
// traces of the recorded groups; the bilayer pane draws the bilayer's trace.

#include "core/document.h"
#include "drawing/graph_pane.h"

namespace zorvel {

class CTracePane : public CGraphPane {
public:
    explicit CTracePane(ViewHost* view);

    // The current group's traces, then `list`, joined sample to sample in black; then the
    // reference lines.
    virtual void DrawTraces(Surface& surface, const RecordList<C_CRO_Trace>& list);
    // E(K) and E(Na) with their labels, only while m_bShowEqLines is set.
    virtual void DrawReferenceLines(Surface& surface);

protected:
    void SelectBackgroundBrush(Surface& surface) override;
    void ComputeLayout(Surface& surface) override;
    void DrawFrameAndGrid(Surface& surface) override;
    void DrawYLabels(Surface& surface) override;
    void DrawXLabels(Surface& surface) override;

    void DrawTrace(Surface& surface, const C_CRO_Trace& trace);
};

// The resting experiment's oscilloscope: group traces and m_RestTraces.
class CRestingTracePane : public CTracePane {
public:
    using CTracePane::CTracePane;

protected:
    void DrawData(Surface& surface) override;
};

// The action experiment's oscilloscope: group traces and m_ActionTraces.
class CActionTracePane : public CTracePane {
public:
    using CTracePane::CTracePane;

protected:
    void DrawData(Surface& surface) override;
};

// The bilayer's oscilloscope: white, -100 to 100 mV, m_BilayerTrace while m_bBilayerVm is set.
class CBilayerTracePane : public CTracePane {
public:
    explicit CBilayerTracePane(ViewHost* view);

protected:
    void SelectBackgroundBrush(Surface& surface) override;
    void DrawData(Surface& surface) override;
};

}  // namespace zorvel
