#include "drawing/report_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace zorvel::report {
namespace {

TEST(ReportScreenLayout, ProportionsOfTheClientArea) {
    // 18-point title on a 96 dpi screen: 24 pixels high.
    const ScreenLayout l = ComputeScreenLayout(1000, 500, 24);
    EXPECT_EQ(l.titleTop, 4);
    EXPECT_EQ(l.titleBottom, 31);
    EXPECT_EQ(l.area, (Rect{50, 31, 934, 420}));
    EXPECT_EQ(l.menuButton, (Rect{250, 440, 450, 480}));
    EXPECT_EQ(l.returnButton, (Rect{550, 440, 750, 480}));
    // The scroll bar covers the frame's right edge, inside the 5 % margin.
    EXPECT_EQ(l.scrollBar, (Rect{933, 31, 949, 420}));

    const ScreenLayout odd = ComputeScreenLayout(1366, 701, 29);
    EXPECT_EQ(odd.titleTop, 5);
    EXPECT_EQ(odd.titleBottom, 37);
    EXPECT_EQ(odd.area, (Rect{68, 37, 1297 - 16, 588}));
    EXPECT_EQ(odd.menuButton, (Rect{341, 616, 341 + 273, 616 + 56}));
}

TEST(ReportPrintArea, FivePercentMarginsTruncated) {
    struct Case {
        int w, h;
        Rect area;
    };
    const Case cases[] = {
        {1000, 500, {50, 25, 950, 475}},
        {4760, 6814, {238, 340, 4522, 6473}},
        {7016, 4960, {350, 248, 6665, 4712}},
        {19, 19, {0, 0, 18, 18}},
    };
    for (const Case& c : cases) EXPECT_EQ(PrintArea(c.w, c.h), c.area) << c.w << "x" << c.h;
}

TEST(ReportLineAdvance, OnePointThreeLineHeightsRounded) {
    const std::pair<int, int> cases[] = {{13, 17},  {18, 23}, {16, 21}, {19, 25},
                                         {83, 108}, {5, 7},   {0, 0}};
    for (const auto& [h, advance] : cases) EXPECT_EQ(LineAdvance(h), advance) << h;
}

TEST(ReportRowPlacement, TextCentredTablesRightOfCentreByHalfTheMargin) {
    const Rect area{50, 31, 934, 420};
    EXPECT_EQ(TextLineLeft(area, 96), 444);
    EXPECT_EQ(TextLineLeft(area, 97), 443);  // the odd pixel is dropped
    // Eight columns of 42: 50 + 467 - 168.
    const int left = TableRowLeft(area, 8, 42);
    EXPECT_EQ(left, 349);
    const int rowCentre = left + 8 * 42 / 2;
    EXPECT_EQ(rowCentre - (area.left + area.right) / 2, area.left / 2);
    EXPECT_EQ(TableRowLeft(area, 9, 41), 50 + 467 - 184);
}

TEST(ReportScrolling, EachEventMovesByWholeLinesWithinTheReport) {
    struct Case {
        ScrollCode code;
        int thumb, from, lines, to;
    };
    const Case cases[] = {
        {ScrollCode::LineDown, 0, 0, 12, 1},
        {ScrollCode::LineUp, 0, 5, 12, 4},
        {ScrollCode::LineUp, 0, 0, 12, 0},
        {ScrollCode::LineDown, 0, 12, 12, 12},
        {ScrollCode::PageDown, 0, 1, 12, 11},
        {ScrollCode::PageDown, 0, 3, 12, 12},
        {ScrollCode::PageUp, 0, 11, 12, 1},
        {ScrollCode::PageUp, 0, 7, 12, 0},
        {ScrollCode::ThumbTrack, 6, 0, 12, 6},
        {ScrollCode::ThumbPosition, 9, 2, 12, 9},
        {ScrollCode::ThumbTrack, 40, 2, 12, 12},
        {ScrollCode::ThumbTrack, -3, 2, 12, 0},
        {ScrollCode::Top, 0, 8, 12, 0},
        {ScrollCode::Bottom, 0, 2, 12, 12},
        {ScrollCode::EndScroll, 0, 4, 12, 4},
        {ScrollCode::LineDown, 0, 0, 0, 0},
        // A position past a report that got shorter comes back inside it.
        {ScrollCode::EndScroll, 0, 20, 12, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScrollTarget(c.code, c.thumb, c.from, c.lines), c.to)
            << static_cast<int>(c.code) << " from " << c.from;
    }
}

TEST(ReportWrappedRuns, StopWhereTheMarkedTextDrawingStops) {
    // 13-pixel lines step 16 (+6 after a paragraph's end); a line is left out once the next
    // one would pass the bottom, and the first line is always taken.
    const std::vector<std::int16_t> ends = {0, 0, 1, 0, 1};
    struct Case {
        int top, bottom, first, end;
    };
    const Case cases[] = {
        {0, 1000, 0, 5},  // all fit
        {0, 45, 0, 3},    // after line 1: 32 + 13 = 45 fits; after line 2: 54 + 13 passes
        {0, 44, 0, 2},    {0, 5, 0, 1},  // too small still takes one
        {100, 170, 2, 5}, {0, 5, 4, 5}, {0, 100, 5, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WrappedLinesEnd(ends, 13, c.top, c.bottom, c.first), c.end)
            << c.top << ".." << c.bottom << " from " << c.first;
    }
}

LineBox Text(int h = 13) {
    return {LineKind::Text, h, {}};
}
LineBox Row() {
    return {LineKind::TableRow, 13, {}};
}
LineBox Para(std::vector<std::int16_t> ends) {
    return {LineKind::Paragraph, 13, std::move(ends)};
}

struct P {
    std::size_t line;
    int page, y, first, end;
};
std::vector<P> Flat(const ReportPlan& plan) {
    std::vector<P> out;
    for (const Placement& p : plan.placements)
        out.push_back({p.line, p.page, p.y, p.firstWrapped, p.endWrapped});
    return out;
}
bool operator==(const P& a, const P& b) {
    return a.line == b.line && a.page == b.page && a.y == b.y && a.first == b.first &&
           a.end == b.end;
}
void PrintTo(const P& p, std::ostream* os) {
    *os << "{line " << p.line << " page " << p.page << " y " << p.y << " [" << p.first << ","
        << p.end << ")}";
}

TEST(ReportPlanScreen, LinesFromTheScrollPositionUntilTheAreaIsFull) {
    const std::vector<LineBox> lines = {Text(18), Text(), Row(), Row(), Text(), Para({0, 1})};
    const Rect area{0, 100, 500, 200};
    // Unscrolled: 100, 123 (18-pixel first line), 140, 157, 174; the paragraph at 191 would
    // pass the bottom (191 + 13 > 200) and is left out.
    EXPECT_EQ(Flat(PlanReport(lines, area, 0, false)), (std::vector<P>{{0, 0, 100, 0, 0},
                                                                       {1, 0, 123, 0, 0},
                                                                       {2, 0, 140, 0, 0},
                                                                       {3, 0, 157, 0, 0},
                                                                       {4, 0, 174, 0, 0}}));
    // Scrolled by two: the third line at the top, then the paragraph, cut after one line
    // (100 + 51 = 151; 151 + 16 = 167 and 167 + 13 passes 175).
    const Rect shorter{0, 100, 500, 175};
    EXPECT_EQ(Flat(PlanReport(lines, shorter, 2, false)),
              (std::vector<P>{
                  {2, 0, 100, 0, 0}, {3, 0, 117, 0, 0}, {4, 0, 134, 0, 0}, {5, 0, 151, 0, 1}}));
    // At the end (position = number of lines) only the paragraph shows, at the area's top.
    for (const int position : {5, 6}) {
        EXPECT_EQ(Flat(PlanReport(lines, area, position, false)),
                  (std::vector<P>{{5, 0, 100, 0, 2}}))
            << position;
    }
    EXPECT_EQ(PlanReport(lines, area, 0, false).pages, 1);
}

TEST(ReportPlanScreen, TheLastLineShownFitsEntirely) {
    std::vector<LineBox> lines(30, Text());
    const Rect area{0, 31, 900, 420};
    const ReportPlan plan = PlanReport(lines, area, 0, false);
    ASSERT_FALSE(plan.placements.empty());
    const Placement& last = plan.placements.back();
    EXPECT_LE(last.y + 13, area.bottom);
    EXPECT_GT(last.y + LineAdvance(13) + 13, area.bottom);
    EXPECT_EQ(plan.placements.size(), 23u);  // 31 + 22 * 17 = 405, 405 + 13 = 418
}

TEST(ReportPlanScreen, AnEmptyParagraphStillTakesItsLineStep) {
    // Nothing to wrap, yet the lines after it start one step lower, on the screen and printed.
    const std::vector<LineBox> lines = {Text(), Para({}), Text()};
    for (const bool printing : {false, true}) {
        EXPECT_EQ(Flat(PlanReport(lines, Rect{0, 10, 100, 200}, 0, printing)),
                  (std::vector<P>{{0, 0, 10, 0, 0}, {1, 0, 27, 0, 0}, {2, 0, 44, 0, 0}}))
            << printing;
    }
    // On a full screen it is left out with everything after it.
    EXPECT_EQ(Flat(PlanReport(lines, Rect{0, 10, 100, 35}, 0, false)),
              (std::vector<P>{{0, 0, 10, 0, 0}}));
}

TEST(ReportPlanPrinter, LinesThatDoNotFitStartTheNextPage) {
    const std::vector<LineBox> lines = {Text(18), Text(), Row(), Row(), Text(), Text(), Text()};
    const Rect area{10, 20, 500, 90};
    // 20, 43, 60 fit (60 + 13 = 73); 77 + 13 = 90 fits too; 94 does not.
    const ReportPlan plan = PlanReport(lines, area, 3, true);  // the position is the screen's
    EXPECT_EQ(Flat(plan), (std::vector<P>{{0, 0, 20, 0, 0},
                                          {1, 0, 43, 0, 0},
                                          {2, 0, 60, 0, 0},
                                          {3, 0, 77, 0, 0},
                                          {4, 1, 20, 0, 0},
                                          {5, 1, 37, 0, 0},
                                          {6, 1, 54, 0, 0}}));
    EXPECT_EQ(plan.pages, 2);
}

TEST(ReportPlanPrinter, AParagraphCutByThePageEndGoesOnAtTheNextPagesTop) {
    // Seven wrapped lines of 13 step 16 (22 after the first paragraph's end at line 2).
    const std::vector<LineBox> lines = {Text(), Text(), Para({0, 0, 1, 0, 0, 0, 1})};
    const Rect area{0, 0, 400, 80};
    // The paragraph starts at 34: wrapped lines at 34, 50 and 66 (66 + 13 = 79 fits), then
    // 66 + 22 = 88 passes the bottom: [0, 3). The next page takes the rest, [3, 7), from 0.
    const ReportPlan plan = PlanReport(lines, area, 0, true);
    EXPECT_EQ(
        Flat(plan),
        (std::vector<P>{{0, 0, 0, 0, 0}, {1, 0, 17, 0, 0}, {2, 0, 34, 0, 3}, {2, 1, 0, 3, 7}}));
    EXPECT_EQ(plan.pages, 2);

    // A tiny page takes one wrapped line per page and never loops.
    const ReportPlan tiny = PlanReport({Para({0, 0, 1})}, Rect{0, 0, 100, 10}, 0, true);
    EXPECT_EQ(Flat(tiny), (std::vector<P>{{0, 0, 0, 0, 1}, {0, 1, 0, 1, 2}, {0, 2, 0, 2, 3}}));
    EXPECT_EQ(tiny.pages, 3);
}

TEST(ReportPlanPrinter, AParagraphEndingExactlyAtThePageEndLeavesNoBlankPage) {
    // Two wrapped lines: after the second, y + h passes the bottom, but nothing is left.
    const ReportPlan plan = PlanReport({Para({0, 1})}, Rect{0, 0, 100, 40}, 0, true);
    EXPECT_EQ(Flat(plan), (std::vector<P>{{0, 0, 0, 0, 2}}));
    EXPECT_EQ(plan.pages, 1);
}

TEST(ReportPlanPrinter, ALineTallerThanThePageIsNotPrecededByABlankPage) {
    const ReportPlan plan = PlanReport({Text(50), Text(50)}, Rect{0, 0, 100, 30}, 0, true);
    EXPECT_EQ(Flat(plan), (std::vector<P>{{0, 0, 0, 0, 0}, {1, 1, 0, 0, 0}}));
    EXPECT_EQ(plan.pages, 2);
    EXPECT_EQ(PlanReport({}, Rect{0, 0, 100, 30}, 0, true).pages, 1);
}

}  // namespace
}  // namespace zorvel::report
