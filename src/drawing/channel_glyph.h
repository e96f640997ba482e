#pragma once

#include <cstdint>

#include "drawing/bilayer_layout.h"
#include "drawing/geometry.h"

namespace zorvel {

class Surface;

// A channel in the bilayer picture: a full-height block on the outside of the membrane edge
// and a narrower band on the inside; an open channel shows its pore filled with the pattern of
// the solution its ion comes from, and the charge signs either side.
class ChannelGlyph {
public:
    ChannelGlyph() = default;
    ChannelGlyph(const ChannelGlyph&) = delete;
    ChannelGlyph& operator=(const ChannelGlyph&) = delete;
    virtual ~ChannelGlyph() = default;

    // rect: the glyph's box; membraneX: x of the membrane's left edge; legend: drawn in a
    // legend box (darker "+", black "-").
    virtual void Draw(Surface& s, const Rect& rect, int membraneX, bool legend);
    virtual void SelectBodyColours(Surface& s) = 0;
    virtual void SelectPoreBrush(Surface& s) = 0;
    virtual void DrawSigns(Surface& s, const Rect& rect, bool legend) = 0;

    bool open = false;

protected:
    void DrawSignsAt(Surface& s, const Rect& rect, bilayer::ChannelKind kind, Colour plus,
                     bool legend);
};

class NaChannelGlyph : public ChannelGlyph {
public:
    void SelectBodyColours(Surface& s) override;
    void SelectPoreBrush(Surface& s) override;
    void DrawSigns(Surface& s, const Rect& rect, bool legend) override;
};

class KChannelGlyph : public ChannelGlyph {
public:
    void SelectBodyColours(Surface& s) override;
    void SelectPoreBrush(Surface& s) override;
    void DrawSigns(Surface& s, const Rect& rect, bool legend) override;
};

namespace bilayer {
// 8 x 8 patterns of the two solutions: black with two pixels of the ion's colour at (0, 0)
// and (4, 4); green for the Na+-rich outside, cyan for the K+-rich inside.
constexpr Pattern8x8 SolutionPattern(Colour ion) {
    Pattern8x8 p{};
    p[0] = ion;          // (0, 0)
    p[4 * 8 + 4] = ion;  // (4, 4)
    return p;
}
inline constexpr Colour kGreen = Rgb(0, 255, 0);
inline constexpr Colour kCyan = Rgb(0, 255, 255);
inline constexpr Colour kRed = Rgb(255, 0, 0);
inline constexpr Colour kDarkRed = Rgb(192, 0, 0);
inline constexpr Colour kBlack = Rgb(0, 0, 0);
inline constexpr Colour kWhite = Rgb(255, 255, 255);
inline constexpr Brush kOutsideBrush = PatternBrush(SolutionPattern(kGreen));
inline constexpr Brush kInsideBrush = PatternBrush(SolutionPattern(kCyan));
}  // namespace bilayer

}  // namespace zorvel
