#pragma once

// Plain arithmetic of the data plot panes of the two graph-plotting pages: the fixed limits,
// the labelled 20 mV lines, the decade labels, where a point and its SEM bar land, and which
// pieces of a curve lie in the plot. The panes in zorvel_gui draw what these functions return.

#include <string>
#include <vector>

#include "core/curve_fit.h"
#include "drawing/axis_layout.h"
#include "drawing/geometry.h"

namespace zorvel {

// The fixed limits, titles and axis name of a pane.
struct DataPlotStyle {
    float xMin;
    float xMax;
    float yMin;
    float yMax;
    const char* xAxisName;
    const char* title;
    const char* idealCurveLabel;
    // The axis name is centred at leftWeight x L + rightWeight x R; both are kept because
    // 1 - 0.55 is not 0.45 in binary and truncation would then land a pixel short.
    double axisNameLeftWeight;
    double axisNameRightWeight;
};
const DataPlotStyle& DataPlotStyleOf(FitKind kind);

inline constexpr char kDataPlotBaseTitle[] = "Unknown Potential Data";
inline constexpr char kIdealCurveBaseLabel[] = "Ideal Curve Label is not properly Defined";
inline constexpr char kPotentialAxisName[] = "V\200m (mV)";

// A labelled horizontal line of the potential axis: 0, 20, 40, ... below yMax - 2, then
// -20, -40, ... above yMin + 2, at Y = truncation of the linear mapping.
struct PotentialLine {
    double value = 0;
    int y = 0;
};
std::vector<PotentialLine> PotentialLines(const GraphLayout& layout);
// Its label, "%1.1lf" centred in the left margin with its middle on the line.
CentredLabel PotentialLineLabel(const GraphLayout& layout, const PotentialLine& line,
                                int charHeight);

// The decade labels of the logarithmic concentration axis: for the line at 10 x each decade
// strictly inside the plot, "10.0", "100.0" ... centred under it.
std::vector<CentredLabel> DecadeLabels(const GraphLayout& layout, int charHeight);

// Title and limit labels of the potential axis (same places as the graph pane's).
std::vector<CentredLabel> DataPlotYLabels(const GraphLayout& layout, int charHeight,
                                          const std::string& title);
// The rectangle of "V\200m (mV)"; `rawWidth` is its extent with the mark byte measured.
PixelRect PotentialAxisNameRect(const GraphLayout& layout, int charHeight, int rawWidth);
// The top of that rectangle: half a character height, as above, unless the lowered letter
// (from x lowLeft to lowRight) would come down into the cell of the upper limit label
// (labelWidth wide, centred in the left margin, its top at T - charHeight / 2). Then it rises
// just far enough for the letter's baseline to meet the top of that cell, whose leading keeps
// the two apart, but not above the pane.
int PotentialAxisNameTop(const GraphLayout& layout, int charHeight, const TextMetrics& font,
                         int lowLeft, int lowRight, int labelWidth);
// Lower and upper concentration limits under the plot's left and right edges.
std::vector<CentredLabel> ConcentrationLimitLabels(const GraphLayout& layout, int charHeight);
// The rectangle of the pane's concentration axis name of raw extent (cx, cy).
PixelRect ConcentrationAxisNameRect(const GraphLayout& layout, const DataPlotStyle& style,
                                    int charHeight, int cx, int cy);

// Concentration to X on the logarithmic axis: values below 0.01 x the lower limit (zero and
// negatives included) are taken as 0.01 x the lower limit. Truncated toward zero.
int ConcentrationX(const GraphLayout& layout, double x);
// Potential to Y on the linear axis, truncated toward zero.
int PotentialY(const GraphLayout& layout, double v);

// Radius of a point's disc: width / 200, at least 3.
int SymbolRadius(int paneWidth);

// One data point: its disc and its SEM bar with the caps.
struct PointMark {
    int x = 0;
    int y = 0;
    int yLow = 0;   // mean - SEM
    int yHigh = 0;  // mean + SEM
};
PointMark MarkPoint(const GraphLayout& layout, double x, double mean, double sem);

// One point of a curve: its concentration and potential.
struct CurveSample {
    double x = 0;
    double v = 0;
};
// The polyline of a curve through the samples inside the plot rectangle (left and top edges
// inside, right and bottom outside); samples outside are skipped, so the next inside sample
// is joined to the last one inside.
std::vector<PixelPoint> CurvePolyline(const GraphLayout& layout,
                                      const std::vector<CurveSample>& samples);

// Rectangle of the ideal curve's label on the screen: from the centre of the plot less half
// of (bytes - 2) average characters, below the top by half a character height.
PixelRect IdealCurveLabelRect(const GraphLayout& layout, const std::string& label, int aveCharWidth,
                              int charHeight);

}  // namespace zorvel
