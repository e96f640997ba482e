/*
 * Turns axis limits, font measures and the pane size into pixel positions for margins, data
 * points, grid lines and labels. ComputeMargins comes first, because the mapping, trace and label
 * functions read the edges it stores in the layout. Pixel y grows downward, so values are measured
 * up from bottom. Computed positions become whole pixels through RoundHalfUp or TruncPixel, which
 * also absorb NaN and infinity.
 */
#include "graph/axis_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zorvel {

// Halves go towards positive infinity for both signs: 2.5 gives 3 and -2.5 gives -2.
int RoundHalfUp(double v) {
    return TruncPixel(std::floor(v + 0.5));
}

int TruncPixel(double v) {
    // NaN would pass through the clamp below unchanged, and converting it to int is undefined;
    // infinities are held by the clamp.
    if (std::isnan(v)) {
        return 0;
    }
    const double limit = kPixelLimit;
    return static_cast<int>(std::clamp(v, -limit, limit));
}

void ComputeMargins(GraphLayout& layout, double aveCharWidth, double charHeight, double leftChars,
                    double rightChars) {
    layout.left = RoundHalfUp(leftChars * aveCharWidth);
    layout.right = RoundHalfUp(layout.width - rightChars * aveCharWidth);
    layout.top = RoundHalfUp(2.0 * charHeight);
    layout.bottom = RoundHalfUp(layout.height - 2.0 * charHeight);
    layout.plotRect = {layout.left, layout.top, layout.right, layout.bottom};
}

// The result is unrounded, and values outside the limits land outside the plot. With left 100,
// right 500 and limits 0 to 10, x = 2.5 gives 200; on a log axis from 1 to 100, x = 10 gives 300.
// Log axes need positive limits.
double MapX(const GraphLayout& layout, double x, bool logAxis) {
    const double span = layout.right - layout.left;
    if (logAxis) {
        const double lo = std::log10(static_cast<double>(layout.xMin));
        const double hi = std::log10(static_cast<double>(layout.xMax));
        return layout.left + (std::log10(x) - lo) / (hi - lo) * span;
    }
    const double lo = layout.xMin;
    const double hi = layout.xMax;
    return layout.left + (x - lo) * span / (hi - lo);
}

double MapY(const GraphLayout& layout, double y, bool logAxis) {
    const double span = layout.bottom - layout.top;
    if (logAxis) {
        const double lo = std::log10(static_cast<double>(layout.yMin));
        const double hi = std::log10(static_cast<double>(layout.yMax));
        return layout.bottom - (std::log10(y) - lo) / (hi - lo) * span;
    }
    const double lo = layout.yMin;
    const double hi = layout.yMax;
    return layout.bottom - (y - lo) * span / (hi - lo);
}

namespace {
// Ten divisions give nine lines; the cap only guards against a float step that stops
// advancing in an absurdly wide pane.
constexpr int kMaxLinearLines = 20;
// More decades than a float range holds: a guard, never reached with finite limits.
constexpr int kMaxDecades = 100;
// The most 50 mV lines an oscilloscope draws; the scaling dialog keeps ranges well below.
constexpr long long kMaxTraceLines = 2000;
}  // namespace

// For 100 to 600 the step is 50 and the lines run from 150 to 550; 600 fails the bound of 595.
std::vector<int> LinearXGrid(int left, int right) {
    std::vector<int> lines;
    // The step and the running position are single precision, and the bound is R - 5, so a
    // rounding error never adds a tenth line on the right edge.
    const auto step = static_cast<float>((right - left) * 0.1);
    auto x = static_cast<float>(left) + step;
    while (x < static_cast<float>(right - 5) && lines.size() < kMaxLinearLines) {
        lines.push_back(RoundHalfUp(static_cast<double>(x)));
        x += step;
    }
    return lines;
}

// Quarters of a whole number are exact in double, so y meets bottom exactly after three lines: 40
// to 440 gives 140, 240 and 340.
std::vector<int> LinearYGrid(int top, int bottom) {
    std::vector<int> lines;
    const double step = (bottom - top) * 0.25;
    double y = top + step;
    while (y < bottom && lines.size() < kMaxLinearLines) {
        lines.push_back(RoundHalfUp(y));
        y += step;
    }
    return lines;
}

// lo and hi are the pixels of minValue and maxValue. On an upward axis lo is the larger, so span
// is negative, while first and last keep the bounds in order. From 1 to 100 over pixels 0 to 400,
// the line for 10 falls on 200.
std::vector<LogGridLine> LogGrid(int lo, int hi, double minValue, double maxValue, bool vertical) {
    std::vector<LogGridLine> lines;
    const double logMin = std::log10(minValue);
    const double s = 1.0 / (std::log10(maxValue) - logMin);
    const int first = std::min(lo, hi);
    const int last = std::max(lo, hi);
    const double span = vertical ? -(lo - hi) : (hi - lo);
    // The 0.001 lets a minimum just under a power of ten, such as 99.9, start at 100 instead of
    // 10.
    double d = std::pow(10.0, std::floor(logMin + 0.001));
    double v = 0.0;
    for (int decade = 0; decade < kMaxDecades; ++decade) {
        // Running from 2 to 10 gives a power of ten once, as the last line of the decade below it.
        for (int k = 2; k <= 10; ++k) {
            v = k * d;
            const double p = lo + (std::log10(v) - logMin) * s * span;
            if (first < p && p < last) {
                lines.push_back({v, k, TruncPixel(p)});
            }
        }
        d = 10.0 * d;
        // v is now the top of the decade; coming within one percent of the maximum ends the loop
        // despite rounding.
        if (!(0.99 * maxValue > v)) {
            break;
        }
    }
    return lines;
}

// For -100 to 60 the bounds are -98 and 58, firstK is -1 and lastK is 1, so the count is 3. The
// cap keeps the conversion to long long in range.
long long TraceGridLineCount(double yMin, double yMax) {
    // Multiples of 50 strictly between yMin + 2 and yMax - 2.
    const double lo = yMin + 2.0;
    const double hi = yMax - 2.0;
    if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi)) {
        return 0;
    }
    const double firstK = std::floor(lo / 50.0) + 1.0;
    const double lastK = std::ceil(hi / 50.0) - 1.0;
    return lastK < firstK ? 0 : static_cast<long long>(std::min(lastK - firstK + 1.0, 1e15));
}

// The result holds 0 and upward first, then -50 and downward: -100 to 60 gives 0, 50, -50. For
// limits wholly on one side of 0, one of the two loops adds nothing.
std::vector<int> TraceGridPotentials(double yMin, double yMax) {
    std::vector<int> potentials;
    const long long count = TraceGridLineCount(yMin, yMax);
    if (count == 0 || count > kMaxTraceLines) {
        return potentials;  // limits no dialog accepts: no grid rather than an endless loop
    }
    // Only lines within the limits: the upward run starts at the first multiple of 50 above
    // yMin + 2 when that lies above 0, and the downward run likewise below yMax - 2.
    const double lo = yMin + 2.0;
    const double hi = yMax - 2.0;
    for (double y = std::max(0.0, (std::floor(lo / 50.0) + 1.0) * 50.0); y < hi; y += 50.0) {
        if (y > lo) {
            potentials.push_back(static_cast<int>(y));
        }
    }
    for (double y = std::min(-50.0, (std::ceil(hi / 50.0) - 1.0) * 50.0); y > lo; y -= 50.0) {
        if (y < hi) {
            potentials.push_back(static_cast<int>(y));
        }
    }
    return potentials;
}

int TraceGridY(const GraphLayout& layout, double potential) {
    const double range = static_cast<double>(layout.yMax) - static_cast<double>(layout.yMin);
    return TruncPixel(layout.bottom - (potential - static_cast<double>(layout.yMin)) *
                                          (layout.bottom - layout.top) / range);
}

int TraceY(const GraphLayout& layout, double potential) {
    const double range = static_cast<double>(layout.yMax) - static_cast<double>(layout.yMin);
    const double s = (layout.bottom - layout.top) / range;
    return layout.bottom - TruncPixel((potential - static_cast<double>(layout.yMin)) * s);
}

std::array<PixelPoint, kTraceSamples> TracePoints(const GraphLayout& layout,
                                                  const C_CRO_Trace& trace) {
    std::array<PixelPoint, kTraceSamples> points{};
    const double range = static_cast<double>(layout.yMax) - static_cast<double>(layout.yMin);
    const double plotHeight = layout.bottom - layout.top;
    for (int j = 0; j < kTraceSamples; ++j) {
        const double sample = trace.m_Samples[static_cast<std::size_t>(j)];
        auto& p = points[static_cast<std::size_t>(j)];
        // A sample advances by an eightieth of the plot width: with left 100 and right 500, sample
        // 40 lies at 300.
        p.x = layout.left + TruncPixel((layout.right - layout.left) * (j * 0.0125));
        p.y = layout.bottom -
              TruncPixel((sample - static_cast<double>(layout.yMin)) * plotHeight / range);
    }
    return points;
}

PixelRect ReferenceLabelRect(const GraphLayout& layout, int y, int aveCharWidth, int charHeight) {
    return {layout.right + aveCharWidth / 2, y - charHeight / 2, 2 * layout.width,
            y + 3 * charHeight};
}

std::vector<CentredLabel> PotentialAxisLabels(const GraphLayout& layout, int charHeight) {
    const int marginX = RoundHalfUp(layout.left * 0.5);
    return {
        {kPotentialsTitle, RoundHalfUp(layout.width * 0.5), charHeight / 2},
        {FormatFixed(static_cast<double>(layout.yMax), 1), marginX, layout.top - charHeight / 2},
        {FormatFixed(static_cast<double>(layout.yMin), 1), marginX, layout.bottom - charHeight / 2},
    };
}

std::vector<CentredLabel> TimeAxisLabels(const GraphLayout& layout, int charHeight) {
    const int y = layout.bottom + charHeight / 2;
    return {
        {FormatFixed(static_cast<double>(layout.xMin), 1), layout.left, y},
        {FormatFixed(static_cast<double>(layout.xMax), 1), layout.right, y},
        {kTimeUnit, (layout.left + layout.right) / 2, y},
    };
}

// Places 0 as TraceY does: with top 40, bottom 360 and limits -100 to 60, it lies 200 pixels above
// bottom, at 160.
CentredLabel TraceZeroLabel(const GraphLayout& layout, int charHeight) {
    const double range = static_cast<double>(layout.yMax) - static_cast<double>(layout.yMin);
    const int zeroY = layout.bottom - TruncPixel((layout.bottom - layout.top) *
                                                 (-static_cast<double>(layout.yMin)) / range);
    return {"0.0", RoundHalfUp(layout.left * 0.5), zeroY - charHeight / 2};
}

// to_chars ignores the locale, so the decimal sign is a point. A small negative value keeps its
// sign: -0.04 with one decimal gives -0.0.
std::string FormatFixed(double value, int decimals) {
    // Large enough for the fixed form of any double.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    if (result.ec != std::errc{}) {
        return "?";
    }
    return {buffer.data(), result.ptr};
}

}  // namespace zorvel
