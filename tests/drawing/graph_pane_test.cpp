// Geometry of the graph, trace and table panes on the recording surface (9-point Arial at
// 96 dpi: character height 12, average width 6).

#include "drawing/graph_pane.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "drawing/display_page.h"
#include "drawing/fake_view_host.h"
#include "drawing/recorded_calls.h"
#include "drawing/recording_surface.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/table_pane.h"
#include "drawing/trace_pane.h"

namespace zorvel {
namespace {

using testing::FakeViewHost;

using testing::Line;
using testing::LinesWith;
using testing::TextAt;

class LogPane : public GraphPane {
public:
    using GraphPane::GraphPane;
};

class ScriptedAsker : public GraphScalingAsker {
public:
    std::optional<AxisLimits> AskScaling(const AxisLimits& current) override {
        seen = current;
        return answer;
    }
    std::optional<AxisLimits> answer;
    AxisLimits seen;
};

TEST(GraphPane, FourHundredPixelLinearGraph) {
    FakeViewHost host;
    GraphPane pane(&host);
    RecordingSurface s;
    pane.DrawIn(s, {100, 50, 500, 350});

    const GraphLayout& l = pane.Layout();
    EXPECT_EQ(l.plotRect, (PixelRect{60, 24, 370, 276}));
    // The border is filled white; every later call is pane-local (window origin moved).
    const auto rects = s.CallsOf(CallKind::Rectangle);
    ASSERT_GE(rects.size(), 2U);
    EXPECT_EQ(rects[0].rect, (Rect{0, 0, 400, 300}));
    EXPECT_EQ(rects[0].brush, brushWhite);
    EXPECT_EQ(rects[0].windowOrg, (Point{-100, -50}));
    EXPECT_EQ(rects[1].rect, (Rect{60, 24, 371, 277}));  // the frame includes R and B
    EXPECT_EQ(rects[1].brush, brushHollow);

    std::vector<Line> expected;
    for (const int x : {91, 122, 153, 184, 215, 246, 277, 308, 339}) {
        expected.push_back({{x, 25}, {x, 276}});
    }
    for (const int y : {87, 150, 213}) {  // quarters of 252
        expected.push_back({{61, y}, {370, y}});
    }
    EXPECT_EQ(LinesWith(s, penLightGray), expected);

    EXPECT_EQ(TextAt(s, "Potentials, mV"), (Point{200, 6}));
    EXPECT_EQ(TextAt(s, "100.0"), (Point{30, 18}));
    EXPECT_EQ(TextAt(s, "-150.0"), (Point{30, 270}));
    EXPECT_EQ(TextAt(s, "0.0"), (Point{60, 282}));
    EXPECT_EQ(TextAt(s, "ms"), (Point{215, 282}));
    // Labels are centred with their tops at the points; the origin is back afterwards.
    EXPECT_EQ(s.CallsOf(CallKind::TextOut)[0].align, kAlignCentreTop);
    EXPECT_EQ(s.GetWindowOrg(), (Point{0, 0}));
    EXPECT_EQ(pane.GetRect(), (Rect{100, 50, 500, 350}));
    EXPECT_EQ(pane.ScreenRect(), (Rect{100, 50, 500, 350}));
    EXPECT_TRUE(host.notifier.messages.empty());
}

TEST(GraphPane, LogarithmicAxisDrawsItsDecades) {
    FakeViewHost host;
    LogPane pane(&host);
    pane.xLog = true;
    pane.xMin = 1.0F;
    pane.xMax = 200.0F;
    RecordingSurface s;
    pane.DrawIn(s, {0, 0, 400, 300});
    std::vector<int> xs;
    for (const auto& line : LinesWith(s, penLightGray)) {
        if (line.from.x == line.to.x) {
            EXPECT_EQ(line.from.y, 25);
            EXPECT_EQ(line.to.y, 276);
            xs.push_back(line.from.x);
        }
    }
    EXPECT_EQ(xs, (std::vector<int>{100, 124, 141, 154, 164, 173, 181, 188, 194, 235, 259, 275, 288,
                                    299, 308, 316, 323, 329}));
}

TEST(GraphPane, LogarithmicAxisWithZeroLimitShowsTheErrorAndOnlyTheBorder) {
    // 0.0001 typed into the dialog is held as the float just below 0.0001, which the test
    // against the double 0.0001 refuses.
    const struct {
        bool vertical;
        float lowest;
    } cases[] = {{false, 0.0F}, {true, 0.00009F}, {false, 0.0001F}, {true, 0.0001F}};
    for (const auto& [vertical, lowest] : cases) {
        FakeViewHost host;
        LogPane pane(&host);
        if (vertical) {
            pane.yLog = true;
            pane.yMin = lowest;
        } else {
            pane.xLog = true;
            pane.xMin = lowest;
        }
        RecordingSurface s;
        pane.DrawIn(s, {10, 10, 410, 310});
        ASSERT_EQ(s.Calls().size(), 1U);
        EXPECT_EQ(s.Calls()[0].rect, (Rect{0, 0, 400, 300}));
        ASSERT_EQ(host.notifier.messages.size(), 1U);
        EXPECT_EQ(host.notifier.messages[0].text,
                  "Can't draw graph -\nLogarithmic Axis with zero or negative limit!");
        EXPECT_EQ(host.notifier.messages[0].caption, "Graph Axis Scaling Error");
        EXPECT_EQ(s.GetWindowOrg(), (Point{0, 0}));
    }
}

TEST(GraphPane, PrintingLeavesTheScreenGeometryAlone) {
    FakeViewHost host;
    GraphPane pane(&host);
    RecordingSurface screen;
    pane.DrawIn(screen, {0, 0, 400, 300});
    const GraphLayout onScreen = pane.ScreenLayout();

    RecordingSurface printer;
    printer.SetPrinter(true);
    printer.SetResolution(600, 600);
    pane.DrawIn(printer, {100, 100, 4100, 3100});
    EXPECT_EQ(pane.GetRect(), (Rect{100, 100, 4100, 3100}));
    EXPECT_EQ(pane.ScreenRect(), (Rect{0, 0, 400, 300}));
    EXPECT_EQ(pane.ScreenLayout().plotRect, onScreen.plotRect);
    // Printer fonts: 9 pt at 600 dpi is 75 pixels, so the margins grow with them.
    EXPECT_EQ(pane.Layout().left, RoundHalfUp(10 * 37));
    EXPECT_EQ(pane.Layout().top, 150);
}

TEST(GraphPane, ScalingStoresTheAnswerAndRepaintsOrLeavesAllOnCancel) {
    FakeViewHost host;
    GraphPane pane(&host);
    ScriptedAsker asker;
    pane.SetScalingAsker(&asker);
    pane.OnGraphScaling();  // Cancel
    EXPECT_EQ(asker.seen.yMin, -150.0F);
    EXPECT_EQ(pane.yMax, 100.0F);
    EXPECT_EQ(host.invalidations, 0);

    asker.answer = AxisLimits{5.0F, 50.0F, -80.0F, 60.0F};
    pane.OnGraphScaling();
    EXPECT_EQ(pane.xMin, 5.0F);
    EXPECT_EQ(pane.xMax, 50.0F);
    EXPECT_EQ(pane.yMin, -80.0F);
    EXPECT_EQ(pane.yMax, 60.0F);
    EXPECT_EQ(host.invalidations, 1);
}

// The oscilloscope pane of an 800 x 600 experiment page: (0, 0)-(200, 421).
class TracePaneTest : public ::testing::Test {
protected:
    static std::unique_ptr<CroTrace> Flat(double mv) {
        auto t = std::make_unique<CroTrace>();
        t->samples.fill(mv);
        return t;
    }
    FakeViewHost host;
    RecordingSurface s;
};

TEST_F(TracePaneTest, DefaultLimitsGridAndLabels) {
    RestingTracePane pane(&host);
    pane.DrawIn(s, {0, 0, 200, 421});
    EXPECT_EQ(pane.Layout().plotRect, (PixelRect{48, 24, 158, 397}));
    const auto rects = s.CallsOf(CallKind::Rectangle);
    ASSERT_EQ(rects.size(), 2U);
    EXPECT_EQ(rects[0].brush, brushLightCyan);
    EXPECT_EQ(rects[1].rect, (Rect{48, 24, 159, 398}));
    EXPECT_EQ(rects[1].brush, brushCyan);
    // trunc(397 - (y + 150) x 373 / 250) for 0, 50, -50, -100; no vertical lines.
    EXPECT_EQ(LinesWith(s, penLightGray), (std::vector<Line>{{{49, 173}, {158, 173}},
                                                             {{49, 98}, {158, 98}},
                                                             {{49, 247}, {158, 247}},
                                                             {{49, 322}, {158, 322}}}));
    EXPECT_EQ(s.Texts(), (std::vector<std::string>{"Potentials, mV", "100.0", "-150.0", "0.0"}));
    EXPECT_EQ(TextAt(s, "100.0"), (Point{24, 18}));
    EXPECT_EQ(TextAt(s, "-150.0"), (Point{24, 391}));
    EXPECT_EQ(TextAt(s, "0.0"), (Point{24, 168}));  // zero line at 397 - trunc(223.8)
    // An empty group and no recorded group: no trace, and no reference line while off.
    EXPECT_TRUE(LinesWith(s, penBlack).empty());
    EXPECT_TRUE(LinesWith(s, penRedDot).empty());
}

TEST_F(TracePaneTest, BilayerPaneIsWhiteWithThreeLines) {
    BilayerTracePane pane(&host);
    pane.DrawIn(s, {0, 0, 200, 421});
    EXPECT_EQ(s.CallsOf(CallKind::Rectangle)[0].brush, brushWhite);
    // trunc(397 - (y + 100) x 373 / 200) for 0, 50, -50.
    EXPECT_EQ(LinesWith(s, penLightGray),
              (std::vector<Line>{
                  {{49, 210}, {158, 210}}, {{49, 117}, {158, 117}}, {{49, 303}, {158, 303}}}));
    EXPECT_EQ(TextAt(s, "-100.0"), (Point{24, 391}));
    EXPECT_TRUE(LinesWith(s, penBlack).empty());  // bilayer.vmShown clear

    host.document.bilayer.vmShown = true;
    host.document.bilayer.trace.samples.fill(0.0);
    s.Clear();
    pane.DrawIn(s, {0, 0, 200, 421});
    EXPECT_EQ(LinesWith(s, penBlack).size(), 80U);
}

TEST_F(TracePaneTest, TracesOfTheGroupThenTheRecordedOnes) {
    host.document.experiment.groupTraces.push_back(Flat(-80.0));
    host.document.resting.traces.push_back(Flat(0.0));
    host.document.resting.traces.push_back(Flat(-150.0));
    host.document.action.traces.push_back(Flat(40.0));
    RestingTracePane pane(&host);
    pane.DrawIn(s, {0, 0, 200, 421});
    const auto lines = LinesWith(s, penBlack);
    ASSERT_EQ(lines.size(), 3U * 80U);
    // Each trace starts at the left edge of the plot; its first LineTo stays on the spot.
    EXPECT_EQ(lines[0], (Line{{48, 397 - 104}, {48, 397 - 104}}));  // trunc(70 x 1.492)
    EXPECT_EQ(lines[80].to, (Point{48, 397 - 223}));
    EXPECT_EQ(lines[160].to, (Point{48, 397}));
    EXPECT_EQ(lines[239].to, (Point{48 + 108, 397}));  // 110 x 79/80 = 108.625
}

TEST_F(TracePaneTest, ReferenceLinesAndTheirMarkedLabels) {
    host.document.experiment.showEqLines = true;
    host.document.experiment.ek = -85.9;
    host.document.experiment.ena = 55.0;
    ActionTracePane pane(&host);
    pane.DrawIn(s, {0, 0, 200, 421});
    // 397 - trunc(64.1 x 1.492) = 302; 397 - trunc(205 x 1.492) = 92.
    EXPECT_EQ(LinesWith(s, penRedDot),
              (std::vector<Line>{{{48, 302}, {158, 302}}, {{48, 92}, {158, 92}}}));
    // "E\200K": E at (R + 3, Y - 6), the K after it lowered by a third of the height.
    EXPECT_EQ(TextAt(s, "E"), (Point{161, 296}));
    EXPECT_EQ(TextAt(s, "K"), (Point{167, 300}));
    std::vector<Point> naLabel;
    std::vector<Colour> colours;
    for (const auto& c : s.CallsOf(CallKind::TextOut)) {
        if (c.rect.top >= 86 && c.rect.top <= 90) {
            naLabel.push_back(c.points[0]);
            colours.push_back(c.textColour);
        }
    }
    EXPECT_EQ(naLabel, (std::vector<Point>{{161, 86}, {167, 90}, {173, 90}}));
    for (const auto& c : colours) {
        EXPECT_EQ(c, Rgb(255, 0, 0));
    }

    // Beyond the limits they are drawn where they map, outside the plot.
    host.document.experiment.ek = -200.0;
    s.Clear();
    pane.DrawIn(s, {0, 0, 200, 421});
    EXPECT_EQ(LinesWith(s, penRedDot)[0].from.y, 397 + 74);  // -trunc(-50 x 1.492)
}

TEST_F(TracePaneTest, NewHorizontalLimitsChangeNothingVisible) {
    RestingTracePane pane(&host);
    host.document.resting.traces.push_back(Flat(-70.0));
    pane.DrawIn(s, {0, 0, 200, 421});
    const auto before = LinesWith(s, penBlack);
    const auto texts = s.Texts();
    pane.xMin = 20.0F;
    pane.xMax = 30.0F;
    s.Clear();
    pane.DrawIn(s, {0, 0, 200, 421});
    EXPECT_EQ(LinesWith(s, penBlack), before);
    EXPECT_EQ(s.Texts(), texts);
}

// A page that only owns a scroll bar, for the tables.
class TablePage : public DisplayPage {
public:
    explicit TablePage(ViewHost* v) : DisplayPage(v) { CreateScrollBar(); }
};

class TablePaneTest : public ::testing::Test {
protected:
    void AddResults(int n) {
        for (int i = 0; i < n; ++i) {
            auto r = std::make_unique<RestingResult>();
            r->ko = i + 1;
            r->vm = -60.0 - i;
            r->n = 5;
            host.document.resting.results.push_back(std::move(r));
        }
    }
    std::vector<int> RowTopsOf(const std::string& text) const {
        std::vector<int> tops;
        for (const auto& c : s.CallsOf(CallKind::TextOut)) {
            if (c.text == text) {
                tops.push_back(c.rect.top);
            }
        }
        return tops;
    }
    // The results table of an 800 x 600 page: (560, 180)-(784, 600), rows 14 pixels high,
    // 421 / 14 - 1 = 29 rows below the first.
    static constexpr Rect kTableRect{560, 180, 784, 600};
    FakeViewHost host;
    TablePage page{&host};
    RecordingSurface s;
};

TEST_F(TablePaneTest, RestingTableWithoutResults) {
    RestingResultsPane pane(&host, &page);
    pane.DrawIn(s, kTableRect);
    EXPECT_EQ(host.scrollBars[0]->Minimum(), 0);
    EXPECT_EQ(host.scrollBars[0]->Maximum(), 10);
    const auto rects = s.CallsOf(CallKind::Rectangle);
    ASSERT_EQ(rects.size(), 2U);
    EXPECT_EQ(rects[0].rect, (Rect{0, 0, 225, 421}));
    EXPECT_EQ(rects[0].windowOrg, (Point{-560, -180}));
    EXPECT_EQ(rects[1].brush, brushHollow);
    EXPECT_EQ(TextAt(s, "Cell Membrane Potentials"), (Point{112, 0}));
    EXPECT_EQ(TextAt(s, "External Cations"), (Point{112, 70}));
    EXPECT_EQ(RowTopsOf("Average Resting Potentials"), std::vector<int>{});
    // Row 3, "[K]\200i = 150.0": 13 bytes, so its marked text starts at 112 - (12 x 6) / 2.
    EXPECT_EQ(TextAt(s, "["), (Point{76, 42}));
    EXPECT_EQ(TextAt(s, "i"), (Point{76 + 3 * 6, 42 + 4}));  // the subscript, a third lower
}

TEST_F(TablePaneTest, MarkedRowsWrapLikeAnyMarkedTextInANarrowPane) {
    RestingResultsPane pane(&host, &page);
    pane.DrawIn(s, {0, 0, 60, 421});
    // Row 3 goes into (30 - 36, 42, 61, 421), 67 pixels wide: "[K]\200i =" fills the first
    // line and "150.0" starts the next, trunc(1.3 x 12) lower.
    EXPECT_EQ(TextAt(s, "["), (Point{-6, 42}));
    EXPECT_EQ(TextAt(s, "1"), (Point{-6, 42 + 15}));
}

TEST_F(TablePaneTest, NewResultInAFullTableLandsOnTheBottomRow) {
    AddResults(25);  // line count 35, rows 11..35
    host.document.experiment.scrollToEnd = true;
    RestingResultsPane pane(&host, &page);
    pane.DrawIn(s, kTableRect);
    EXPECT_EQ(pane.ScrollPos(), 6);
    EXPECT_EQ(host.scrollBars[0]->Position(), 6);
    EXPECT_EQ(host.scrollBars[0]->Maximum(), 35);
    EXPECT_EQ(RowTopsOf("-84.0"), (std::vector<int>{14 * 29}));  // the newest, last row
    EXPECT_EQ(RowTopsOf("Cell Membrane Potentials"), std::vector<int>{});
    // Row 6 ("[K]\200o = ...") is the first row shown.
    EXPECT_EQ(s.CallsOf(CallKind::TextOut)[0].rect.top, 0);

    // Once the flag is clear the student's own scrolling stays.
    host.document.experiment.scrollToEnd = false;
    pane.OnVScroll(ScrollCode::Top, 0, host.scrollBars[0]);
    EXPECT_EQ(pane.ScrollPos(), 0);
    s.Clear();
    pane.DrawIn(s, kTableRect);
    EXPECT_EQ(RowTopsOf("Cell Membrane Potentials"), std::vector<int>{0});
}

TEST_F(TablePaneTest, ScrollingRedrawsAtOnceOnlyWhenThePositionChanged) {
    AddResults(3);
    ActionResultsPane action(&host, &page);
    RestingResultsPane pane(&host, &page);
    pane.DrawIn(s, kTableRect);
    pane.OnVScroll(ScrollCode::LineUp, 0, host.scrollBars[0]);  // already at the top
    EXPECT_TRUE(host.outsidePaint.Calls().empty());
    pane.OnVScroll(ScrollCode::PageDown, 0, host.scrollBars[0]);
    EXPECT_EQ(pane.ScrollPos(), 10);
    EXPECT_EQ(host.scrollBars[0]->Position(), 10);
    // Redrawn in place at the last screen rectangle: row 10 (the column heads) on top.
    ASSERT_FALSE(host.outsidePaint.Calls().empty());
    EXPECT_EQ(host.outsidePaint.Calls()[0].windowOrg, (Point{-560, -180}));
    const auto texts = host.outsidePaint.CallsOf(CallKind::TextOut);
    EXPECT_EQ(texts[0].text, "[");
    EXPECT_EQ(texts[0].rect.top, 0);
    EXPECT_EQ(action.LineCount(), 11);
}

TEST_F(TablePaneTest, TrialsTableChoosesTheBestAndScrollsToItsLastRow) {
    for (const double p : {0.1, 0.05, 0.02}) {
        auto t = std::make_unique<CurveFitTrial>();
        t->p = p;
        t->avSumSq = p == 0.05 ? 1.0 : 2.0;
        t->avSumSqSem = 3.0;
        t->s = 1.0;
        host.document.restingGraph.trials.push_back(std::move(t));
    }
    TrialsPane pane(&host, &page, FitKind::Resting);
    pane.DrawIn(s, {0, 0, 200, 100});  // room for 100 / 14 - 1 = 6 rows below the first
    EXPECT_EQ(host.document.restingGraph.bestTrial, host.document.restingGraph.trials[1].get());
    EXPECT_EQ(pane.LineCount(), 16);
    pane.OnVScroll(ScrollCode::Bottom, 0, host.scrollBars[0]);
    const auto texts = host.outsidePaint.CallsOf(CallKind::TextOut);
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0].text, "= 1.00000");
    EXPECT_EQ(texts[0].rect.top, 0);

    // "Allow for SEM": three equal corrected averages, so the first trial is best.
    host.document.prefs.allowForSem = 1;
    pane.OnVScroll(ScrollCode::Top, 0, host.scrollBars[0]);
    EXPECT_EQ(host.document.restingGraph.bestTrial, host.document.restingGraph.trials[0].get());
}

}  // namespace
}  // namespace zorvel
