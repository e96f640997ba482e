/*
 * Paints the whole scope pane in one pass and leaves the surface as it found it. Margins are
 * derived from the metrics of the selected font, and Plot then turns millivolts into pixel rows
 * for the grid, the axis labels, the trace and the reference lines alike. The document supplies
 * only the last two, so without one the empty scope is still drawn.
 */
#include "bilayer/bilayer_trace_pane.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/shared_drawing_objects.h"
#include "bilayer/bilayer_marked_text.h"
#include "data/document.h"
#include "platform/surface.h"

namespace zorvel {

namespace {
int RoundHalfUp(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

std::string Fixed1(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%1.1f", v);
    return buffer;
}

struct Plot {
    int l = 0;
    int t = 0;
    int r = 0;
    int b = 0;
    // Linear map with kYMin on row b and kYMax on row t: for t = 20 and b = 220, 0 mV gives 220 -
    // 100 = 120 and +50 mV gives 70. Nothing is clamped, so a value beyond the range lands outside
    // the plot.
    int Y(double mv) const {
        constexpr double range = CBilayerScopePane::kYMax - CBilayerScopePane::kYMin;
        return b - static_cast<int>((mv - CBilayerScopePane::kYMin) * static_cast<double>(b - t) /
                                    range);
    }
};
}  // namespace

void CBilayerScopePane::DrawIn(Surface& s, const Rect& r) {
    const Brush oldBrush = s.SelectBrush(brushWhite);
    const Pen oldPen = s.SelectPen(penBlack);
    CreateFonts(s);
    const Font oldFont = s.SelectFont(fontNormal);
    const BackgroundMode oldMode = s.SetBackgroundMode(BackgroundMode::Transparent);
    StoreDrawRect(s, r);
    width = r.Width();
    height = r.Height();
    const Point oldOrg = s.SetWindowOrg({-r.left, -r.top});
    s.Rectangle(0, 0, width, height);

    // Measured only now because the result depends on the font selected above.
    const TextMetrics tm = s.GetTextMetrics();
    const int cw = tm.tmAveCharWidth;
    const int ch = tm.tmHeight;
    Plot p{};
    p.l = RoundHalfUp(8.0 * cw);
    p.r = RoundHalfUp(width - 7.0 * cw);
    p.t = RoundHalfUp(2.0 * ch);
    p.b = RoundHalfUp(height - 2.0 * ch);

    s.SelectBrush(brushCyan);
    s.Rectangle(p.l, p.t, p.r + 1, p.b + 1);
    s.SelectPen(penLightGray);
    // The 2 mV margin keeps grid lines off the frame: this loop draws 0 and 50, the next one only
    // -50.
    for (double mv = 0.0; mv < kYMax - 2.0; mv += 50.0) {
        s.MoveTo(p.l + 1, p.Y(mv));
        s.LineTo(p.r, p.Y(mv));
    }
    for (double mv = -50.0; mv > kYMin + 2.0; mv -= 50.0) {
        s.MoveTo(p.l + 1, p.Y(mv));
        s.LineTo(p.r, p.Y(mv));
    }
    s.SelectPen(penBlack);

    const TextAlign oldAlign = s.SetTextAlign(kAlignCentreTop);
    s.TextOut(RoundHalfUp(width * 0.5), ch / 2, "Potentials, mV");
    s.TextOut(RoundHalfUp(p.l * 0.5), p.t - ch / 2, Fixed1(kYMax));
    s.TextOut(RoundHalfUp(p.l * 0.5), p.b - ch / 2, Fixed1(kYMin));
    s.TextOut(RoundHalfUp(p.l * 0.5), p.Y(0.0) - ch / 2, "0.0");

    // The flag matters because old samples stay in the document after the last channel closes.
    if (document != nullptr && document->m_bBilayerVm != 0) {
        for (int j = 0; j < kTraceSamples; ++j) {
            const int x = p.l + static_cast<int>((p.r - p.l) * (j * 0.0125));
            const int y = p.Y(document->m_BilayerTrace.m_Samples[static_cast<std::size_t>(j)]);
            // Without this move the trace would start with a stroke from the end of the last grid
            // line.
            if (j == 0) s.MoveTo(x, y);
            s.LineTo(x, y);
        }
    }
    if (document != nullptr && document->m_bShowEqLines != 0) {
        s.SelectPen(penRedDot);
        const Colour oldColour = s.SetTextColour(Rgb(255, 0, 0));
        const double lines[] = {document->m_EK, document->m_ENa};
        // The mark byte applies to one character, so both letters of "Na" carry their own.
        const char* labels[] = {"E\200K", "E\200N\200a"};
        for (int i = 0; i < 2; ++i) {
            const int y = p.Y(lines[i]);
            s.MoveTo(p.l, y);
            s.LineTo(p.r, y);
            bilayer::DrawMarkedText(s, labels[i], {p.r + cw / 2, y - ch / 2, 2 * width, y + 3 * ch},
                                    0);
        }
        s.SetTextColour(oldColour);
    }

    // The old font goes back before DeleteFonts, so that no font is deleted while still selected.
    s.SetTextAlign(oldAlign);
    s.SetWindowOrg(oldOrg);
    s.SetBackgroundMode(oldMode);
    s.SelectFont(oldFont);
    s.SelectPen(oldPen);
    s.SelectBrush(oldBrush);
    DeleteFonts();
}

}  // namespace zorvel
