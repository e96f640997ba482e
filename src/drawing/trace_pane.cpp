/*
 * Draws membrane-potential traces on an oscilloscope-like plot, supplying the background, grid,
 * labels and data steps of a graph pane. Layout functions turn potentials and samples into pixels,
 * and the code here strokes the results. The two experiment panes differ only in the list they
 * hand to DrawTraces, while the bilayer pane draws its single trace itself. Reference lines come
 * last, so they lie on top of the traces. Helpers that change the pen for data put the previous
 * one back.
 */
#include "drawing/trace_pane.h"

#include "drawing/marked_text.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/surface.h"

namespace zorvel {

namespace {
constexpr Colour kRed = Rgb(255, 0, 0);
}

TracePane::TracePane(ViewHost* viewHost) : GraphPane(viewHost) {}

void TracePane::SelectBackgroundBrush(Surface& surface) {
    surface.SelectBrush(brushLightCyan);
}

void TracePane::ComputeLayout(Surface&) {
    // The size has to be in the layout before ComputeMargins works out the plot's edges from it.
    m_layout.width = m_width;
    m_layout.height = m_height;
    // The wider right margin holds the labels of the reference lines.
    ComputeMargins(m_layout, AveCharWidth(), CharHeight(), kTraceLeftChars, kTraceRightChars);
}

void TracePane::DrawFrameAndGrid(Surface& surface) {
    const int L = m_layout.left;
    const int R = m_layout.right;
    // Drawn before the grid, as the plot's cyan background would otherwise cover the lines.
    DrawFrame(surface, brushCyan);
    surface.SelectPen(penLightGray);
    for (const int potential : TraceGridPotentials(static_cast<double>(m_layout.yMin),
                                                   static_cast<double>(m_layout.yMax))) {
        const int y = TraceGridY(m_layout, potential);
        // Starts one pixel inside the plot, so the frame's left edge is not overdrawn in grey.
        surface.MoveTo(L + 1, y);
        surface.LineTo(R, y);
    }
    surface.SelectPen(penBlack);
}

void TracePane::DrawYLabels(Surface& surface) {
    auto labels = PotentialAxisLabels(m_layout, CharHeight());
    // The zero label is made separately and joins the others here, so one call draws them all.
    labels.push_back(TraceZeroLabel(m_layout, CharHeight()));
    DrawCentredLabels(surface, labels);
}

// Every trace spans the plot m_width: the horizontal limits are neither used nor shown.
void TracePane::DrawXLabels(Surface&) {}

void TracePane::DrawTrace(Surface& surface, const CroTrace& trace) {
    const auto points = TracePoints(m_layout, trace);
    // Needs at least one point. The loop starts with the same point again, which only adds a line
    // of no length.
    surface.MoveTo(points[0].x, points[0].y);
    for (const auto& p : points) {
        surface.LineTo(p.x, p.y);
    }
}

void TracePane::DrawTraces(Surface& surface, const RecordList<CroTrace>& list) {
    const Pen previous = surface.SelectPen(penBlack);
    // Only the group's traces need the document; `list` is drawn either way.
    if (m_document != nullptr) {
        for (const auto& trace : m_document->experiment.groupTraces) {
            DrawTrace(surface, *trace);
        }
    }
    for (const auto& trace : list) {
        DrawTrace(surface, *trace);
    }
    DrawReferenceLines(surface);
    surface.SelectPen(previous);
}

void TracePane::DrawReferenceLines(Surface& surface) {
    // The document is tested first, so the flag is never read through a null pointer.
    if (m_document == nullptr || m_document->experiment.showEqLines == 0) {
        return;
    }
    const Pen previousPen = surface.SelectPen(penRedDot);
    const Colour previousColour = surface.SetTextColour(kRed);
    const int cw = AveCharWidth();
    const int ch = CharHeight();
    // The potentials are read from the document at each draw, so changed values show at the next
    // repaint. Each is paired with its label, and one loop draws both in the same way.
    const struct {
        double potential;
        const char* label;
    } lines[] = {{m_document->experiment.ek, kPotassiumLabel},
                 {m_document->experiment.ena, kSodiumLabel}};
    for (const auto& line : lines) {
        const int y = TraceY(m_layout, line.potential);
        surface.MoveTo(m_layout.left, y);
        surface.LineTo(m_layout.right, y);
        // The label is placed from the line's own y, so it moves with the line when the potential
        // or the vertical scale changes.
        const PixelRect r = ReferenceLabelRect(m_layout, y, cw, ch);
        DrawMarkedText(surface, line.label, {r.left, r.top, r.right, r.bottom});
    }
    surface.SetTextColour(previousColour);
    surface.SelectPen(previousPen);
}

void RestingTracePane::DrawData(Surface& surface) {
    if (m_document != nullptr) {
        DrawTraces(surface, m_document->resting.traces);
    }
}

void ActionTracePane::DrawData(Surface& surface) {
    if (m_document != nullptr) {
        DrawTraces(surface, m_document->action.traces);
    }
}

BilayerTracePane::BilayerTracePane(ViewHost* viewHost) : TracePane(viewHost) {
    // Set on construction, so the fixed scale is in place before the first draw.
    yMin = -100.0F;
    yMax = 100.0F;
}

void BilayerTracePane::SelectBackgroundBrush(Surface& surface) {
    surface.SelectBrush(brushWhite);
}

void BilayerTracePane::DrawData(Surface& surface) {
    if (m_document == nullptr) {
        return;
    }
    // Calls DrawTrace directly rather than DrawTraces, which would also draw the experiment's
    // group traces here.
    if (m_document->bilayer.vmShown) {
        const Pen previous = surface.SelectPen(penBlack);
        DrawTrace(surface, m_document->bilayer.trace);
        surface.SelectPen(previous);
    }
    // Outside the test above: the reference lines follow their own flag and can appear while the
    // trace is hidden.
    DrawReferenceLines(surface);
}

}  // namespace zorvel
