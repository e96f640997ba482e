/*
 * Draws a graph as a fixed series of steps, some of which do nothing until a derived pane
 * overrides them. DrawIn selects font and origin, measures the font, has the margins computed,
 * copies the stored limits into m_layout and then paints grid, labels and data from that layout.
 * The stored limits outlast a drawing; OnGraphScaling changes them and requests a repaint, and the
 * next accepted drawing carries them into m_layout.
 */
#include "drawing/graph_pane.h"

#include "core/notifier.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/surface.h"

namespace zorvel {

GraphPane::GraphPane(ViewHost* viewHost) : DisplayPane(viewHost) {}

void GraphPane::DrawIn(Surface& surface, const Rect& r) {
    SelectBackgroundBrush(surface);
    surface.SelectPen(penBlack);
    CreateFonts(surface);
    const Font previousFont = surface.SelectFont(m_fontNormal);
    surface.SetBackgroundMode(BackgroundMode::Transparent);

    StoreDrawRect(surface, r);
    m_width = r.right - r.left;
    m_height = r.bottom - r.top;
    // Puts the origin at the pane's corner, so the steps below count from 0 to m_width and
    // m_height. The old origin is restored at the end because r is given in page coordinates.
    const Point previousOrg = surface.SetWindowOrg({-r.left, -r.top});
    surface.Rectangle(0, 0, m_width, m_height);

    // Background and border are already painted here, so a refused graph appears as an empty box,
    // and m_layout keeps its values from the last accepted drawing.
    if (LogLimitRefused()) {
        if (m_view != nullptr) {
            m_view->Messages().Notify(kLogAxisErrorText, kLogAxisErrorCaption, MessageIcon::None);
        }
    } else {
        const TextMetrics tm = surface.GetTextMetrics();
        // ComputeLayout derives the margins from these two metrics, so they must be read before
        // it, while m_fontNormal is selected.
        m_charHeight = tm.tmHeight;
        m_aveCharWidth = tm.tmAveCharWidth;
        ComputeLayout(surface);
        // Runs before CopyLimits so that limits forced by an override still reach this drawing.
        PrepareLimits();
        CopyLimits();
        DrawFrameAndGrid(surface);
        // Printing overwrites m_layout with printer pixels; this copy keeps the screen positions
        // available through ScreenLayout.
        if (!surface.IsPrinter()) {
            m_screenLayout = m_layout;
        }
        DrawYLabels(surface);
        DrawData(surface);
        DrawXLabels(surface);
    }

    surface.SetWindowOrg(previousOrg);
    surface.SelectFont(previousFont);
    // Comes after the previous font is selected again, so that no font is deleted while the
    // surface still uses it.
    DeleteFonts();
}

bool GraphPane::LogLimitRefused() const {
    // The scale flag is tested first: the default yMin of -150 passes on a linear axis but is
    // refused once yLog is set.
    return (xLog && static_cast<double>(xMin) < kLogAxisLowest) ||
           (yLog && static_cast<double>(yMin) < kLogAxisLowest);
}

void GraphPane::OnGraphScaling() {
    // An asker set on the pane takes precedence over the view's; with neither, the command does
    // nothing.
    GraphScalingAsker* asker = m_scalingAsker;
    if (asker == nullptr && m_view != nullptr) {
        asker = m_view->ScalingAsker();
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
    if (m_view != nullptr) {
        m_view->Invalidate();
    }
}

void GraphPane::SelectBackgroundBrush(Surface& surface) {
    surface.SelectBrush(brushWhite);
}

void GraphPane::ComputeLayout(Surface&) {
    m_layout.width = m_width;
    m_layout.height = m_height;
    ComputeMargins(m_layout, m_aveCharWidth, m_charHeight, kGraphLeftChars, kGraphRightChars);
}

void GraphPane::PrepareLimits() {}

void GraphPane::CopyLimits() {
    m_layout.xMin = xMin;
    m_layout.xMax = xMax;
    m_layout.yMin = yMin;
    m_layout.yMax = yMax;
}

void GraphPane::DrawFrameAndGrid(Surface& surface) {
    DrawFrame(surface, brushHollow);
    surface.SelectPen(penLightGray);
    DrawXGrid(surface);
    DrawYGrid(surface);
    surface.SelectPen(penBlack);
}

void GraphPane::DrawFrame(Surface& surface, const Brush& fill) const {
    surface.SelectPen(penBlack);
    surface.SelectBrush(fill);
    // The added 1 makes the frame cover the right and bottom pixels themselves, as Rectangle stops
    // short of its far corner.
    surface.Rectangle(m_layout.left, m_layout.top, m_layout.right + 1, m_layout.bottom + 1);
}

void GraphPane::DrawXGrid(Surface& surface) const {
    const int L = m_layout.left;
    const int R = m_layout.right;
    const int T = m_layout.top;
    const int B = m_layout.bottom;
    if (xLog) {
        for (const auto& line : LogGrid(L, R, static_cast<double>(m_layout.xMin),
                                        static_cast<double>(m_layout.xMax), false)) {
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

void GraphPane::DrawYGrid(Surface& surface) const {
    if (yLog) {
        DrawLogYGrid(surface);
        return;
    }
    for (const int y : LinearYGrid(m_layout.top, m_layout.bottom)) {
        surface.MoveTo(m_layout.left + 1, y);
        surface.LineTo(m_layout.right, y);
    }
}

void GraphPane::DrawLogYGrid(Surface& surface) const {
    // Bottom is passed before top because pixel rows grow downwards while values grow upwards, so
    // yMin belongs to the bottom edge.
    for (const auto& line :
         LogGrid(m_layout.bottom, m_layout.top, static_cast<double>(m_layout.yMin),
                 static_cast<double>(m_layout.yMax), true)) {
        surface.MoveTo(m_layout.left + 1, line.pixel);
        surface.LineTo(m_layout.right, line.pixel);
    }
}

void GraphPane::DrawCentredLabels(Surface& surface, const std::vector<CentredLabel>& labels) {
    surface.SetTextAlign(kAlignCentreTop);
    for (const auto& label : labels) {
        surface.TextOut(label.x, label.y, label.text);
    }
}

void GraphPane::DrawYLabels(Surface& surface) {
    DrawCentredLabels(surface, PotentialAxisLabels(m_layout, m_charHeight));
}

void GraphPane::DrawXLabels(Surface& surface) {
    DrawCentredLabels(surface, TimeAxisLabels(m_layout, m_charHeight));
}

void GraphPane::DrawData(Surface&) {}

}  // namespace zorvel
