/*
 * Works out where the parts of a data plot belong in pixels, without drawing anything. The
 * functions read a GraphLayout and font measures and return lines, labels, rectangles or marks,
 * and they keep no state between calls. ConcentrationX and PotentialY are the shared mapping from
 * data to pixels, so points, error bars and curves line up with one another. Labels carry the x of
 * their centre and the y of their top.
 */
#include "drawing/data_plot_layout.h"

#include <algorithm>
#include <cmath>

namespace zorvel {

namespace {

// The values are matched to the members of DataPlotStyle by position, so both tables must follow
// that order. An octal escape ends after three digits, so \200 is a single byte and the letter
// behind it remains a character of its own.
constexpr DataPlotStyle kRestingStyle{0.1F,
                                      200.0F,
                                      -120.0F,
                                      20.0F,
                                      "[K]\200o (mM)",
                                      "Resting Potential Data",
                                      "Resting Potential Ideal Curve is for P\200N\200a = 0",
                                      0.55,
                                      0.45};
constexpr DataPlotStyle kActionStyle{1.0F,
                                     200.0F,
                                     -60.0F,
                                     80.0F,
                                     "[Na]\200o (mM)",
                                     "Action Potential Data",
                                     "Action Potential Ideal Curve is for P\200K = 0",
                                     0.75,
                                     0.25};

// The panes force their limits, so the lines are few; the cap only keeps a loop finite if a
// caller passes absurd limits.
constexpr int kMaxPotentialLines = 1000;
constexpr double kPotentialStep = 20.0;

}  // namespace

const DataPlotStyle& DataPlotStyleOf(FitKind kind) {
    return kind == FitKind::Resting ? kRestingStyle : kActionStyle;
}

// Steps outwards from 0 and leaves out lines within 2 of a limit, where DataPlotYLabels puts its
// own numbers. Limits of -120 and 20 give 0, then -20 down to -100.
std::vector<PotentialLine> PotentialLines(const GraphLayout& layout) {
    const double yMin = static_cast<double>(layout.yMin);
    const double yMax = static_cast<double>(layout.yMax);
    std::vector<PotentialLine> lines;
    const double range = yMax - yMin;
    // Written as a negation so that a NaN range is caught as well; past this point the division by
    // the range is sound.
    if (!(range > 0.0) || !std::isfinite(range)) {
        return lines;
    }
    auto add = [&](double y) {
        // Pixels grow downwards, so yMin lies at the bottom: with top 100, bottom 800 and limits
        // -120 to 20, the value 0 lands on 800 - 120 * 700 / 140 = 200.
        const double p = layout.bottom - (y - yMin) * (layout.bottom - layout.top) / range;
        lines.push_back({y, TruncPixel(p)});
    };
    for (int i = 0; i < kMaxPotentialLines && i * kPotentialStep < yMax - 2.0; ++i) {
        add(i * kPotentialStep);
    }
    // Starts at 1 because the loop above has already added 0.
    for (int i = 1; i < kMaxPotentialLines && -i * kPotentialStep > yMin + 2.0; ++i) {
        add(-i * kPotentialStep);
    }
    return lines;
}

CentredLabel PotentialLineLabel(const GraphLayout& layout, const PotentialLine& line,
                                int charHeight) {
    return {FormatFixed(line.value, 1), RoundHalfUp(layout.left * 0.5), line.y - charHeight / 2};
}

// Needs 0 < xMin < xMax, or the logarithm or the scale is not finite. Between 0.1 and 200 the
// value 10 lies 2 / 3.301, about 61 percent, of the way across.
std::vector<CentredLabel> DecadeLabels(const GraphLayout& layout, int charHeight) {
    std::vector<CentredLabel> labels;
    const double xMin = static_cast<double>(layout.xMin);
    const double xMax = static_cast<double>(layout.xMax);
    const double logMin = std::log10(xMin);
    const double s = 1.0 / (std::log10(xMax) - logMin);
    for (const LogGridLine& line : LogGrid(layout.left, layout.right, xMin, xMax, false)) {
        if (line.k != 10) {
            continue;
        }
        const double x =
            layout.left + (std::log10(line.value) - logMin) * s * (layout.right - layout.left);
        labels.push_back(
            {FormatFixed(line.value, 1), RoundHalfUp(x), layout.bottom + charHeight / 2});
    }
    return labels;
}

std::vector<CentredLabel> DataPlotYLabels(const GraphLayout& layout, int charHeight,
                                          const std::string& title) {
    const int marginX = RoundHalfUp(layout.left * 0.5);
    return {
        {title, RoundHalfUp(layout.width * 0.5), charHeight / 2},
        {FormatFixed(static_cast<double>(layout.yMax), 1), marginX, layout.top - charHeight / 2},
        {FormatFixed(static_cast<double>(layout.yMin), 1), marginX, layout.bottom - charHeight / 2},
    };
}

PixelRect PotentialAxisNameRect(const GraphLayout& layout, int charHeight, int rawWidth) {
    return {RoundHalfUp(layout.left * 0.5 - 0.4 * rawWidth), charHeight / 2, layout.right,
            layout.bottom};
}

// Returns a top that keeps the name clear of the upper limit's label, moving up only if its low
// part, from lowLeft to lowRight, overlaps that label sideways.
int PotentialAxisNameTop(const GraphLayout& layout, int charHeight, const TextMetrics& font,
                         int lowLeft, int lowRight, int labelWidth) {
    const int usualTop = charHeight / 2;  // the name's place when nothing is in its way
    const int labelLeft = RoundHalfUp(layout.left * 0.5) - labelWidth / 2;
    if (lowRight <= labelLeft || lowLeft >= labelLeft + labelWidth) {
        return usualTop;
    }
    // The marked drawing lowers the letter by a third of the font height.
    const int labelTop = layout.top - charHeight / 2;
    // With layout.top 30, charHeight 16, tmHeight 15 and tmAscent 12 the label starts at 22, so
    // the name moves from 8 up to 22 - 5 - 12 = 5; it never goes above 0.
    const int highest = labelTop - font.tmHeight / 3 - font.tmAscent;
    return std::clamp(highest, 0, usualTop);
}

std::vector<CentredLabel> ConcentrationLimitLabels(const GraphLayout& layout, int charHeight) {
    const int y = layout.bottom + charHeight / 2;
    return {
        {FormatFixed(static_cast<double>(layout.xMax), 1), layout.right, y},
        {FormatFixed(static_cast<double>(layout.xMin), 1), layout.left, y},
    };
}

PixelRect ConcentrationAxisNameRect(const GraphLayout& layout, const DataPlotStyle& style,
                                    int charHeight, int cx, int cy) {
    // A weighted mean of the plot's edges places the name: weights 0.55 and 0.45 with edges 100
    // and 900 put it near 460, a little left of the middle.
    const int c = TruncPixel(style.axisNameLeftWeight * layout.left +
                             style.axisNameRightWeight * layout.right);
    const int base = layout.bottom + charHeight;
    return {c - cx / 2, base - cy / 2, c + cx / 2, base + 2 * cy / 3};
}

// Zero or negative concentrations have no logarithm, so they are raised to a hundredth of xMin.
// That is two decades left of the axis, where callers that test the plot's bounds drop the point.
int ConcentrationX(const GraphLayout& layout, double x) {
    const double lowest = 0.01 * static_cast<double>(layout.xMin);
    return TruncPixel(MapX(layout, x < lowest ? lowest : x, true));
}

int PotentialY(const GraphLayout& layout, double v) {
    return TruncPixel(MapY(layout, v, false));
}

// A pane 1000 wide gives 5; below 800 the lower limit of 3 keeps the symbols recognisable.
int SymbolRadius(int paneWidth) {
    return std::max(3, paneWidth / 200);
}

PointMark MarkPoint(const GraphLayout& layout, double x, double mean, double sem) {
    return {ConcentrationX(layout, x), PotentialY(layout, mean), PotentialY(layout, mean - sem),
            PotentialY(layout, mean + sem)};
}

// Samples outside the plot are dropped, not moved to its edge, so the result may be shorter than
// the input or empty. The right and bottom edges count as outside.
std::vector<PixelPoint> CurvePolyline(const GraphLayout& layout,
                                      const std::vector<CurveSample>& samples) {
    std::vector<PixelPoint> points;
    const PixelRect& r = layout.plotRect;
    for (const CurveSample& sample : samples) {
        const PixelPoint p{ConcentrationX(layout, sample.x), PotentialY(layout, sample.v)};
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) {
            points.push_back(p);
        }
    }
    return points;
}

// Estimates the width from the average character, with two bytes of the label not counted: 40
// bytes of width 8 between 100 and 900 start at 500 - 152 = 348.
PixelRect IdealCurveLabelRect(const GraphLayout& layout, const std::string& label, int aveCharWidth,
                              int charHeight) {
    const int n = static_cast<int>(label.size());
    const int x0 = (layout.left + layout.right) / 2 - ((n - 2) * aveCharWidth) / 2;
    return {x0, layout.top + charHeight / 2, layout.right, layout.bottom};
}

}  // namespace zorvel
