#include "drawing/trace_pane.h"

#include "drawing/marked_text.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/surface.h"

namespace zorvel {

namespace {
constexpr Colour kRed = Rgb(255, 0, 0);
}

CTracePane::CTracePane(ViewHost* viewHost) : CGraphPane(viewHost) {}

void CTracePane::SelectBackgroundBrush(Surface& surface) {
    surface.SelectBrush(brushLightCyan);
}

void CTracePane::ComputeLayout(Surface&) {
    layout.width = width;
    layout.height = height;
    // The wider right margin holds the labels of the reference lines.
    ComputeMargins(layout, AveCharWidth(), CharHeight(), kTraceLeftChars, kTraceRightChars);
}

void CTracePane::DrawFrameAndGrid(Surface& surface) {
    const int L = layout.left;
    const int R = layout.right;
    DrawFrame(surface, brushCyan);
    surface.SelectPen(penLightGray);
    for (const int potential :
         TraceGridPotentials(static_cast<double>(layout.yMin), static_cast<double>(layout.yMax))) {
        const int y = TraceGridY(layout, potential);
        surface.MoveTo(L + 1, y);
        surface.LineTo(R, y);
    }
    surface.SelectPen(penBlack);
}

void CTracePane::DrawYLabels(Surface& surface) {
    auto labels = PotentialAxisLabels(layout, CharHeight());
    labels.push_back(TraceZeroLabel(layout, CharHeight()));
    DrawCentredLabels(surface, labels);
}

// Every trace spans the plot width: the horizontal limits are neither used nor shown.
void CTracePane::DrawXLabels(Surface&) {}

void CTracePane::DrawTrace(Surface& surface, const C_CRO_Trace& trace) {
    const auto points = TracePoints(layout, trace);
    surface.MoveTo(points[0].x, points[0].y);
    for (const auto& p : points) {
        surface.LineTo(p.x, p.y);
    }
}

void CTracePane::DrawTraces(Surface& surface, const RecordList<C_CRO_Trace>& list) {
    const Pen previous = surface.SelectPen(penBlack);
    if (document != nullptr) {
        for (const auto& trace : document->m_GroupTraces) {
            DrawTrace(surface, *trace);
        }
    }
    for (const auto& trace : list) {
        DrawTrace(surface, *trace);
    }
    DrawReferenceLines(surface);
    surface.SelectPen(previous);
}

void CTracePane::DrawReferenceLines(Surface& surface) {
    if (document == nullptr || document->m_bShowEqLines == 0) {
        return;
    }
    const Pen previousPen = surface.SelectPen(penRedDot);
    const Colour previousColour = surface.SetTextColour(kRed);
    const int cw = AveCharWidth();
    const int ch = CharHeight();
    const struct {
        double potential;
        const char* label;
    } lines[] = {{document->m_EK, kPotassiumLabel}, {document->m_ENa, kSodiumLabel}};
    for (const auto& line : lines) {
        const int y = TraceY(layout, line.potential);
        surface.MoveTo(layout.left, y);
        surface.LineTo(layout.right, y);
        const PixelRect r = ReferenceLabelRect(layout, y, cw, ch);
        DrawMarkedText(surface, line.label, {r.left, r.top, r.right, r.bottom});
    }
    surface.SetTextColour(previousColour);
    surface.SelectPen(previousPen);
}

void CRestingTracePane::DrawData(Surface& surface) {
    if (document != nullptr) {
        DrawTraces(surface, document->m_RestTraces);
    }
}

void CActionTracePane::DrawData(Surface& surface) {
    if (document != nullptr) {
        DrawTraces(surface, document->m_ActionTraces);
    }
}

CBilayerTracePane::CBilayerTracePane(ViewHost* viewHost) : CTracePane(viewHost) {
    yMin = -100.0F;
    yMax = 100.0F;
}

void CBilayerTracePane::SelectBackgroundBrush(Surface& surface) {
    surface.SelectBrush(brushWhite);
}

void CBilayerTracePane::DrawData(Surface& surface) {
    if (document == nullptr) {
        return;
    }
    if (document->m_bBilayerVm != 0) {
        const Pen previous = surface.SelectPen(penBlack);
        DrawTrace(surface, document->m_BilayerTrace);
        surface.SelectPen(previous);
    }
    DrawReferenceLines(surface);
}

}  // namespace zorvel
