#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zorvel {

// The two pictures of the introduction and the About box, kept as vector drawings so that
// they stay sharp at any size (screen, high-dpi screen, printer).

struct PictureColor {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const PictureColor&) const = default;
};

// Shapes of a picture are in unit coordinates: (0,0) is the top-left corner of the picture,
// (1,1) its bottom-right; they are scaled to the rectangle the picture is drawn into.
struct UnitPoint {
    double x = 0.0;
    double y = 0.0;
};

// Polygons are filled without an outline, then outlined along every edge but the first (an
// electrode has no cap where it leaves the top edge of the picture).
struct PicturePolygon {
    std::vector<UnitPoint> points;
    PictureColor fill;
    PictureColor outline;
};

struct PictureEllipse {
    double left = 0, top = 0, right = 0, bottom = 0;
    PictureColor fill;
    PictureColor outline;
};

struct PictureFilledRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    PictureColor fill;
};

enum class PictureTextAlign { LeftTop, CentreTop };

struct PictureText {
    std::string text;
    double x = 0, y = 0;  // anchor, see align
    double height = 0;    // character height as a fraction of the picture's height
    PictureTextAlign align = PictureTextAlign::LeftTop;
    PictureColor color;
};

// Drawn in this order: rectangles, polygons, ellipses, texts.
struct VectorPicture {
    double aspect = 1.0;  // natural width / height
    std::vector<PictureFilledRect> rects;
    std::vector<PicturePolygon> polygons;
    std::vector<PictureEllipse> ellipses;
    std::vector<PictureText> texts;
};

// The apparatus of the About box: two glass microelectrodes over a row of cells, on black.
// Natural size 298 x 279.
const VectorPicture& ApparatusPicture();

// The Goldman-Hodgkin-Katz equation of the fifth introduction page, laid out from text
// measurements, black on white. Natural size 235 x 53.
inline constexpr int kEquationNaturalWidth = 235;
inline constexpr int kEquationNaturalHeight = 53;

struct EquationText {
    std::string text;
    int x = 0, y = 0;    // left-top of the text cell
    int fontHeight = 0;  // character height in pixels
};
struct EquationLine {
    int x1 = 0, y = 0, x2 = 0;  // horizontal fraction bar from x1 up to x2
};
struct EquationLayout {
    int width = 0, height = 0;  // extent of the laid-out equation
    std::vector<EquationText> texts;
    std::vector<EquationLine> bars;
    int barThickness = 1;
    std::vector<std::vector<UnitPoint>> parens;  // filled crescents, in pixels
};

// Measures a text in a font of the given character height: width and cell height.
struct TextSize {
    int width = 0;
    int height = 0;
};
using TextMeasure = std::function<TextSize(const std::string& text, int fontHeight)>;

// Lays the equation out at the main font height `fontHeight` (subscripts are smaller).
EquationLayout LayoutEquation(int fontHeight, const TextMeasure& measure);

// The largest layout that fits in width x height, centred in it (offsets applied).
EquationLayout FitEquation(int width, int height, const TextMeasure& measure);

}  // namespace zorvel
