#include "drawing/graph_pane.h"

#include "core/notifier.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/surface.h"

namespace zorvel {

CGraphPane::CGraphPane(ViewHost* viewHost) : CDisplayPane(viewHost) {}

void CGraphPane::DrawIn(Surface& surface, const Rect& r) {
    SelectBackgroundBrush(surface);
    surface.SelectPen(penBlack);
    CreateFonts(surface);
    const Font previousFont = surface.SelectFont(fontNormal);
    surface.SetBackgroundMode(BackgroundMode::Transparent);

    StoreDrawRect(surface, r);
    width = r.right - r.left;
    height = r.bottom - r.top;
    const Point previousOrg = surface.SetWindowOrg({-r.left, -r.top});
    surface.Rectangle(0, 0, width, height);

    if (LogLimitRefused()) {
        if (view != nullptr) {
            view->Messages().Notify(kLogAxisErrorText, kLogAxisErrorCaption, MessageIcon::None);
        }
    } else {
        const TextMetrics tm = surface.GetTextMetrics();
        charHeight_ = tm.tmHeight;
        aveCharWidth_ = tm.tmAveCharWidth;
        ComputeLayout(surface);
        PrepareLimits();
        CopyLimits();
        DrawFrameAndGrid(surface);
        if (!surface.IsPrinter()) {
            screenLayout = layout;
        }
        DrawYLabels(surface);
        DrawData(surface);
        DrawXLabels(surface);
    }

    surface.SetWindowOrg(previousOrg);
    surface.SelectFont(previousFont);
    DeleteFonts();
}

bool CGraphPane::LogLimitRefused() const {
    return (xLog != 0 && static_cast<double>(xMin) < kLogAxisLowest) ||
           (yLog != 0 && static_cast<double>(yMin) < kLogAxisLowest);
}

void CGraphPane::OnGraphScaling() {
    GraphScalingAsker* asker = scalingAsker_;
    if (asker == nullptr && view != nullptr) {
        asker = view->ScalingAsker();
    }
    if (asker == nullptr) {
        return;
    }
    const auto limits = asker->AskScaling(StoredLimits());
    if (!limits) {
        return;
    }
    xMin = limits->xMin;
    xMax = limits->xMax;
    yMin = limits->yMin;
    yMax = limits->yMax;
    if (view != nullptr) {
        view->Invalidate();
    }
}

void CGraphPane::SelectBackgroundBrush(Surface& surface) {
    surface.SelectBrush(brushWhite);
}

void CGraphPane::ComputeLayout(Surface&) {
    layout.width = width;
    layout.height = height;
    ComputeMargins(layout, aveCharWidth_, charHeight_, kGraphLeftChars, kGraphRightChars);
}

void CGraphPane::PrepareLimits() {}

void CGraphPane::CopyLimits() {
    layout.xMin = xMin;
    layout.xMax = xMax;
    layout.yMin = yMin;
    layout.yMax = yMax;
}

void CGraphPane::DrawFrameAndGrid(Surface& surface) {
    DrawFrame(surface, brushHollow);
    surface.SelectPen(penLightGray);
    DrawXGrid(surface);
    DrawYGrid(surface);
    surface.SelectPen(penBlack);
}

void CGraphPane::DrawFrame(Surface& surface, const Brush& fill) const {
    surface.SelectPen(penBlack);
    surface.SelectBrush(fill);
    surface.Rectangle(layout.left, layout.top, layout.right + 1, layout.bottom + 1);
}

void CGraphPane::DrawXGrid(Surface& surface) const {
    const int L = layout.left;
    const int R = layout.right;
    const int T = layout.top;
    const int B = layout.bottom;
    if (xLog != 0) {
        for (const auto& line : LogGrid(L, R, static_cast<double>(layout.xMin),
                                        static_cast<double>(layout.xMax), false)) {
            surface.MoveTo(line.pixel, T + 1);
            surface.LineTo(line.pixel, B);
        }
    } else {
        for (const int x : LinearXGrid(L, R)) {
            surface.MoveTo(x, T + 1);
            surface.LineTo(x, B);
        }
    }
}

void CGraphPane::DrawYGrid(Surface& surface) const {
    if (yLog != 0) {
        DrawLogYGrid(surface);
        return;
    }
    for (const int y : LinearYGrid(layout.top, layout.bottom)) {
        surface.MoveTo(layout.left + 1, y);
        surface.LineTo(layout.right, y);
    }
}

void CGraphPane::DrawLogYGrid(Surface& surface) const {
    for (const auto& line : LogGrid(layout.bottom, layout.top, static_cast<double>(layout.yMin),
                                    static_cast<double>(layout.yMax), true)) {
        surface.MoveTo(layout.left + 1, line.pixel);
        surface.LineTo(layout.right, line.pixel);
    }
}

void CGraphPane::DrawCentredLabels(Surface& surface, const std::vector<CentredLabel>& labels) {
    surface.SetTextAlign(kAlignCentreTop);
    for (const auto& label : labels) {
        surface.TextOut(label.x, label.y, label.text);
    }
}

void CGraphPane::DrawYLabels(Surface& surface) {
    DrawCentredLabels(surface, PotentialAxisLabels(layout, charHeight_));
}

void CGraphPane::DrawXLabels(Surface& surface) {
    DrawCentredLabels(surface, TimeAxisLabels(layout, charHeight_));
}

void CGraphPane::DrawData(Surface&) {}

}  // namespace zorvel
