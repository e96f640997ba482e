#include "drawing/axis_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zorvel {
namespace {

GraphLayout Layout(int width, int height, double cw, double ch, double leftChars, double rightChars,
                   float yMin = -150.0F, float yMax = 100.0F) {
    GraphLayout layout;
    layout.width = width;
    layout.height = height;
    ComputeMargins(layout, cw, ch, leftChars, rightChars);
    layout.xMin = 0.0F;
    layout.xMax = 100.0F;
    layout.yMin = yMin;
    layout.yMax = yMax;
    return layout;
}

TEST(RoundHalfUp, RoundsHalvesUpAlsoBelowZero) {
    struct Case {
        double v;
        int expected;
    };
    for (const Case c : {Case{0.5, 1},
                         {1.49, 1},
                         {2.5, 3},
                         {-0.5, 0},
                         {-1.5, -1},
                         {-1.51, -2},
                         {0.0, 0},
                         {99.99999, 100}}) {
        EXPECT_EQ(RoundHalfUp(c.v), c.expected) << c.v;
    }
}

TEST(TruncPixel, TruncatesTowardZeroAndHoldsHugeValues) {
    EXPECT_EQ(TruncPixel(3.9), 3);
    EXPECT_EQ(TruncPixel(-3.9), -3);
    EXPECT_EQ(TruncPixel(std::numeric_limits<double>::infinity()), kPixelLimit);
    EXPECT_EQ(TruncPixel(-1e300), -kPixelLimit);
    EXPECT_EQ(TruncPixel(std::nan("")), 0);
}

TEST(GraphMargins, BaseAndTracePanes) {
    const GraphLayout graph = Layout(400, 300, 6.0, 15.0, kGraphLeftChars, kGraphRightChars);
    EXPECT_EQ(graph.left, 60);
    EXPECT_EQ(graph.right, 370);
    EXPECT_EQ(graph.top, 30);
    EXPECT_EQ(graph.bottom, 270);
    EXPECT_EQ(graph.plotRect, (PixelRect{60, 30, 370, 270}));

    // Half-pixel margins round up: 8 x 5.5 = 44, 200 - 7 x 5.5 = 161.5 -> 162, 2 x 7.25 = 14.5.
    const GraphLayout trace = Layout(200, 421, 5.5, 7.25, kTraceLeftChars, kTraceRightChars);
    EXPECT_EQ(trace.left, 44);
    EXPECT_EQ(trace.right, 162);
    EXPECT_EQ(trace.top, 15);
    EXPECT_EQ(trace.bottom, 407);
}

TEST(LinearGrid, FourHundredPixelPaneHasNineLinesThirtyOnePixelsApart) {
    EXPECT_EQ(LinearXGrid(60, 370), (std::vector<int>{91, 122, 153, 184, 215, 246, 277, 308, 339}));
    EXPECT_EQ(LinearYGrid(30, 270), (std::vector<int>{90, 150, 210}));
}

TEST(LinearGrid, UnevenWidthsStillGiveNineLinesAndNoneOnTheEdge) {
    for (int width = 51; width < 4000; width += 7) {  // the last line lies 0.1 w from R
        const auto lines = LinearXGrid(0, width);
        EXPECT_EQ(lines.size(), 9U) << width;
        EXPECT_LT(lines.back(), width) << width;
    }
    // Narrower panes lose the lines within 5 pixels of the right edge.
    EXPECT_EQ(LinearXGrid(0, 30), (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24}));
    // Quarter steps that are not whole pixels round half up: 101 / 4 = 25.25.
    EXPECT_EQ(LinearYGrid(0, 101), (std::vector<int>{25, 51, 76}));
}

TEST(LinearGrid, PanesTooSmallForAPlotDrawNoLines) {
    EXPECT_TRUE(LinearXGrid(60, 60).empty());
    EXPECT_TRUE(LinearXGrid(60, 20).empty());
    EXPECT_TRUE(LinearYGrid(30, 30).empty());
    EXPECT_TRUE(LinearYGrid(30, 10).empty());
}

std::vector<double> Values(const std::vector<LogGridLine>& lines) {
    std::vector<double> values;
    for (const auto& l : lines) {
        values.push_back(l.value);
    }
    return values;
}

std::vector<int> Pixels(const std::vector<LogGridLine>& lines) {
    std::vector<int> pixels;
    for (const auto& l : lines) {
        pixels.push_back(l.pixel);
    }
    return pixels;
}

TEST(LogGrid, OneToTwoHundredDrawsTwoDecadesAndStops) {
    const auto lines = LogGrid(60, 370, 1.0, 200.0, false);
    EXPECT_EQ(Values(lines), (std::vector<double>{2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60,
                                                  70, 80, 90, 100}));
    EXPECT_EQ(Pixels(lines), (std::vector<int>{100, 124, 141, 154, 164, 173, 181, 188, 194, 235,
                                               259, 275, 288, 299, 308, 316, 323, 329}));
}

TEST(LogGrid, FirstDecadeComesFromTheLowerLimit) {
    struct Case {
        float min;
        float max;
        double firstValue;
        std::size_t count;
    };
    // 0.1 in single precision lies a hair above 0.1 and is still its own decade; exact powers
    // of ten are their own decade; 0.15 starts in the decade of 0.1, whose 0.1 x 2 = 0.2 is in.
    for (const Case c : {Case{0.1F, 150.0F, 0.2, 27},
                         {1.0F, 200.0F, 2.0, 18},
                         {1000.0F, 4500.0F, 2000.0, 3},
                         {0.15F, 0.9F, 0.2, 7}}) {
        const auto lines =
            LogGrid(0, 500, static_cast<double>(c.min), static_cast<double>(c.max), false);
        ASSERT_FALSE(lines.empty()) << c.min;
        EXPECT_DOUBLE_EQ(lines.front().value, c.firstValue) << c.min;
        EXPECT_EQ(lines.size(), c.count) << c.min;
        for (const auto& l : lines) {
            EXPECT_GT(l.pixel, 0);
            EXPECT_LT(l.pixel, 500);
        }
    }
}

TEST(LogGrid, VerticalAxisRunsUpFromTheBottom) {
    // 1 to 100 over 400 pixels: 10 lies half way, 2 at log10(2) of the first half.
    const auto lines = LogGrid(420, 20, 1.0, 100.0, true);
    ASSERT_EQ(lines.size(), 17U);  // 2..10 and 20..90; 100 is the top edge
    EXPECT_EQ(lines[0].pixel, static_cast<int>(420 - std::log10(2.0) * 200));
    EXPECT_EQ(lines[8].value, 10.0);
    EXPECT_EQ(lines[8].pixel, 220);
}

TEST(TraceGrid, DefaultLimitsGiveFourLinesInTheirOrder) {
    EXPECT_EQ(TraceGridPotentials(-150.0, 100.0), (std::vector<int>{0, 50, -50, -100}));
    const GraphLayout layout = Layout(200, 421, 5.0, 15.0, kTraceLeftChars, kTraceRightChars);
    ASSERT_EQ(layout.plotRect, (PixelRect{40, 30, 165, 391}));
    // Y = trunc(391 - (y + 150) x 361 / 250).
    EXPECT_EQ(TraceGridY(layout, 0.0), 174);
    EXPECT_EQ(TraceGridY(layout, 50.0), 102);
    EXPECT_EQ(TraceGridY(layout, -50.0), 246);
    EXPECT_EQ(TraceGridY(layout, -100.0), 318);
}

TEST(TraceGrid, LinesNearTheLimitsAndOutsideThePlotAreLeftOut) {
    struct Case {
        double min;
        double max;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {-100.0, 100.0, {0, 50, -50}},  // the bilayer pane
        {-102.0, 102.0, {0, 50, -50}},  // exactly 2 mV away: still out
        {-102.5, 102.5, {0, 50, 100, -50, -100}},
        {20.0, 160.0, {50, 100, 150}},  // no line below the lower limit
        {-300.0, -40.0, {-50, -100, -150, -200, -250}},
        {-1.0, 1.0, {}},
        // The 2 mV bound holds only on the far side of each run: 0 is 1 mV above the lower
        // limit and -50 1 mV below the upper one, both inside the frame.
        {-1.0, 160.0, {0, 50, 100, 150}},
        {-200.0, -49.0, {-50, -100, -150}},
        {0.0, 100.0, {50}},  // 0 would lie on the frame's bottom edge
        {-150.0, -50.0, {-100}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TraceGridPotentials(c.min, c.max), c.lines) << c.min << " " << c.max;
        EXPECT_EQ(TraceGridLineCount(c.min, c.max), static_cast<long long>(c.lines.size()));
    }
}

TEST(TraceGrid, AbsurdLimitsDrawNoGridInsteadOfLoopingForever) {
    EXPECT_EQ(TraceGridLineCount(-1e30, 1e30), 1000000000000000LL);
    EXPECT_TRUE(TraceGridPotentials(-1e30, 1e30).empty());
    EXPECT_TRUE(TraceGridPotentials(100.0, -150.0).empty());
    EXPECT_TRUE(TraceGridPotentials(-std::numeric_limits<double>::infinity(), 0.0).empty());
    EXPECT_EQ(TraceGridLineCount(-5000.0, 5000.0), 199);
}

TEST(TracePoints, EightySamplesSpanTheWidthAndAreNotClipped) {
    const GraphLayout layout = Layout(200, 421, 5.0, 15.0, kTraceLeftChars, kTraceRightChars);
    CroTrace trace;
    for (int j = 0; j < kTraceSamples; ++j) {
        trace.samples[static_cast<std::size_t>(j)] = j == 40 ? 400.0 : -150.0;
    }
    const auto points = TracePoints(layout, trace);
    EXPECT_EQ(points[0], (PixelPoint{40, 391}));
    // 125 x 79 x 0.0125 = 123.4375: the last sample sits at 79/80 of the plot width.
    EXPECT_EQ(points[79], (PixelPoint{40 + 123, 391}));
    EXPECT_EQ(points[1].x, 40 + 1);  // 125 x 0.0125 = 1.5625
    // 400 mV maps far above the frame: 391 - trunc(550 x 361 / 250) = 391 - 794.
    EXPECT_EQ(points[40].y, 391 - 794);
}

TEST(ReferenceLines, HeightsAndLabelRectangles) {
    const GraphLayout layout = Layout(200, 421, 5.0, 15.0, kTraceLeftChars, kTraceRightChars);
    // E(K) = -85.9: 391 - trunc(64.1 x 1.444) = 391 - 92.
    EXPECT_EQ(TraceY(layout, -85.9), 391 - 92);
    EXPECT_EQ(TraceY(layout, 55.0), 391 - 296);
    // Outside the limits the line is still drawn where it maps.
    EXPECT_EQ(TraceY(layout, 200.0), 391 - 505);
    EXPECT_EQ(ReferenceLabelRect(layout, 299, 5, 15), (PixelRect{167, 292, 400, 344}));
}

TEST(AxisLabels, PotentialAndTimeLabelsOfTheDefaultLimits) {
    const GraphLayout layout = Layout(200, 421, 5.0, 15.0, kTraceLeftChars, kTraceRightChars);
    EXPECT_EQ(PotentialAxisLabels(layout, 15),
              (std::vector<CentredLabel>{
                  {"Potentials, mV", 100, 7}, {"100.0", 20, 23}, {"-150.0", 20, 384}}));
    EXPECT_EQ(TimeAxisLabels(layout, 15),
              (std::vector<CentredLabel>{{"0.0", 40, 398}, {"100.0", 165, 398}, {"ms", 102, 398}}));
    // Zero line at 391 - trunc(361 x 150 / 250) = 175.
    EXPECT_EQ(TraceZeroLabel(layout, 15), (CentredLabel{"0.0", 20, 168}));
}

TEST(FormatFixed, RoundsLikePrintfAndAlwaysUsesAPoint) {
    EXPECT_EQ(FormatFixed(-150.0, 1), "-150.0");
    EXPECT_EQ(FormatFixed(0.05, 1), "0.1");  // 0.05 is a hair above a half
    EXPECT_EQ(FormatFixed(0.25, 1), "0.2");  // an exact half rounds to even, as printf
    EXPECT_EQ(FormatFixed(static_cast<double>(0.1F), 1), "0.1");
    EXPECT_EQ(FormatFixed(1e20, 1), "100000000000000000000.0");
}

}  // namespace
}  // namespace zorvel
