/*
 * Turns a page size and a title character height into rectangles, points and glyph outlines,
 * without drawing anything. ComputeBilayerLayout places the frame first and derives the membrane,
 * solutions and channel glyphs from it, so those scale with the frame, while the panes and buttons
 * scale with the page. The other functions place items that depend on text metrics or on the frame
 * alone, and ComputeGlyphShape turns one glyph's place into drawable geometry.
 */
#include "drawing/bilayer_layout.h"

namespace zorvel::bilayer {

namespace {
// Fractions of a length truncate towards zero.
int Frac(double f, int length) {
    return static_cast<int>(f * static_cast<double>(length));
}

GlyphPlace GlyphAt(int xc, int yc, int hb, int hd, int membraneX) {
    return {{xc - hb, yc - hd, xc + hb, yc + hd}, membraneX};
}
}  // namespace

BilayerLayout ComputeBilayerLayout(int width, int height, int largeCharHeight) {
    BilayerLayout lay;
    const int w = width;
    const int h = height;
    lay.titleCentre = {w / 2, largeCharHeight / 5};
    lay.panesTop = Frac(1.3, largeCharHeight);
    lay.frame = {Frac(0.03, w), lay.panesTop, Frac(0.7, w), Frac(0.84, h)};
    lay.instructions = {Frac(0.72, w), lay.panesTop, Frac(0.97, w), Frac(0.44, h)};
    lay.tracePane = {Frac(0.72, w), Frac(0.46, h), Frac(0.97, w), Frac(0.96, h)};

    const int l = lay.frame.left;
    const int t = lay.frame.top;
    const int fw = lay.frame.Width();
    const int fh = lay.frame.Height();

    const int yt = t + Frac(0.02, fh);
    const int yb = lay.frame.bottom - Frac(0.02, fh);
    const int xl = l + Frac(0.05, fw);
    const int xr = lay.frame.right - Frac(0.05, fw);
    const int cx = (l + lay.frame.right) / 2;
    const int hw = Frac(0.055, fw) / 2;
    // A page 1000 wide has its frame from 30 to 700, so fw = 670, cx = 365 and hw = 36 / 2 = 18,
    // giving a membrane from 347 to 383. The solutions reuse its edges directly, so rounding
    // leaves no gap between them.
    lay.membrane = {cx - hw, yt, cx + hw, yb};
    lay.outside = {xl, yt, lay.membrane.left, yb};
    lay.inside = {lay.membrane.right, yt, xr, yb};

    const int hb = Frac(0.11, fw) / 2;
    const int hd = Frac(0.072, fh) / 2;
    for (int i = 0; i < kChannelsPerKind; ++i) {
        const double step = 0.184 * static_cast<double>(i);
        const auto idx = static_cast<std::size_t>(i);
        // K rows start at 0.08 and Na rows at 0.172, both 0.184 apart, so the two kinds alternate
        // every 0.092 of the frame height; each glyph takes about 0.072, which leaves a gap
        // between neighbours.
        lay.kGlyphs[idx] = GlyphAt(cx, t + Frac(0.08 + step, fh), hb, hd, lay.membrane.left);
        lay.naGlyphs[idx] = GlyphAt(cx, t + Frac(0.172 + step, fh), hb, hd, lay.membrane.left);
    }
    // Legend glyphs keep the membrane edge at the same offset from their left edge.
    const int edgeOffset = lay.membrane.left - (cx - hb);
    const int legendY = t + Frac(0.795, fh);
    const int kx = l + Frac(0.22, fw);
    const int nax = l + Frac(0.78, fw);
    lay.kLegendGlyph = GlyphAt(kx, legendY, hb, hd, kx - hb + edgeOffset);
    lay.naLegendGlyph = GlyphAt(nax, legendY, hb, hd, nax - hb + edgeOffset);

    const int by = Frac(0.88, h);
    const int bh = Frac(0.08, h);
    const int mx = Frac(0.03, w);
    const int cxb = Frac(0.28, w);
    lay.menuButton = {mx, by, mx + Frac(0.21, w), by + bh};
    lay.chooseButton = {cxb, by, cxb + Frac(0.42, w), by + bh};
    return lay;
}

Rect InstructionTextRect(const Rect& instructions, int cw, int ch) {
    return {instructions.left + cw, instructions.top + ch / 4, instructions.right - cw,
            instructions.bottom};
}

// For a text 18 high the box reaches 9 above the centre and 12 below it, so it is 21 high with a
// little room under the line.
Rect CentredTextRect(Point centre, int ex, int ey) {
    return {centre.x - ex / 2, centre.y - ey / 2, centre.x + ex / 2, centre.y + 2 * ey / 3};
}

Point KLegendCentre(const Rect& f) {
    return {f.left + Frac(0.22, f.Width()), f.top + Frac(0.87, f.Height())};
}

Point NaLegendCentre(const Rect& f) {
    return {f.left + Frac(0.78, f.Width()), f.top + Frac(0.87, f.Height())};
}

// The legend glyph's centre is 0.075 of the frame height above the text's centre (0.795 against
// 0.87), so raising the top by 0.1 takes that centre into the box.
Rect LegendBox(const Rect& textRect, const Rect& f) {
    Rect box = textRect;
    box.top -= Frac(0.1, f.Height());
    return box;
}

Point OutLabelAt(const Rect& f, int ch) {
    return {f.left + Frac(0.25, f.Width()), f.top + ch};
}

Point InLabelAt(const Rect& f, int ch) {
    return {f.left + Frac(0.75, f.Width()), f.top + ch};
}

Point OutsidePotentialAt(const Rect& f) {
    return {f.left + Frac(0.25, f.Width()), f.top + Frac(0.3, f.Height())};
}

Point PotentialCentre(const Rect& f, int ch) {
    return {f.left + Frac(0.75, f.Width()), f.top + ch / 2 + Frac(0.3, f.Height())};
}

// The result is the left end of the text, not its centre, so it suits left-aligned output starting
// at that point.
Point OutsideConcentrationAt(const Rect& f, int textWidth) {
    return {f.left + Frac(0.25, f.Width()) - textWidth / 2, f.top + Frac(0.6, f.Height())};
}

Point InsideConcentrationAt(const Rect& f, int textWidth) {
    return {f.left + Frac(0.75, f.Width()) - textWidth / 2, f.top + Frac(0.6, f.Height())};
}

GlyphShape ComputeGlyphShape(ChannelKind kind, const GlyphPlace& place, int cw, int ch) {
    const Rect& r = place.rect;
    const int m = place.membraneX;
    const int h = r.Height();
    const int y1 = r.top + Frac(0.16, h);
    const int y2 = r.top + Frac(0.84, h);
    GlyphShape s;
    s.outline = {{{r.left, r.top},
                  {m, r.top},
                  {m, y1},
                  {r.right, y1},
                  {r.right, y2},
                  {m, y2},
                  {m, r.bottom},
                  {r.left, r.bottom},
                  {r.left, r.top}}};
    // One pixel is added because a filled rectangle excludes its right edge, while the outline
    // runs along r.right itself.
    s.pore = {r.left, r.top + Frac(0.3, h), r.right + 1, r.top + Frac(0.7, h)};
    s.signTop = r.top + h / 2 - ch / 2;
    // Na+ flows in: its "+" sits on the inside (right); K+ flows out: "+" on the outside.
    const int rightX = r.right + 2 * cw;
    const int leftX = r.left - 2 * cw;
    s.plusX = kind == ChannelKind::Na ? rightX : leftX;
    s.minusX = kind == ChannelKind::Na ? leftX : rightX;
    return s;
}

}  // namespace zorvel::bilayer
