#include "drawing/axis_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zorvel {

int RoundHalfUp(double v) {
    return TruncPixel(std::floor(v + 0.5));
}

int TruncPixel(double v) {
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

double MapX(const GraphLayout& layout, double x, bool logAxis) {
    const double span = layout.right - layout.left;
    if (logAxis) {
        const double lo = std::log10(static_cast<double>(layout.xMin));
        const double hi = std::log10(static_cast<double>(layout.xMax));
        return layout.left + (std::log10(x) - lo) / (hi - lo) * span;
    }
    const double lo = static_cast<double>(layout.xMin);
    const double hi = static_cast<double>(layout.xMax);
    return layout.left + (x - lo) * span / (hi - lo);
}

double MapY(const GraphLayout& layout, double y, bool logAxis) {
    const double span = layout.bottom - layout.top;
    if (logAxis) {
        const double lo = std::log10(static_cast<double>(layout.yMin));
        const double hi = std::log10(static_cast<double>(layout.yMax));
        return layout.bottom - (std::log10(y) - lo) / (hi - lo) * span;
    }
    const double lo = static_cast<double>(layout.yMin);
    const double hi = static_cast<double>(layout.yMax);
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

std::vector<LogGridLine> LogGrid(int lo, int hi, double minValue, double maxValue, bool vertical) {
    std::vector<LogGridLine> lines;
    const double logMin = std::log10(minValue);
    const double s = 1.0 / (std::log10(maxValue) - logMin);
    const int first = std::min(lo, hi);
    const int last = std::max(lo, hi);
    const double span = vertical ? -(lo - hi) : (hi - lo);
    double d = std::pow(10.0, std::floor(logMin + 0.001));
    double v = 0.0;
    for (int decade = 0; decade < kMaxDecades; ++decade) {
        for (int k = 2; k <= 10; ++k) {
            v = k * d;
            const double p = lo + (std::log10(v) - logMin) * s * span;
            if (first < p && p < last) {
                lines.push_back({v, k, TruncPixel(p)});
            }
        }
        d = 10.0 * d;
        if (!(0.99 * maxValue > v)) {
            break;
        }
    }
    return lines;
}

namespace {
// The grid's two runs, each kept inside the plot. Going up from 0 the bound is
// yMax - 2; the line must also lie above yMin, or it would be drawn below the frame when both
// limits are positive. Going down from -50 the bound is yMin + 2, and the line must lie below
// yMax. A line exactly on a limit would cover the black frame edge in grey, so it is left out.
struct TraceRun {
    double above;  // lines lie strictly above this ...
    double below;  // ... and strictly below this
};
TraceRun UpwardRun(double yMin, double yMax) {
    return {std::max(yMin, -1.0), yMax - 2.0};  // > -1 keeps the multiples of 50 from 0 up
}
TraceRun DownwardRun(double yMin, double yMax) {
    return {yMin + 2.0, std::min(yMax, 0.0)};  // < 0 keeps the multiples of 50 from -50 down
}
// The multiples of 50 strictly inside the run, at most 1e15.
double MultiplesInside(const TraceRun& run) {
    const double first = std::floor(run.above / 50.0) + 1.0;
    const double last = std::ceil(run.below / 50.0) - 1.0;
    return last < first ? 0.0 : std::min(last - first + 1.0, 1e15);
}
}  // namespace

long long TraceGridLineCount(double yMin, double yMax) {
    if (!(yMin < yMax) || !std::isfinite(yMin) || !std::isfinite(yMax)) {
        return 0;
    }
    const double count =
        MultiplesInside(UpwardRun(yMin, yMax)) + MultiplesInside(DownwardRun(yMin, yMax));
    return static_cast<long long>(std::min(count, 1e15));
}

std::vector<int> TraceGridPotentials(double yMin, double yMax) {
    std::vector<int> potentials;
    const long long count = TraceGridLineCount(yMin, yMax);
    if (count == 0 || count > kMaxTraceLines) {
        return potentials;  // limits no dialog accepts: no grid rather than an endless loop
    }
    const TraceRun up = UpwardRun(yMin, yMax);
    for (double y = (std::floor(up.above / 50.0) + 1.0) * 50.0; y < up.below; y += 50.0) {
        potentials.push_back(static_cast<int>(y));
    }
    const TraceRun down = DownwardRun(yMin, yMax);
    for (double y = (std::ceil(down.below / 50.0) - 1.0) * 50.0; y > down.above; y -= 50.0) {
        potentials.push_back(static_cast<int>(y));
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
                                                  const CroTrace& trace) {
    std::array<PixelPoint, kTraceSamples> points{};
    const double range = static_cast<double>(layout.yMax) - static_cast<double>(layout.yMin);
    const double plotHeight = layout.bottom - layout.top;
    for (int j = 0; j < kTraceSamples; ++j) {
        const double sample = trace.samples[static_cast<std::size_t>(j)];
        auto& p = points[static_cast<std::size_t>(j)];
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

CentredLabel TraceZeroLabel(const GraphLayout& layout, int charHeight) {
    const double range = static_cast<double>(layout.yMax) - static_cast<double>(layout.yMin);
    const int zeroY = layout.bottom - TruncPixel((layout.bottom - layout.top) *
                                                 (-static_cast<double>(layout.yMin)) / range);
    return {"0.0", RoundHalfUp(layout.left * 0.5), zeroY - charHeight / 2};
}

}  // namespace zorvel
