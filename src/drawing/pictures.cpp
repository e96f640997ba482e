/*
 * Produces drawings as plain data for other code to paint. One is a fixed picture in unit
 * coordinates, built once and shared. The other is an equation laid out in whole pixels from text
 * sizes that the caller's measure function supplies. FitEquation runs LayoutEquation at a
 * reference size, estimates a font height from the result, lays out again in smaller steps until
 * the box is respected, and then shifts the finished layout to the centre.
 */
#include "drawing/pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zorvel {

namespace {

constexpr PictureColor kBlack{0, 0, 0};
constexpr PictureColor kYellow{255, 255, 0};
constexpr PictureColor kDarkTeal{0, 102, 102};
constexpr PictureColor kCyan{0, 255, 255};
constexpr PictureColor kLightYellow{255, 255, 102};
constexpr PictureColor kRed{255, 0, 0};

// Only the ratio of these two is used, 298 / 279 or about 1.07, as the picture's aspect; the
// shapes themselves are fractions of the width and height.
constexpr double kApparatusWidth = 298.0;
constexpr double kApparatusHeight = 279.0;

// A glass microelectrode hanging from the top edge: a straight shaft that narrows in a
// smooth taper to a sharp tip about halfway down.
PicturePolygon Electrode(double centreX) {
    constexpr double kHalfWidth = 0.032;
    constexpr double kShaftEnd = 0.24;
    constexpr double kTip = 0.50;
    constexpr int kTaperSteps = 8;
    PicturePolygon p;
    p.fill = kDarkTeal;
    p.outline = kCyan;
    // These two points must come first: they form the polygon's first edge, the one that gets no
    // outline.
    p.points.push_back({centreX - kHalfWidth, 0.0});
    p.points.push_back({centreX + kHalfWidth, 0.0});
    // Right flank of the taper, then the left flank back up.
    for (int i = 0; i <= kTaperSteps; ++i) {
        const double t = static_cast<double>(i) / kTaperSteps;
        // The second factor makes the flank curve inwards instead of running straight. Halfway, at
        // t = 0.5, the half width is 0.032 x 0.5 x 0.825 = 0.0132, where a straight cone would
        // have 0.016. At t = 1 it is 0, which gives the sharp tip.
        const double half = kHalfWidth * (1.0 - t) * (1.0 - t * 0.35);
        p.points.push_back({centreX + half, kShaftEnd + (kTip - kShaftEnd) * t});
    }
    // Starts one step above the tip, which the right flank has already added, and ends at the left
    // shoulder; closing the polygon draws the left side of the shaft.
    for (int i = kTaperSteps - 1; i >= 0; --i) {
        const double t = static_cast<double>(i) / kTaperSteps;
        const double half = kHalfWidth * (1.0 - t) * (1.0 - t * 0.35);
        p.points.push_back({centreX - half, kShaftEnd + (kTip - kShaftEnd) * t});
    }
    return p;
}

VectorPicture BuildApparatus() {
    VectorPicture pic;
    pic.aspect = kApparatusWidth / kApparatusHeight;
    pic.rects.push_back({0.0, 0.0, 1.0, 1.0, kBlack});
    // The bar the cells rest on, across almost the whole width.
    pic.rects.push_back({0.03, 0.925, 0.97, 0.952, kYellow});

    constexpr double kLeftElectrode = 0.30;
    constexpr double kRightElectrode = 0.85;
    pic.polygons.push_back(Electrode(kLeftElectrode));
    pic.polygons.push_back(Electrode(kRightElectrode));

    // Five touching cells to the right of their label, resting on the bar.
    constexpr double kCellsLeft = 0.235;
    constexpr double kCellsRight = 0.965;
    // 0.73 / 5 = 0.146, so the first cell spans 0.235 to 0.381 and the next begins exactly there.
    // The cells' bottom, 0.925, is the top of the bar; change the two together.
    constexpr double kCellWidth = (kCellsRight - kCellsLeft) / 5.0;
    for (int i = 0; i < 5; ++i) {
        const double left = kCellsLeft + kCellWidth * i;
        pic.ellipses.push_back({left, 0.825, left + kCellWidth, 0.925, kLightYellow, kRed});
    }

    constexpr double kText = 0.058;
    // The line step must stay above the text height of 0.058 or the label lines overlap. The third
    // line starts at 0.55 + 2 x 0.068 = 0.686 and ends at 0.744, clear of the cells at 0.825.
    constexpr double kLine = 0.068;
    constexpr double kLabelTop = 0.55;
    auto label = [&](const char* text, double x, double y, PictureTextAlign align) {
        pic.texts.push_back({text, x, y, kText, align, kYellow});
    };
    label("Vm", 0.04, 0.03, PictureTextAlign::LeftTop);
    const char* internal[] = {"Internal", "Electrode", "3M KCl"};
    const char* reference[] = {"Reference", "Electrode", "3M KCl"};
    for (int i = 0; i < 3; ++i) {
        label(internal[i], kLeftElectrode, kLabelTop + kLine * i, PictureTextAlign::CentreTop);
        label(reference[i], kRightElectrode, kLabelTop + kLine * i, PictureTextAlign::CentreTop);
    }
    label("Cells", 0.035, 0.845, PictureTextAlign::LeftTop);
    return pic;
}

// One large parenthesis as a filled crescent from `top` to `top + height`: thick in the
// middle, sharp at both ends. `opening` bulges to the left.
std::vector<UnitPoint> Paren(double x, double top, double width, double height, double thickness,
                             bool opening) {
    constexpr int kSteps = 24;
    std::vector<UnitPoint> points;
    // The sine is 0 at both ends and 1 in the middle, so curves of different bulge meet at the
    // ends and lie furthest apart halfway. With width 30 and thickness 11, the opening form has
    // its outer curve at x + 0 and its inner one at x + 11 there.
    auto at = [&](double t, double bulge) {
        const double s = std::sin(std::numbers::pi * t);
        const double dx = opening ? width - bulge * s : bulge * s;
        return UnitPoint{x + dx, top + height * t};
    };
    for (int i = 0; i <= kSteps; ++i) points.push_back(at(static_cast<double>(i) / kSteps, width));
    // The inner curve runs back upwards so that the points form one closed outline. It leaves out
    // both end points, which the outer curve already holds.
    for (int i = kSteps - 1; i > 0; --i)
        points.push_back(at(static_cast<double>(i) / kSteps, width - thickness));
    return points;
}

// A stretch of equation text in one font; `sub` selects the smaller font and the lowered position.
struct Piece {
    const char* text;
    bool sub;
};

}  // namespace

// Built on the first call; later calls return the same object, which lives until the program ends.
const VectorPicture& ApparatusPicture() {
    static const VectorPicture picture = BuildApparatus();
    return picture;
}

// Works from left to right with x as the running edge and the top-left corner at (0,0). The lower
// limits below keep gaps, bar and fonts from shrinking to nothing at tiny sizes.
EquationLayout LayoutEquation(int fontHeight, const TextMeasure& measure) {
    const int h = std::max(fontHeight, 2);
    const int hs = std::max(static_cast<int>(std::lround(h * 0.68)), 1);
    const int mainCell = measure("X", h).height;
    const int subCell = measure("X", hs).height;
    const int space = std::max(measure(" ", h).width, 1);
    const int thin = std::max(space / 2, 1);
    const int gap = std::max(h / 6, 1);
    EquationLayout out;
    out.barThickness = std::max(h / 14, 1);

    // A subscript hangs below the main text by about a fifth of its own cell.
    const int subDrop = mainCell - subCell + subCell / 5;
    // With cells of 100 and 68 pixels, subDrop is 32 + 13 = 45 and a row is 113 high. Rows without
    // subscripts use the same height, so both fractions share one axis.
    const int rowHeight = subDrop + subCell;

    // Places a run of pieces from x with its main text at top y; returns the run's width.
    auto run = [&](const std::vector<Piece>& pieces, int x, int y, bool place) {
        // With `place` false this only measures, which lets a fraction learn both widths before it
        // centres anything.
        int cx = x;
        for (const Piece& p : pieces) {
            const int fh = p.sub ? hs : h;
            const int top = p.sub ? y + subDrop : y;
            if (place) out.texts.push_back({p.text, cx, top, fh});
            cx += measure(p.text, fh).width;
        }
        return cx - x;
    };
    auto fraction = [&](const std::vector<Piece>& num, const std::vector<Piece>& den, int x,
                        int axis) {
        const int pad = thin;
        const int wn = run(num, 0, 0, false);
        const int wd = run(den, 0, 0, false);
        const int width = std::max(wn, wd) + 2 * pad;
        run(num, x + (width - wn) / 2, axis - gap - rowHeight, true);
        run(den, x + (width - wd) / 2, axis + out.barThickness + gap, true);
        out.bars.push_back({x, axis, x + width});
        return width;
    };

    // The axis is the top of the fraction bars, chosen so that a numerator row starts at y = 0.
    // The total height ends where the denominator row does.
    const int axis = rowHeight + gap;
    const int total = axis + out.barThickness + gap + rowHeight;
    const int textTop = axis - mainCell / 2;

    int x = 0;
    x += run({{"V", false}, {"m", true}}, x, textTop, true) + space;
    x += run({{"=", false}}, x, textTop, true) + space;
    x += fraction({{"RT", false}}, {{"F", false}}, x, axis) + thin;
    x += run({{"ln", false}}, x, textTop, true) + std::max(space * 3 / 4, 2);

    const int parenWidth = std::max(h * 3 / 10, 2);
    // The thickness stays below the parenthesis width, so the inner curve bulges the same way as
    // the outer one; at h = 2 it is 1.2 against 2.
    const double parenThick = std::max(h / 9.0, 1.2);
    out.parens.push_back(Paren(x, 0, parenWidth, total, parenThick, true));
    x += parenWidth + thin;
    x += fraction({{"[K]", false},
                   {"o", true},
                   {" + ", false},
                   {"P", false},
                   {"Na/K", true},
                   {"[Na]", false},
                   {"o", true}},
                  {{"[K]", false},
                   {"i", true},
                   {" + ", false},
                   {"P", false},
                   {"Na/K", true},
                   {"[Na]", false},
                   {"i", true}},
                  x, axis);
    x += thin;
    out.parens.push_back(Paren(x, 0, parenWidth, total, parenThick, false));
    x += parenWidth;

    out.width = x;
    out.height = total;
    return out;
}

EquationLayout FitEquation(int width, int height, const TextMeasure& measure) {
    // Text widths grow about linearly with the font: estimate from a reference layout, then
    // step down until the layout fits.
    constexpr int kReference = 100;
    const EquationLayout reference = LayoutEquation(kReference, measure);
    const double scale = std::min(static_cast<double>(width) / std::max(reference.width, 1),
                                  static_cast<double>(height) / std::max(reference.height, 1));
    // A reference of 1000 x 265 in a box of 235 x 53 gives a scale of 0.2 and a start at 22. The
    // search only goes down, so the extra 2 leaves room for an estimate that came out low.
    int h = static_cast<int>(kReference * scale) + 2;
    EquationLayout layout = LayoutEquation(h, measure);
    // LayoutEquation treats anything below 2 as 2, so the search ends there. In a box too small
    // even for that, the layout stays larger than the box.
    while (h > 2 && (layout.width > width || layout.height > height)) {
        --h;
        layout = LayoutEquation(h, measure);
    }
    // A layout that overflows gets offset 0 and keeps its left or top edge in the box. Texts, bars
    // and parentheses share one origin and must all move by the same amounts.
    const int dx = std::max((width - layout.width) / 2, 0);
    const int dy = std::max((height - layout.height) / 2, 0);
    for (EquationText& t : layout.texts) {
        t.x += dx;
        t.y += dy;
    }
    for (EquationLine& b : layout.bars) {
        b.x1 += dx;
        b.x2 += dx;
        b.y += dy;
    }
    for (auto& paren : layout.parens)
        for (UnitPoint& p : paren) {
            p.x += dx;
            p.y += dy;
        }
    return layout;
}

}  // namespace zorvel
