#pragma once

// Plain arithmetic of the graph panes: margins, value-to-pixel mappings, grid lines and label
// positions, all in pane-local pixels with (0, 0) at the pane's top-left corner. The panes in
// zorvel_gui draw what these functions compute, so tests check the numbers without a display.

#include <array>
#include <string>
#include <vector>

#include "core/number_format.h"  // FormatFixed, used with the axis labels
#include "core/records.h"

namespace zorvel {

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// left/top inclusive, right/bottom exclusive, as a window rectangle.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// floor(v + 0.5) as a pixel coordinate.
int RoundHalfUp(double v);

// Truncation toward zero as a pixel coordinate. Values beyond the int range (limits that map
// a sample to infinity) are held at +-kPixelLimit and NaN gives 0, so no conversion overflows.
int TruncPixel(double v);
inline constexpr int kPixelLimit = 1'000'000;

// The geometry of one drawing of a graph pane.
struct GraphLayout {
    int width = 0;
    int height = 0;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    float xMin = 0.0F;
    float xMax = 0.0F;
    float yMin = 0.0F;
    float yMax = 0.0F;
    PixelRect plotRect;  // (left, top, right, bottom), for point-in-plot tests
};

// Sets left, right, top, bottom (and plotRect) from the pane size and the font metrics:
// the left margin holds leftChars average characters, the right one rightChars, and two
// character heights stay free above and below the plot.
void ComputeMargins(GraphLayout& layout, double aveCharWidth, double charHeight, double leftChars,
                    double rightChars);
inline constexpr double kGraphLeftChars = 10.0;
inline constexpr double kGraphRightChars = 5.0;
inline constexpr double kTraceLeftChars = 8.0;
inline constexpr double kTraceRightChars = 7.0;

// A logarithmic axis needs a lower limit of at least this. The float limit is compared in
// double, so a limit entered as 0.0001 (held as the float just below it) is refused.
inline constexpr double kLogAxisLowest = 0.0001;

// Value to pixel, not yet converted to an integer.
double MapX(const GraphLayout& layout, double x, bool logAxis);
double MapY(const GraphLayout& layout, double y, bool logAxis);

// Grid line positions (X for vertical lines, Y for horizontal ones), in drawing order.
// Linear axes: nine inner lines of ten divisions across, three of four divisions down.
std::vector<int> LinearXGrid(int left, int right);
std::vector<int> LinearYGrid(int top, int bottom);

// One line of a logarithmic grid: the value k x decade and its truncated pixel.
struct LogGridLine {
    double value = 0.0;
    int k = 0;  // 2..10
    int pixel = 0;
};
// Lines at 2..10 times each power of ten from the decade of the lower limit, strictly inside
// the axis. For a vertical axis pass vertical = true: lo/hi are then bottom/top.
std::vector<LogGridLine> LogGrid(int lo, int hi, double minValue, double maxValue, bool vertical);

// The oscilloscope's horizontal lines every 50 mV: 0, 50, 100, ... below yMax - 2, then
// -50, -100, ... above yMin + 2, each only when it lies strictly between the limits (inside
// the frame). Returns the potentials in that order.
std::vector<int> TraceGridPotentials(double yMin, double yMax);
// Y of one grid potential: truncation of B - (y - yMin) x (B - T) / (yMax - yMin).
int TraceGridY(const GraphLayout& layout, double potential);
// Number of 50 mV lines the limits would draw, without building them.
long long TraceGridLineCount(double yMin, double yMax);

// Y of a trace sample or reference potential: B - truncation of (v - yMin) x (B - T) / range.
int TraceY(const GraphLayout& layout, double potential);
// The 80 joined points of one trace across the plot; the last sits at 79/80 of the width.
std::array<PixelPoint, kTraceSamples> TracePoints(const GraphLayout& layout, const CroTrace& trace);
// Rectangle of the label of a reference line at height y.
PixelRect ReferenceLabelRect(const GraphLayout& layout, int y, int aveCharWidth, int charHeight);

// A text drawn horizontally centred on x with its top at y.
struct CentredLabel {
    std::string text;
    int x = 0;
    int y = 0;
    friend bool operator==(const CentredLabel&, const CentredLabel&) = default;
};
// "Potentials, mV" above the plot, the upper and lower vertical limits in the left margin.
std::vector<CentredLabel> PotentialAxisLabels(const GraphLayout& layout, int charHeight);
// The lower and upper horizontal limits under the plot edges and "ms" between them.
std::vector<CentredLabel> TimeAxisLabels(const GraphLayout& layout, int charHeight);
// "0.0" in the left margin at the height of the zero line of an oscilloscope.
CentredLabel TraceZeroLabel(const GraphLayout& layout, int charHeight);

inline constexpr char kPotentialsTitle[] = "Potentials, mV";
inline constexpr char kTimeUnit[] = "ms";
inline constexpr char kLogAxisErrorText[] =
    "Can't draw graph -\nLogarithmic Axis with zero or negative limit!";
inline constexpr char kLogAxisErrorCaption[] = "Graph Axis Scaling Error";
inline constexpr char kPotassiumLabel[] = "E\200K";
inline constexpr char kSodiumLabel[] = "E\200N\200a";

}  // namespace zorvel
