#pragma once

// Plain value types of the drawing layer: points, rectangles, colours and the descriptions of
// pens, brushes and fonts. No toolkit include, so layout code and tests use them freely.

#include <array>
#include <cstdint>
#include <string>

namespace zorvel {

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

// A rectangle in the usual screen convention: left and top inside, right and bottom outside.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    // Left and top edges included, right and bottom excluded.
    constexpr bool Contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr Rect Offset(int dx, int dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

constexpr Colour Rgb(int r, int g, int b) {
    return Colour{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                  static_cast<std::uint8_t>(b)};
}

// Cosmetic dash patterns (pixels on, pixels off, ...), as the classic screen pens draw them:
// Dash 18/6, Dot 3/3, DashDot 9/6/3/6, DashDotDot 9/3/3/3/3/3. Null draws nothing.
enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };

// Width 0 and 1 both mean the thinnest line, one pixel, on every surface.
struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    Colour colour{};
    friend constexpr bool operator==(const Pen&, const Pen&) = default;
};

constexpr Pen SolidPen(Colour c, int width = 1) {
    return Pen{PenStyle::Solid, width, c};
}
constexpr Pen NullPen() {
    return Pen{PenStyle::Null, 0, Colour{}};
}

enum class BrushStyle { Solid, Hollow, Pattern };

// An 8 x 8 colour pattern, row by row (index y * 8 + x). Patterns are aligned to the device
// origin, so neighbouring fills join seamlessly whatever the window origin.
using Pattern8x8 = std::array<Colour, 64>;

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Colour colour{};       // Solid only
    Pattern8x8 pattern{};  // Pattern only
    friend constexpr bool operator==(const Brush&, const Brush&) = default;
};

constexpr Brush SolidBrush(Colour c) {
    return Brush{BrushStyle::Solid, c, {}};
}
constexpr Brush HollowBrush() {
    return Brush{BrushStyle::Hollow, Colour{}, {}};
}
constexpr Brush PatternBrush(const Pattern8x8& p) {
    return Brush{BrushStyle::Pattern, {}, p};
}

// A font request. height < 0: character height in device pixels (the em size, without the
// internal leading); height > 0: cell height (ascent + descent); 0: the surface's default.
// escapement: direction of the baseline in tenths of a degree, counter-clockwise (900 runs
// bottom to top). The face "Arial" resolves to Liberation Sans, which has the same metrics.
struct Font {
    std::string face = "Arial";
    int height = 0;
    int weight = 400;  // 400 normal, 700 bold
    bool italic = false;
    int escapement = 0;
    friend bool operator==(const Font&, const Font&) = default;
};

// The metrics of the selected font, in device pixels.
struct TextMetrics {
    int tmHeight = 0;  // ascent + descent
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;  // tmHeight minus the character (em) height
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
};

enum class BackgroundMode { Transparent, Opaque };

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Baseline, Bottom };

// Where TextOut's point lies on the text. With updateCurrentPosition the point given to TextOut
// is ignored: text starts at the current position, which then moves past it (left alignment:
// to the text's end; right alignment: to its start; centred: not at all).
struct TextAlign {
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
    bool updateCurrentPosition = false;
    friend constexpr bool operator==(const TextAlign&, const TextAlign&) = default;
};

inline constexpr TextAlign kAlignLeftTop{HAlign::Left, VAlign::Top, false};
inline constexpr TextAlign kAlignCentreTop{HAlign::Centre, VAlign::Top, false};

}  // namespace zorvel
