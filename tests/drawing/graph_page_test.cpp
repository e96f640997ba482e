// The data plot panes and the graph-plotting pages on the recording surface (9-point pane
// metrics: height 12, width 6; 10-point: 13 and 6; 18-point: 24), with the student's answers
// scripted.

#include "drawing/graph_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "core/document.h"
#include "drawing/command_ids.h"
#include "drawing/data_plot_pane.h"
#include "drawing/display_page.h"
#include "drawing/fake_view_host.h"
#include "drawing/graph_page_dialogs.h"
#include "drawing/recorded_calls.h"
#include "drawing/recording_surface.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/table_pane.h"

namespace zorvel {
namespace {

using testing::FakeButton;
using testing::FakeViewHost;

using testing::Line;
using testing::LinesWith;
using testing::TextAt;
using testing::TextCall;

// Index of the first call matching `pred`, or -1.
template <typename Pred>
int FirstCall(const RecordingSurface& s, Pred pred) {
    // Calls are kept in drawing order, so comparing two indices tells which was drawn first. A
    // missing call gives -1, which is below every index, so check that the call exists before
    // using the result in a less-than test.
    const auto& calls = s.Calls();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (pred(calls[i])) return static_cast<int>(i);
    }
    return -1;
}

// Answers the page's questions from preset values and logs each one. With nothing scripted, the
// data editor and the trial dialog act as cancelled, while yes/no questions are answered yes.
class ScriptedGraphDialogs : public GraphPageDialogs {
public:
    bool EditPoints(FitKind kind, std::vector<PointRow>& rows) override {
        log.push_back(kind == FitKind::Resting ? "edit:resting" : "edit:action");
        // Stored before the answer is chosen, so a test can see what the editor was offered even
        // if it is then cancelled.
        seenRows = rows;
        // The answer is not used up: the same rows come back on every call until the test resets
        // them. On Cancel the caller's rows stay untouched.
        if (!editResult) return false;
        rows = *editResult;
        return true;
    }
    std::optional<TrialAnswer> AskTrial(const TrialRequest& request) override {
        log.emplace_back("trial");
        requests.push_back(request);
        // An empty queue means Cancel, and so does an empty entry in it, which lets a test place a
        // Cancel between two answers. The request has been recorded by then in either case.
        if (trials.empty()) return std::nullopt;
        // Copied before pop_front, which destroys the element.
        const auto a = trials.front();
        trials.pop_front();
        return a;
    }
    bool AskYesNo(const std::string& text, const std::string& caption) override {
        log.push_back("yesno:" + caption + ":" + text);
        return yes;
    }

    std::optional<std::vector<PointRow>> editResult;
    std::vector<PointRow> seenRows;
    std::deque<std::optional<TrialAnswer>> trials;
    std::vector<TrialRequest> requests;
    bool yes = true;
    std::vector<std::string> log;
};

// --- The plot panes --------------------------------------------------------------------------

class PlotPaneTest : public ::testing::Test {
protected:
    Document& Doc() { return host.document; }
    // The count is both the index to write to and the value that grows, so points stay in the
    // order they are added; nothing is sorted here. The fields not given are set to 0.
    void AddActionPoint(double nao, double v, double sem) {
        Doc().actionGraph.points[static_cast<std::size_t>(Doc().actionGraph.pointCount++)] = {
            nao, v, sem, 0, 0, 0, 0, 0, 0};
    }
    FakeViewHost host;
    RecordingSurface s;
};

TEST_F(PlotPaneTest, EmptyActionPaneDrawsFrameGridAndLabelsOnly) {
    ActionPlotPane pane(&host);
    pane.DrawIn(s, {0, 0, 400, 300});
    EXPECT_EQ(pane.Layout().plotRect, (PixelRect{60, 24, 370, 276}));
    // The plot is 252 pixels high for 140 mV, so 1 mV is 1.8 pixels. The positions below follow
    // from that: 0 mV lies at 276 - 60 x 1.8 = 168 and -40 mV at 276 - 20 x 1.8 = 240.
    EXPECT_FLOAT_EQ(pane.Layout().yMin, -60.0F);
    EXPECT_FLOAT_EQ(pane.Layout().yMax, 80.0F);

    // Log grid lines (2..10 and 20..100), then the six 20 mV lines.
    const auto grid = LinesWith(s, penLightGray);
    // Nine vertical lines for each of the two decades. The horizontal ones run from -40 to 60 mV,
    // because the limits -60 and 80 coincide with the frame.
    ASSERT_EQ(grid.size(), 18U + 6U);
    // The logarithmic axis spreads 1 to 200 over 310 pixels, about 134.7 per decade. The line for
    // 2 is at 60 + 0.301 x 134.7 = 100.6, cut to 100. Lines start one pixel inside the frame.
    EXPECT_EQ(grid[0], (Line{{100, 25}, {100, 276}}));
    EXPECT_EQ(grid[18], (Line{{61, 168}, {370, 168}}));  // 0 mV
    EXPECT_EQ(grid[23], (Line{{61, 240}, {370, 240}}));  // -40 mV

    EXPECT_EQ(TextAt(s, "Action Potential Data"), (Point{200, 6}));
    // A label is centred on its value: 80 mV lies at y 24, and half of the text height of 12 is
    // taken off, giving 18.
    EXPECT_EQ(TextAt(s, "80.0"), (Point{30, 18}));
    EXPECT_EQ(TextAt(s, "-60.0"), (Point{30, 270}));
    EXPECT_EQ(TextAt(s, "60.0"), (Point{30, 54}));
    EXPECT_EQ(TextAt(s, "-40.0"), (Point{30, 234}));
    EXPECT_EQ(TextAt(s, "10.0"), (Point{195, 282}));
    EXPECT_EQ(TextAt(s, "100.0"), (Point{329, 282}));
    // The next decade is beyond the axis end at 200, so it gets no label; the end itself is
    // labelled instead.
    EXPECT_EQ(TextAt(s, "1000.0"), std::nullopt);
    EXPECT_EQ(TextAt(s, "200.0"), (Point{370, 282}));
    EXPECT_EQ(TextAt(s, "1.0"), (Point{60, 282}));
    // The axis names in blue, character by character through the marked-up drawing:
    // "V" then a lowered "m"; "[" of "[Na]o (mM)" at the left of its rectangle.
    // The name would start half a character down (y 6), its "m" lowered by 4 into the cell of
    // the "80.0" above the plot (18..30, x 18..42): it rises until the m's baseline (its top
    // + 9) meets that cell, 18 - 4 - 9 = 5.
    const RecordedCall* v = TextCall(s, "V");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->points[0], (Point{11, 5}));  // round(30 - 0.4 x 48)
    EXPECT_EQ(v->textColour, Rgb(0, 0, 255));
    EXPECT_EQ(TextAt(s, "m"), (Point{17, 9}));
    EXPECT_EQ(TextCall(s, "m")->rect.top + 9, TextCall(s, "80.0")->rect.top);
    const RecordedCall* bracket = TextCall(s, "[");
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ(bracket->points[0], (Point{104, 282}));  // 137 - 66 / 2
    EXPECT_EQ(bracket->textColour, Rgb(0, 0, 255));
    // Labels after the names are black again.
    EXPECT_EQ(TextCall(s, "200.0")->textColour, Rgb(0, 0, 0));
    // No data: no disc, no red.
    EXPECT_TRUE(s.CallsOf(CallKind::Ellipse).empty());
    // Red is the colour of the trial curve, which needs a fit.
    EXPECT_TRUE(LinesWith(s, penRed).empty());
}

TEST_F(PlotPaneTest, RestingPaneForcesItsOwnLimits) {
    RestingPlotPane pane(&host);
    pane.xMin = 5.0F;  // as if the scaling dialog had been used: the pane ignores it
    pane.yMax = 300.0F;
    pane.DrawIn(s, {0, 0, 400, 300});
    // Drawing overwrites the member itself, not just the layout made from it, so a value set from
    // outside is lost at the next drawing.
    EXPECT_FLOAT_EQ(pane.xMin, 0.1F);
    EXPECT_FLOAT_EQ(pane.Layout().yMax, 20.0F);
    for (const char* label : {"0.0", "-20.0", "-40.0", "-60.0", "-80.0", "-100.0", "1.0", "10.0",
                              "100.0", "20.0", "-120.0", "0.1", "Resting Potential Data"}) {
        EXPECT_TRUE(TextAt(s, label).has_value()) << label;
    }
    EXPECT_EQ(TextAt(s, "[")->x, 169);  // 199 - 60 / 2
}

TEST_F(PlotPaneTest, PointsWithSemBarsWhereverTheyMap) {
    AddActionPoint(10.0, 20.0, 5.0);
    // 0.5 is below the axis start of 1. Its logarithm is -0.301, so it lands about 40.6 pixels
    // left of the frame, at x 19.
    AddActionPoint(0.5, 0.0, 10.0);  // left of the frame: drawn there all the same
    ActionPlotPane pane(&host);
    pane.DrawIn(s, {0, 0, 400, 300});
    const auto discs = s.CallsOf(CallKind::Ellipse);
    ASSERT_EQ(discs.size(), 2U);
    // 10 mM maps to x 194 and 20 mV to 276 - 80 x 1.8 = 132. With radius 3 the disc covers 191 to
    // 197 and 129 to 135; the rectangle's right and bottom edges are one further.
    EXPECT_EQ(discs[0].rect, (Rect{191, 129, 198, 136}));  // radius 3 (400 / 200 = 2)
    EXPECT_EQ(discs[0].brush, brushBlack);
    EXPECT_EQ(discs[0].pen, penBlack);
    EXPECT_EQ(discs[1].rect, (Rect{16, 165, 23, 172}));
    const auto black = LinesWith(s, penBlack);
    // A bar is three lines: the lower cap, the upper cap and the stem. An SEM of 5 mV is 9 pixels,
    // so the caps lie at 132 + 9 = 141 and 132 - 9 = 123.
    const std::vector<Line> firstBar = {
        {{191, 141}, {198, 141}}, {{191, 123}, {198, 123}}, {{194, 141}, {194, 123}}};
    // Guards the indexing below; two bars need at least six lines.
    ASSERT_GE(black.size(), 6U);
    EXPECT_EQ(std::vector<Line>(black.begin(), black.begin() + 3), firstBar);
    EXPECT_EQ(black[5], (Line{{19, 186}, {19, 150}}));
}

TEST_F(PlotPaneTest, SymbolRadiusFollowsThePaneWidth) {
    AddActionPoint(10.0, 20.0, 0.0);
    // The radius is the pane width over 200, but at least 3: the 400-wide pane of the other tests
    // would get 2 and is raised to 3, while 1000 gives 5.
    for (const auto& [w, r] : {std::pair{500, 3}, std::pair{1000, 5}}) {
        ActionPlotPane pane(&host);
        RecordingSurface surface;
        pane.DrawIn(surface, {0, 0, w, 300});
        const Rect disc = surface.CallsOf(CallKind::Ellipse).at(0).rect;
        // The centre pixel counts as well, hence twice the radius plus 1.
        EXPECT_EQ(disc.Width(), 2 * r + 1) << w;
    }
}

TEST_F(PlotPaneTest, TrialCurveUnderThePointsOnlyWhileTheFitIsValid) {
    AddActionPoint(20.0, 10.0, 3.0);
    AddActionPoint(100.0, 40.0, 4.0);
    MakeTrial(Doc(), FitKind::Action, 20.0);
    ASSERT_EQ(Doc().actionGraph.fitDone, 1);
    ActionPlotPane pane(&host);
    pane.DrawIn(s, {0, 0, 400, 300});
    const auto red = LinesWith(s, penRed);
    // Also makes the index comparison further down meaningful, because it rules out that no red
    // line was found.
    ASSERT_GT(red.size(), 50U);
    // The first inside point is moved to and drawn to; each next one joins the last.
    EXPECT_EQ(red[0].from, red[0].to);
    for (std::size_t i = 1; i < red.size(); ++i) EXPECT_EQ(red[i].from, red[i - 1].to);
    // The curve is limited to the inside of the plot, with the right and bottom edges excluded,
    // unlike the data points, which may lie outside the frame.
    for (const auto& line : red) {
        EXPECT_GE(line.to.x, 60);
        EXPECT_LT(line.to.x, 370);
        EXPECT_GE(line.to.y, 24);
        EXPECT_LT(line.to.y, 276);
    }
    const int firstRed = FirstCall(
        s, [](const RecordedCall& c) { return c.kind == CallKind::LineTo && c.pen == penRed; });
    const int firstDisc =
        FirstCall(s, [](const RecordedCall& c) { return c.kind == CallKind::Ellipse; });
    // The curve has to come first so that the discs are painted over it and stay readable.
    EXPECT_LT(firstRed, firstDisc);

    Doc().ClearActionTrials();
    // The curve depends on this flag, so it is cleared along with the list of trials. The points
    // are kept, which is why two discs remain.
    Doc().actionGraph.fitDone = false;
    RecordingSurface after;
    pane.DrawIn(after, {0, 0, 400, 300});
    EXPECT_TRUE(LinesWith(after, penRed).empty());
    EXPECT_EQ(after.CallsOf(CallKind::Ellipse).size(), 2U);
}

TEST_F(PlotPaneTest, IdealCurveOnTheScreenAtTheLastScreenPlace) {
    AddActionPoint(20.0, 10.0, 3.0);
    AddActionPoint(100.0, 40.0, 4.0);
    ActionPlotPane pane(&host);
    // Nothing before a fit, and nothing before the pane was ever on the screen.
    pane.ShowIdealCurveNow(s);
    EXPECT_TRUE(s.Calls().empty());
    MakeTrial(Doc(), FitKind::Action, 20.0);
    pane.ShowIdealCurveNow(s);
    EXPECT_TRUE(s.Calls().empty());

    // The pane is placed away from the origin, so a wrong offset shows in the results.
    pane.DrawIn(s, {10, 20, 410, 320});
    RecordingSurface printer;
    printer.SetPrinter(true);
    // If the pane took over this rectangle, the curve would be drawn at printer scale at the next
    // request.
    pane.DrawIn(printer, {0, 0, 4000, 3000});  // printing leaves the screen geometry
    s.Clear();
    pane.ShowIdealCurveNow(s);
    const RecordedCall* first = TextCall(s, "A");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->points[0], (Point{92, 30}));
    // The window origin is the negated pane corner, which puts the pane's own (0, 0) at (10, 20)
    // on the surface. Text and line positions therefore stay relative to the pane.
    EXPECT_EQ(first->windowOrg, (Point{-10, -20}));
    EXPECT_EQ(first->font.height, -13);  // the button font, Arial 10 pt
    EXPECT_EQ(first->textColour, Rgb(0, 0, 255));
    EXPECT_EQ(first->backgroundMode, BackgroundMode::Transparent);
    const auto dotted = LinesWith(s, penBlueDot);
    ASSERT_GT(dotted.size(), 20U);
    EXPECT_TRUE(LinesWith(s, penRed).empty());
    for (const auto& line : dotted) {
        EXPECT_TRUE(line.to.x >= 60 && line.to.x < 370 && line.to.y >= 24 && line.to.y < 276);
    }
    // E(Na) = 0 at [Na]o = 15 mM: the dotted curve crosses the 0 mV line (y 168).
    EXPECT_TRUE(std::any_of(dotted.begin(), dotted.end(),
                            [](const Line& l) { return std::abs(l.to.y - 168) <= 3; }));
    // Origin and pen are put back, so whatever is drawn next on the same surface is neither
    // shifted nor dotted.
    EXPECT_EQ(s.GetWindowOrg(), (Point{0, 0}));
    EXPECT_EQ(s.CurrentPen(), Pen{});
}

// --- The pages -----------------------------------------------------------------------------

class GraphPageTest : public ::testing::Test {
protected:
    // The page takes over the dialogs, so the fixture keeps a plain pointer to them for scripting.
    // The host is declared before the page because the page uses it through a pointer.
    GraphPageTest() {
        auto d = std::make_unique<ScriptedGraphDialogs>();
        dialogs = d.get();
        page = std::make_unique<ActionGraphPage>(&host, std::move(d));
    }
    Document& Doc() { return host.document; }
    // Relies on the page creating its buttons in the order of the enumeration; a changed order
    // would make tests press or check the wrong button. A missing button throws through at().
    FakeButton& ButtonAt(GraphButton b) { return *host.buttons.at(static_cast<std::size_t>(b)); }
    void SetPoints(const std::vector<PointRow>& rows) {
        StorePointRows(Doc(), FitKind::Action, rows);
    }
    // The recorded calls are thrown away. Tests use this for its side effects: placing the panes
    // and controls, and updating which buttons are enabled.
    void Paint() {
        RecordingSurface surface;
        page->Draw(surface);
    }

    FakeViewHost host;
    ScriptedGraphDialogs* dialogs = nullptr;
    std::unique_ptr<GraphPage> page;
};

TEST_F(GraphPageTest, ButtonsAndScrollBarAreCreatedHiddenAndShownWithThePage) {
    ASSERT_EQ(host.buttons.size(), 6U);
    const char* captions[] = {"Menu",
                              "Enter/Edit Data...",
                              "Try Curve Fit...",
                              "Clear Curve Fit Trials...",
                              "Show Ideal Curve",
                              "Show Report"};
    const int ids[] = {1111, 1130, 1131, 1132, 1133, 1160};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(host.buttons[i]->Caption(), captions[i]);
        EXPECT_EQ(host.buttons[i]->CommandId(), ids[i]);
        EXPECT_EQ(host.buttons[i]->FontKind(),
                  i == 3 ? ButtonFontKind::DialogBar : ButtonFontKind::Button);
        // Fake buttons and scroll bars begin visible, so being hidden here is the page's own
        // doing.
        EXPECT_FALSE(host.buttons[i]->IsVisible());
    }
    ASSERT_EQ(host.scrollBars.size(), 1U);
    EXPECT_EQ(host.scrollBars[0]->CommandId(), 1200);
    EXPECT_FALSE(host.scrollBars[0]->IsVisible());
    page->Show(true);
    for (auto* b : host.buttons) EXPECT_TRUE(b->IsVisible());
    EXPECT_TRUE(host.scrollBars[0]->IsVisible());
    page->Show(false);
    for (auto* b : host.buttons) EXPECT_FALSE(b->IsVisible());
}

TEST_F(GraphPageTest, ScreenDrawingPlacesPanesButtonsAndScrollBar) {
    RecordingSurface s;
    page->Draw(s);
    const GraphPageLayout& l = page->Layout();
    EXPECT_EQ(l.graphPane, (Rect{20, 31, 660, 420}));
    EXPECT_EQ(page->PlotPane().ScreenRect(), l.graphPane);
    EXPECT_EQ(page->GetTrialsPane().ScreenRect(), (Rect{680, 31, 964, 420}));
    EXPECT_EQ(ButtonAt(kGraphButtonTryFit).Geometry(), (Rect{610, 430, 790, 460}));
    EXPECT_EQ(ButtonAt(kGraphButtonReport).Geometry(), (Rect{610, 465, 790, 495}));
    // The bar starts at the table's right edge, 964, and is 16 pixels wide. Its bottom is 421
    // because the pane's last row, 420, belongs to the pane.
    EXPECT_EQ(host.scrollBars[0]->Geometry(), (Rect{964, 31, 980, 421}));
    // Light cyan behind everything but the two panes (which paint over their rectangles), the
    // title centred at the top in the 18-point font.
    EXPECT_EQ(testing::PixelsLeftBare(s, brushLightCyan, Rect{0, 0, 1000, 500},
                                      {l.graphPane, l.tablePane}),
              0);
    const RecordedCall* title = TextCall(s, "Action Potential Graph Plotting");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->points[0], (Point{500, 4}));
    EXPECT_EQ(title->font.height, -24);
    EXPECT_EQ(title->align, kAlignCentreTop);
    EXPECT_NE(TextCall(s, "Curve-Fitting Trials"), nullptr);
}

TEST_F(GraphPageTest, PrintedPageUsesThePrinterSizeAndLeavesTheControls) {
    // Puts the panes and controls in their screen places first, so there is something that
    // printing could disturb.
    Paint();
    const Rect tryFit = ButtonAt(kGraphButtonTryFit).Geometry();
    const int moves = ButtonAt(kGraphButtonTryFit).Moves();
    const Rect bar = host.scrollBars[0]->Geometry();
    RecordingSurface printer;
    printer.SetPrinter(true);
    printer.SetResolution(600, 600);
    printer.SetPrintableArea({0, 0, 4800, 6600});  // portrait
    host.printWidth = 4800;
    host.printHeight = 6600;
    page->Draw(printer);
    // In portrait the page takes 0.93 of the width and 0.4 of the height: 0.93 x 4800 = 4464 and
    // 0.4 x 6600 = 2640.
    EXPECT_EQ(printer.CallsOf(CallKind::FillRect)[0].rect, (Rect{0, 0, 4464, 2640}));
    // The sides use the same fractions as on the screen, 0.02 and 0.66 of the width and 0.84 of
    // the height: 89.28, 2946.24 and 2217.6, all cut. The top is taken from the layout itself, so
    // it is not checked here.
    EXPECT_EQ(page->Layout().graphPane, (Rect{89, page->Layout().panesTop, 2946, 2217}));
    EXPECT_EQ(page->PlotPane().GetRect(), page->Layout().graphPane);
    EXPECT_EQ(page->PlotPane().ScreenRect(), (Rect{20, 31, 660, 420}));
    EXPECT_EQ(ButtonAt(kGraphButtonTryFit).Geometry(), tryFit);
    // The unchanged count shows that no move was made at all, not even one to the same place.
    EXPECT_EQ(ButtonAt(kGraphButtonTryFit).Moves(), moves);
    EXPECT_EQ(host.scrollBars[0]->Geometry(), bar);
    // The title font is made for the printer: 18 pt at 600 dpi.
    EXPECT_EQ(TextCall(printer, "Action Potential Graph Plotting")->font.height, -150);

    printer.SetPrintableArea({0, 0, 6600, 4800});  // landscape
    host.printWidth = 6600;
    host.printHeight = 4800;
    page->Draw(printer);
    // Landscape keeps 0.93 of the width but takes 0.9 of the height: 6138 and 4320.
    EXPECT_EQ(page->Layout().page, (Rect{0, 0, 6138, 4320}));
}

TEST_F(GraphPageTest, ButtonsFollowPointsTrialsAndFit) {
    struct Case {
        int points;
        int trials;
        int fitDone;
        bool tryFit;
        bool clear;
        bool ideal;
    };
    // Fitting needs two points, clearing needs a trial, and the ideal curve needs a valid fit. The
    // last two rows separate trials from the fit: trials without a fit, and a fit without trials.
    const Case cases[] = {
        {0, 0, 0, false, false, false}, {1, 0, 0, false, false, false},
        {2, 0, 0, true, false, false},  {2, 1, 1, true, true, true},
        {3, 2, 0, true, true, false},   {100, 0, 1, true, false, true},
    };
    for (const Case& c : cases) {
        // Setting the count alone is enough, as the buttons depend on how many points there are
        // and not on their values.
        Doc().actionGraph.pointCount = c.points;
        Doc().ClearActionTrials();
        for (int i = 0; i < c.trials; ++i)
            Doc().actionGraph.trials.push_back(std::make_unique<CurveFitTrial>());
        // Set after the list is cleared, so the flag has the value of the case whatever the
        // clearing did to it.
        Doc().actionGraph.fitDone = c.fitDone;
        Paint();
        EXPECT_EQ(ButtonAt(kGraphButtonTryFit).Enabled(), c.tryFit) << c.points;
        EXPECT_EQ(ButtonAt(kGraphButtonClearTrials).Enabled(), c.clear) << c.trials;
        EXPECT_EQ(ButtonAt(kGraphButtonIdealCurve).Enabled(), c.ideal) << c.fitDone;
        for (GraphButton b : {kGraphButtonMenu, kGraphButtonEnterData, kGraphButtonReport})
            EXPECT_TRUE(ButtonAt(b).Enabled());
    }
}

TEST_F(GraphPageTest, EditedPointsComeBackSortedByConcentration) {
    SetPoints({{50, 30, 2, -1}});
    Doc().actionGraph.points[0].vtrial = 7;  // a value the editor does not show
    // The last number of a row is the index of the stored point it came from, or -1 for a new one.
    // The 50 mM row refers to point 0, while the other two are new and out of order.
    dialogs->editResult = std::vector<PointRow>{{120, 45, 3, -1}, {50, 31, 2, 0}, {10, 5, 1, -1}};
    const int before = host.invalidations;
    ASSERT_TRUE(ForwardPageCommand(*page, cmd::kEnterEditData));
    EXPECT_EQ(dialogs->log, (std::vector<std::string>{"edit:action"}));
    // The row stored with -1 comes back with 0, its place in the document.
    EXPECT_EQ(dialogs->seenRows, (std::vector<PointRow>{{50, 30, 2, 0}}));
    ASSERT_EQ(Doc().actionGraph.pointCount, 3);
    EXPECT_EQ(Doc().actionGraph.points[0].nao, 10);
    EXPECT_EQ(Doc().actionGraph.points[1].nao, 50);
    EXPECT_EQ(Doc().actionGraph.points[1].vexp, 31);
    // The hidden value follows the row's index: the point moved from place 0 to place 1 in sorting
    // and kept its 7. Matching by position would have given it to the 10 mM point.
    EXPECT_EQ(Doc().actionGraph.points[1].vtrial, 7);
    EXPECT_EQ(Doc().actionGraph.points[2].nao, 120);
    EXPECT_GT(host.invalidations, before);
    // The plot shows them in that order.
    RecordingSurface s;
    page->Draw(s);
    const auto discs = s.CallsOf(CallKind::Ellipse);
    ASSERT_EQ(discs.size(), 3U);
    EXPECT_LT(discs[0].rect.left, discs[1].rect.left);
    EXPECT_LT(discs[1].rect.left, discs[2].rect.left);

    // Cancel leaves the points.
    dialogs->editResult.reset();
    page->OnEnterEditData();
    EXPECT_EQ(Doc().actionGraph.pointCount, 3);
    EXPECT_EQ(Doc().actionGraph.points[0].nao, 10);
}

TEST_F(GraphPageTest, TrialsAreMadeShownAtTheEndAndRememberAllowForSem) {
    SetPoints({{20, 10, 3, -1}, {100, 40, 4, -1}});
    Doc().prefs.allowForSem = 1;
    Paint();
    // One accepted trial with the SEM box cleared, then a Cancel for the second dialog.
    dialogs->trials = {TrialAnswer{20.0, false}, std::nullopt};
    host.outsidePaint.Clear();
    ASSERT_TRUE(ForwardPageCommand(*page, cmd::kTryCurveFit));
    ASSERT_EQ(dialogs->requests.size(), 1U);
    EXPECT_EQ(dialogs->requests[0].kind, FitKind::Action);
    // The action page proposes 10 when it asks for a trial value; the resting page proposes 0.1.
    EXPECT_DOUBLE_EQ(dialogs->requests[0].value, 10.0);
    EXPECT_TRUE(dialogs->requests[0].allowForSem);
    ASSERT_EQ(Doc().actionGraph.trials.size(), 1U);
    const CurveFitTrial& trial = *Doc().actionGraph.trials[0];
    EXPECT_DOUBLE_EQ(trial.p, 20.0);
    EXPECT_GT(trial.avSumSq, 0.0);
    EXPECT_EQ(Doc().actionGraph.fitDone, 1);
    EXPECT_EQ(Doc().actionGraph.curveCount, 103);
    // The answer's false replaces the 1 set above, which is how the choice is remembered.
    EXPECT_EQ(Doc().prefs.allowForSem, 0);
    EXPECT_EQ(Doc().experiment.scrollToEnd, 0);
    // The page was drawn at once: the new trial's row and the best trial are on the screen.
    EXPECT_NE(TextCall(host.outsidePaint, "20.0000"), nullptr);
    EXPECT_NE(TextCall(host.outsidePaint, "Not Corrected for SEMs"), nullptr);
    // The best trial is a plain pointer to an object owned by the list, not a copy, so it must not
    // outlive the list's contents.
    EXPECT_EQ(Doc().actionGraph.bestTrial, &trial);
    EXPECT_TRUE(ButtonAt(kGraphButtonIdealCurve).Enabled());

    // The next dialog opens with the box as it was left; Cancel makes nothing.
    page->OnTryCurveFit();
    ASSERT_EQ(dialogs->requests.size(), 2U);
    // The request is recorded although the dialog is cancelled, so the remembered box can be
    // checked here.
    EXPECT_FALSE(dialogs->requests[1].allowForSem);
    EXPECT_EQ(Doc().actionGraph.trials.size(), 1U);
}

TEST_F(GraphPageTest, NewTrialScrollsTheTableToItsLastRow) {
    SetPoints({{20, 10, 3, -1}, {100, 40, 4, -1}});
    host.client = {0, 0, 1000, 300};  // a short table
    Paint();
    for (int i = 0; i < 12; ++i) dialogs->trials.push_back(TrialAnswer{5.0 + i, true});
    // Each call takes one answer from the queue and adds one trial.
    for (int i = 0; i < 12; ++i) page->OnTryCurveFit();
    const int lines = page->GetTrialsPane().LineCount();
    // The table has 13 lines besides one for each trial.
    EXPECT_EQ(lines, 12 + 13);
    EXPECT_GT(page->GetTrialsPane().ScrollPos(), 0);
    EXPECT_EQ(host.scrollBars[0]->Position(), page->GetTrialsPane().ScrollPos());
    EXPECT_EQ(host.scrollBars[0]->Maximum(), lines);
    // Scrolling goes to the table through the page.
    page->OnVScroll(ScrollCode::Top, 0, host.scrollBars[0]);
    // The bar's event reaches the table through the page; the pane is not called directly.
    EXPECT_EQ(page->GetTrialsPane().ScrollPos(), 0);
}

TEST_F(GraphPageTest, AShorterTableKeepsItsPositionInsideAndAnotherDocumentStartsAtTheTop) {
    host.client = {0, 0, 1000, 300};
    for (int i = 0; i < 40; ++i)
        Doc().actionGraph.trials.push_back(
            std::make_unique<CurveFitTrial>(CurveFitTrial{5.0 + i, 1, 1, 1}));
    Paint();
    page->OnVScroll(ScrollCode::Bottom, 0, host.scrollBars[0]);
    // The furthest position equals the number of lines: 40 trials and 13 other lines make 53.
    ASSERT_EQ(page->GetTrialsPane().ScrollPos(), 53);
    // Five trials left: the next drawing holds the position at the new last row.
    Doc().ClearActionTrials();
    for (int i = 0; i < 5; ++i)
        Doc().actionGraph.trials.push_back(
            std::make_unique<CurveFitTrial>(CurveFitTrial{5.0 + i, 1, 1, 1}));
    Paint();
    // 5 + 13 = 18. The old position of 53 would lie past the end of the shortened table, so
    // drawing pulls it back, and the bar has to follow.
    EXPECT_EQ(page->GetTrialsPane().ScrollPos(), 18);
    EXPECT_EQ(host.scrollBars[0]->Position(), 18);
    // Returns to the top without a repaint; a position carried over would belong to the previous
    // document's table.
    page->OnDocumentReplaced();
    EXPECT_EQ(page->GetTrialsPane().ScrollPos(), 0);
    EXPECT_EQ(host.scrollBars[0]->Position(), 0);
}

TEST_F(GraphPageTest, ClearingTheTrialsAsksFirst) {
    SetPoints({{20, 10, 3, -1}, {100, 40, 4, -1}});
    MakeTrial(Doc(), FitKind::Action, 20.0);
    Paint();
    dialogs->yes = false;
    ASSERT_TRUE(ForwardPageCommand(*page, cmd::kClearTrials));
    EXPECT_EQ(dialogs->log.back(),
              "yesno:Confirm:Are you sure that you want to clear the Curve Fit Trials?");
    // Answering no must leave both the trials and the fit as they were.
    EXPECT_EQ(Doc().actionGraph.trials.size(), 1U);
    EXPECT_EQ(Doc().actionGraph.fitDone, 1);

    dialogs->yes = true;
    const int before = host.invalidations;
    page->OnClearTrials();
    EXPECT_TRUE(Doc().actionGraph.trials.empty());
    // Has to become null together with the clearing, as the trial it pointed to is gone.
    EXPECT_EQ(Doc().actionGraph.bestTrial, nullptr);
    EXPECT_EQ(Doc().actionGraph.fitDone, 0);
    EXPECT_GT(host.invalidations, before);
    RecordingSurface s;
    page->Draw(s);
    EXPECT_TRUE(LinesWith(s, penRed).empty());
    // Checked after the drawing above, since drawing is what updates the buttons. Fitting stays
    // possible because clearing the trials keeps the two points.
    EXPECT_FALSE(ButtonAt(kGraphButtonIdealCurve).Enabled());
    EXPECT_FALSE(ButtonAt(kGraphButtonClearTrials).Enabled());
    EXPECT_TRUE(ButtonAt(kGraphButtonTryFit).Enabled());
}

TEST_F(GraphPageTest, ShowIdealCurveDrawsOutsideThePaint) {
    SetPoints({{20, 10, 3, -1}, {100, 40, 4, -1}});
    // The ideal curve needs a pane that has been on the screen, so the page is painted once before
    // the command.
    Paint();
    host.outsidePaint.Clear();
    ASSERT_TRUE(ForwardPageCommand(*page, cmd::kShowIdealCurve));
    // The command still counts as handled, it just draws nothing.
    EXPECT_TRUE(host.outsidePaint.Calls().empty());  // no fit yet
    MakeTrial(Doc(), FitKind::Action, 20.0);
    page->OnShowIdealCurve();
    EXPECT_FALSE(LinesWith(host.outsidePaint, penBlueDot).empty());
    // The origin is the negated corner of the plot pane, (20, 31), so the curve lands inside the
    // pane on the page.
    EXPECT_EQ(host.outsidePaint.CallsOf(CallKind::LineTo).front().windowOrg, (Point{-20, -31}));
    // A repaint does not draw it again.
    RecordingSurface s;
    page->Draw(s);
    EXPECT_TRUE(LinesWith(s, penBlueDot).empty());
}

TEST(RestingGraphPage, RestingKindThroughout) {
    FakeViewHost host;
    auto d = std::make_unique<ScriptedGraphDialogs>();
    ScriptedGraphDialogs* dialogs = d.get();
    // Declared after the host, so the page is destroyed first and its host pointer stays valid
    // throughout.
    RestingGraphPage page(&host, std::move(d));
    EXPECT_EQ(page.PageTitle(), "Resting Potential Graph Plotting");
    StorePointRows(host.document, FitKind::Resting,
                   {{20, -50, 2, -1}, {5, -85, 2, -1}, {50, -25, 3, -1}});
    dialogs->trials = {TrialAnswer{0.0001, true}};
    // The rows go back as they were loaded, so the editor changes no value; the check on point 0
    // then shows that the stored points are in rising order.
    dialogs->editResult = LoadPointRows(host.document, FitKind::Resting);
    page.OnEnterEditData();
    EXPECT_EQ(dialogs->log.front(), "edit:resting");
    EXPECT_EQ(host.document.restingGraph.points[0].ko, 5);
    RecordingSurface s;
    page.Draw(s);
    page.OnTryCurveFit();
    EXPECT_DOUBLE_EQ(dialogs->requests.at(0).value, 0.1);
    ASSERT_EQ(host.document.restingGraph.trials.size(), 1U);
    EXPECT_EQ(host.document.restingGraph.fitDone, 1);
    EXPECT_EQ(host.document.restingGraph.curveCount, 151);
    // Both kinds share one document, so a resting trial must not end up in the action list.
    EXPECT_TRUE(host.document.actionGraph.trials.empty());
    EXPECT_NE(TextCall(host.outsidePaint, "Resting Potential Data"), nullptr);
    EXPECT_NE(TextCall(host.outsidePaint, "for Resting Potentials"), nullptr);
    // No script is needed here because yes/no questions are answered yes by default.
    page.OnClearTrials();
    EXPECT_TRUE(host.document.restingGraph.trials.empty());
    EXPECT_EQ(host.document.restingGraph.fitDone, 0);
}

}  // namespace
}  // namespace zorvel
