// The arithmetic of the data plot panes and of the graph page layout, in plain numbers. The
// plot of a 400 x 300 pane with 9-point metrics (character height 12, width 6) runs from
// (60, 24) to (370, 276).

#include "drawing/data_plot_layout.h"

#include <gtest/gtest.h>

#include "drawing/graph_page_layout.h"

namespace zorvel {
namespace {

GraphLayout PlotLayout(FitKind kind) {
    GraphLayout l;
    l.width = 400;
    l.height = 300;
    ComputeMargins(l, 6, 12, kGraphLeftChars, kGraphRightChars);
    const DataPlotStyle& style = DataPlotStyleOf(kind);
    l.xMin = style.xMin;
    l.xMax = style.xMax;
    l.yMin = style.yMin;
    l.yMax = style.yMax;
    return l;
}

std::vector<double> Values(const std::vector<PotentialLine>& lines) {
    std::vector<double> v;
    for (const auto& line : lines) v.push_back(line.value);
    return v;
}

TEST(DataPlotLayout, LabelledPotentialLinesEveryTwentyMillivolts) {
    const GraphLayout action = PlotLayout(FitKind::Action);
    const auto lines = PotentialLines(action);
    EXPECT_EQ(Values(lines), (std::vector<double>{0, 20, 40, 60, -20, -40}));
    // 252 pixels for 140 mV: 1.8 pixels per mV from the bottom at -60.
    std::vector<int> ys;
    for (const auto& line : lines) ys.push_back(line.y);
    EXPECT_EQ(ys, (std::vector<int>{168, 132, 96, 60, 204, 240}));
    const CentredLabel label = PotentialLineLabel(action, lines[4], 12);
    EXPECT_EQ(label, (CentredLabel{"-20.0", 30, 198}));

    const auto resting = PotentialLines(PlotLayout(FitKind::Resting));
    EXPECT_EQ(Values(resting), (std::vector<double>{0, -20, -40, -60, -80, -100}));
    EXPECT_EQ(resting.front().y, 60);
    EXPECT_EQ(resting.back().y, 240);
}

TEST(DataPlotLayout, DecadeLabelsInsideThePlotOnly) {
    // Resting from 0.1: decades 1, 10 and 100; 1000 lies beyond the upper limit 200.
    EXPECT_EQ(
        DecadeLabels(PlotLayout(FitKind::Resting), 12),
        (std::vector<CentredLabel>{{"1.0", 154, 282}, {"10.0", 248, 282}, {"100.0", 342, 282}}));
    // Action from 1: the line at 1 is the frame itself, so 10 and 100 only; the label is
    // rounded (194.7 -> 195) while the grid line is truncated (194).
    EXPECT_EQ(DecadeLabels(PlotLayout(FitKind::Action), 12),
              (std::vector<CentredLabel>{{"10.0", 195, 282}, {"100.0", 329, 282}}));
}

TEST(DataPlotLayout, AxisNamesAndLimitLabels) {
    const GraphLayout action = PlotLayout(FitKind::Action);
    EXPECT_EQ(DataPlotYLabels(action, 12, "Action Potential Data"),
              (std::vector<CentredLabel>{
                  {"Action Potential Data", 200, 6}, {"80.0", 30, 18}, {"-60.0", 30, 270}}));
    // "V\200m (mV)" is 8 bytes, 48 pixels: left = round(30 - 19.2).
    EXPECT_EQ(PotentialAxisNameRect(action, 12, 48), (PixelRect{11, 6, 370, 276}));
    EXPECT_EQ(ConcentrationLimitLabels(action, 12),
              (std::vector<CentredLabel>{{"200.0", 370, 282}, {"1.0", 60, 282}}));
    // Centred at 0.75 L + 0.25 R = 137 (action), 0.55 L + 0.45 R = 199 (resting).
    const DataPlotStyle& actionStyle = DataPlotStyleOf(FitKind::Action);
    EXPECT_EQ(ConcentrationAxisNameRect(action, actionStyle, 12, 66, 12),
              (PixelRect{104, 282, 170, 296}));
    const GraphLayout resting = PlotLayout(FitKind::Resting);
    const DataPlotStyle& restingStyle = DataPlotStyleOf(FitKind::Resting);
    EXPECT_EQ(ConcentrationAxisNameRect(resting, restingStyle, 12, 60, 12),
              (PixelRect{169, 282, 229, 296}));
    // 0.55 x 50 + 0.45 x 330 is 176 exactly; weighting R by 1 - 0.55 instead falls a hair
    // short and truncates to 175.
    GraphLayout edge = resting;
    edge.left = 50;
    edge.right = 330;
    EXPECT_EQ(ConcentrationAxisNameRect(edge, restingStyle, 12, 60, 12).left, 176 - 30);
    EXPECT_EQ(ConcentrationLimitLabels(resting, 12)[1].text, "0.1");
}

TEST(DataPlotLayout, PointsMapWhereverTheyFall) {
    const GraphLayout action = PlotLayout(FitKind::Action);
    const PointMark m = MarkPoint(action, 10.0, 20.0, 5.0);
    EXPECT_EQ(m.x, 194);
    EXPECT_EQ(m.y, 132);
    EXPECT_EQ(m.yLow, 141);
    EXPECT_EQ(m.yHigh, 123);
    // 0.5 mM lies left of the frame (the axis starts at 1) and is not held inside.
    EXPECT_EQ(ConcentrationX(action, 0.5), 19);
    // Zero and negatives map as 0.01 x the lower limit: two decades left, truncated to zero.
    EXPECT_EQ(ConcentrationX(action, 0.0), -209);
    EXPECT_EQ(ConcentrationX(action, -3.0), -209);
    EXPECT_EQ(ConcentrationX(action, 0.01), -209);
    EXPECT_EQ(PotentialY(action, 200.0), 276 - 468);  // far above the plot, not held
}

TEST(DataPlotLayout, SymbolRadius) {
    struct Case {
        int width;
        int radius;
    };
    for (const Case c :
         {Case{0, 3}, Case{500, 3}, Case{799, 3}, Case{800, 4}, Case{1000, 5}, Case{1999, 9}}) {
        EXPECT_EQ(SymbolRadius(c.width), c.radius) << c.width;
    }
}

TEST(DataPlotLayout, CurveKeepsOnlyPointsInsideThePlot) {
    const GraphLayout action = PlotLayout(FitKind::Action);
    // Left and top edges belong to the plot, right and bottom do not.
    const std::vector<CurveSample> edges = {
        {1.0, 0.0},    // X = L: inside
        {200.0, 0.0},  // X = R: outside
        {10.0, 80.0},  // Y = T: inside
        {10.0, -60.0}  // Y = B: outside
    };
    EXPECT_EQ(CurvePolyline(action, edges), (std::vector<PixelPoint>{{60, 168}, {194, 24}}));
    // A curve that leaves at the top and comes back is joined by a chord.
    const std::vector<CurveSample> excursion = {
        {2.0, 0.0}, {3.0, 150.0}, {5.0, 160.0}, {10.0, 0.0}};
    EXPECT_EQ(CurvePolyline(action, excursion), (std::vector<PixelPoint>{{100, 168}, {194, 168}}));
    EXPECT_TRUE(CurvePolyline(action, {}).empty());
}

TEST(DataPlotLayout, IdealCurveLabelCentredOverThePlot) {
    // 10-point metrics: height 13, width 6; (L + R) / 2 = 215.
    const GraphLayout action = PlotLayout(FitKind::Action);
    const std::string actionLabel = DataPlotStyleOf(FitKind::Action).idealCurveLabel;
    ASSERT_EQ(actionLabel.size(), 43U);
    EXPECT_EQ(IdealCurveLabelRect(action, actionLabel, 6, 13), (PixelRect{92, 30, 370, 276}));
    const std::string restingLabel = DataPlotStyleOf(FitKind::Resting).idealCurveLabel;
    ASSERT_EQ(restingLabel.size(), 46U);
    EXPECT_EQ(IdealCurveLabelRect(PlotLayout(FitKind::Resting), restingLabel, 6, 13).left, 83);
}

TEST(GraphPageLayout, ThousandByFiveHundredPage) {
    // 18-point title: character height 24 at 96 dpi.
    const GraphPageLayout l = ComputeGraphPageLayout(1000, 500, 24);
    EXPECT_EQ(l.title, (Point{500, 4}));
    EXPECT_EQ(l.panesTop, 31);
    EXPECT_EQ(l.graphPane, (Rect{20, 31, 660, 420}));
    EXPECT_EQ(l.tablePane, (Rect{680, 31, 964, 420}));
    EXPECT_EQ(l.scrollBar, (Rect{964, 31, 980, 421}));
    const std::array<Rect, kGraphButtonCount> buttons = {{
        {210, 430, 390, 460},
        {410, 430, 590, 460},
        {610, 430, 790, 460},
        {210, 465, 390, 495},
        {410, 465, 590, 495},
        {610, 465, 790, 495},
    }};
    EXPECT_EQ(l.buttons, buttons);
    EXPECT_STREQ(kGraphButtons[kGraphButtonClearTrials].caption, "Clear Curve Fit Trials...");
    EXPECT_TRUE(kGraphButtons[kGraphButtonClearTrials].dialogBarFont);
    EXPECT_EQ(kGraphButtons[kGraphButtonReport].commandId, 1160);
}

TEST(GraphPageLayout, OddSizesTruncate) {
    const GraphPageLayout l = ComputeGraphPageLayout(777, 333, 29);
    EXPECT_EQ(l.title, (Point{388, 5}));
    EXPECT_EQ(l.panesTop, 37);  // 37.7
    EXPECT_EQ(l.graphPane, (Rect{15, 37, 512, 279}));
    EXPECT_EQ(l.tablePane, (Rect{528, 37, 761 - 16, 279}));
    EXPECT_EQ(l.buttons[kGraphButtonIdealCurve], (Rect{318, 309, 318 + 139, 309 + 19}));
}

TEST(GraphPageLayout, PrintedSize) {
    EXPECT_EQ(GraphPrintSize(4800, 6600, true), (Size{4464, 2640}));
    EXPECT_EQ(GraphPrintSize(6600, 4800, false), (Size{6138, 4320}));
    EXPECT_EQ(GraphPrintSize(101, 101, true), (Size{94, 40}));  // 93.93 and 40.4
}

}  // namespace
}  // namespace zorvel
