/*
 * Draws one ion channel of the bilayer picture. Draw works out the shape from the current font's
 * metrics and fixes the order of the steps, while the K and Na classes supply the body colours,
 * the pore brush and the colour of the plus sign. Their DrawSigns hands that colour to
 * DrawSignsAt, which places both signs.
 */
#include "drawing/channel_glyph.h"

#include <vector>

#include "drawing/surface.h"

namespace zorvel {

using bilayer::ChannelKind;

void ChannelGlyph::Draw(Surface& s, const Rect& rect, int membraneX, bool legend) {
    // Body and pore are the same for both kinds; only the signs differ (DrawSigns).
    const TextMetrics tm = s.GetTextMetrics();
    const bilayer::GlyphShape shape = bilayer::ComputeGlyphShape(ChannelKind::K, {rect, membraneX},
                                                                 tm.tmAveCharWidth, tm.tmHeight);
    const Pen oldPen = s.CurrentPen();
    const Brush oldBrush = s.CurrentBrush();
    SelectBodyColours(s);
    s.Polygon(std::vector<Point>(shape.outline.begin(), shape.outline.end()));
    // A closed channel stops at its body: pore and signs appear only when it is open.
    if (open != 0) {
        s.SelectPen(SolidPen(bilayer::kBlack));
        SelectPoreBrush(s);
        s.Rectangle(shape.pore);
        DrawSigns(s, rect, legend);
    }
    // Pen and brush go back as they were, but after an open channel the text stays black and
    // centred.
    s.SelectPen(oldPen);
    s.SelectBrush(oldBrush);
}

void ChannelGlyph::DrawSignsAt(Surface& s, const Rect& rect, ChannelKind kind, Colour plus,
                               bool legend) {
    // The signs do not depend on the membrane edge.
    const TextMetrics tm = s.GetTextMetrics();
    const bilayer::GlyphShape shape =
        bilayer::ComputeGlyphShape(kind, {rect, rect.left}, tm.tmAveCharWidth, tm.tmHeight);
    // With centred text, plusX and minusX are the middles of the signs, not their left edges.
    s.SetTextAlign(kAlignCentreTop);
    s.SetTextColour(plus);
    s.TextOut(shape.plusX, shape.signTop, "+");
    s.SetTextColour(legend ? bilayer::kBlack : bilayer::kWhite);
    s.TextOut(shape.minusX, shape.signTop, "-");
    s.SetTextColour(bilayer::kBlack);
}

void NaChannelGlyph::SelectBodyColours(Surface& s) {
    s.SelectPen(SolidPen(bilayer::kRed));
    s.SelectBrush(SolidBrush(bilayer::kGreen));
}

void NaChannelGlyph::SelectPoreBrush(Surface& s) {
    s.SelectBrush(bilayer::kOutsideBrush);
}

// In a legend the plus is a half-strength green, (0, 128, 0) instead of (0, 255, 0).
void NaChannelGlyph::DrawSigns(Surface& s, const Rect& rect, bool legend) {
    DrawSignsAt(s, rect, ChannelKind::Na, legend ? Rgb(0, 128, 0) : bilayer::kGreen, legend);
}

void KChannelGlyph::SelectBodyColours(Surface& s) {
    s.SelectPen(SolidPen(bilayer::kRed));
    s.SelectBrush(SolidBrush(bilayer::kCyan));
}

void KChannelGlyph::SelectPoreBrush(Surface& s) {
    s.SelectBrush(bilayer::kInsideBrush);
}

void KChannelGlyph::DrawSigns(Surface& s, const Rect& rect, bool legend) {
    DrawSignsAt(s, rect, ChannelKind::K, legend ? Rgb(0, 128, 128) : bilayer::kCyan, legend);
}

}  // namespace zorvel
