/*
 * Checks the arithmetic behind the drawn tables without opening a window. Records put into a
 * document go through a cell builder, which returns a flat list of texts with row, colour and x;
 * Rows and RowCells cut that list down for comparison. Row height, visible rows and scroll
 * position then decide where a row is drawn, if at all. TrialCells also writes the best trial back
 * into the document, so a test that looks at that reference has to build the cells first.
 */
#include "drawing/table_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/curve_fit.h"

namespace zorvel {

// Lets gtest print a readable cell when a comparison fails. It is found by argument-dependent
// lookup, which would miss it inside the unnamed namespace below. For a marked cell x is where the
// text starts, for a centred one it is the middle.
void PrintTo(const TableCell& c, std::ostream* os) {
    *os << "{row " << c.row << " '" << c.text << "' " << (c.red ? "red" : "black") << ' '
        << (c.marked ? "marked" : "centred") << " x " << c.x << '}';
}

namespace {

// The results table of an 800 x 600 experiment page: (560, 180)-(784, 600), both edges in.
constexpr int kWidth = 225;
constexpr int kHeight = 421;
constexpr int kCharWidth = 5;
constexpr int kCharHeight = 15;

class TableTest : public ::testing::Test {
protected:
    TableTest() : m_doc(DefaultPreferences()) {}

    void AddRestingResults(int n) {
        for (int i = 0; i < n; ++i) {
            auto r = std::make_unique<RestingResult>();
            r->ko = 2.5 * (i + 1);
            r->vm = -90.0 + i;
            // 1.25 is exact in binary, so rounding to one place meets a true tie and goes to the
            // even digit, 1.2.
            r->sem = 1.25;
            r->n = 5 - (i % 2);
            m_doc.resting.results.push_back(std::move(r));
        }
    }

    // Appends one trial and hands its ownership to the list. The order of calls matters, since it
    // decides both the row of a trial and which of two equal ones is best.
    void AddTrial(RecordList<CurveFitTrial>& list, double p, double avSumSq, double avSem,
                  double s = 0.5) {
        auto t = std::make_unique<CurveFitTrial>();
        t->p = p;
        t->avSumSq = avSumSq;
        t->avSumSqSem = avSem;
        t->s = s;
        list.push_back(std::move(t));
    }

    Document m_doc;
};

std::set<int> Rows(const std::vector<TableCell>& cells) {
    std::set<int> rows;
    for (const auto& c : cells) {
        rows.insert(c.row);
    }
    return rows;
}

// Keeps the builder's order, so index 0 is the first column. A row without cells gives an empty
// list, which must not be indexed.
std::vector<TableCell> RowCells(const std::vector<TableCell>& cells, int row) {
    std::vector<TableCell> out;
    for (const auto& c : cells) {
        if (c.row == row) {
            out.push_back(c);
        }
    }
    return out;
}

TEST_F(TableTest, WithoutResultsOnlyTheSolutionsAreShown) {
    EXPECT_EQ(Rows(RestingResultCells(m_doc, kWidth, kCharWidth)),
              (std::set<int>{0, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Rows(ActionResultCells(m_doc, kWidth, kCharWidth)),
              (std::set<int>{0, 2, 3, 4, 5, 6, 7, 8}));
    // The count allows for more than the rows shown now. With n results the last row is number 10
    // + n, so the count is the number of that row and not one more.
    EXPECT_EQ(TableLineCount(TableKind::RestingResults, 0), 10);
    EXPECT_EQ(TableLineCount(TableKind::ActionResults, 0), 11);
    EXPECT_EQ(TableLineCount(TableKind::Trials, 0), 13);
}

TEST_F(TableTest, RestingRowsTextsColoursAndPlacement) {
    m_doc.resting.ko = 2.5;
    m_doc.resting.nao = 153.0;
    AddRestingResults(2);
    const auto cells = RestingResultCells(m_doc, kWidth, kCharWidth);
    EXPECT_EQ(Rows(cells), (std::set<int>{0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12}));
    // Marked texts start half their width, less one character, left of the centre:
    // "[K]\200i = 150.0" has 13 bytes, so 112 - (12 x 5) / 2 = 82.
    const std::vector<TableCell> expected = {
        {0, "Cell Membrane Potentials", true, false, 112},
        {2, "Internal Cations", true, false, 112},
        {3, "[K]\200i = 150.0", false, true, 82},
        {4, "[Na]\200i = 15.0", false, true, 82},
        {5, "External Cations", true, false, 112},
        {6, "[K]\200o = 2.5", false, true, 87},
        {7, "[Na]\200o = 153.0", false, true, 80},
        {9, "Average Resting Potentials", true, false, 112},
        {10, "[K]\200o", true, true, 18},
        {10, "Vav(mv)", true, false, 84},
        {10, "SEM", true, false, 140},
        {10, "n", true, false, 196},
        {11, "2.5", false, false, 28},
        {11, "-90.0", false, false, 84},
        {11, "1.2", false, false, 140},  // 1.25 to one place, as printf rounds it
        {11, "5", false, false, 196},
        {12, "5.0", false, false, 28},
        {12, "-89.0", false, false, 84},
        {12, "1.2", false, false, 140},
        {12, "4", false, false, 196},
    };
    // Comparing whole lists also fixes the order of the cells. The four columns are 225 / 4 = 56
    // wide, with centres at 28, 84, 140 and 196; the marked head over the first has 5 bytes and so
    // starts at 28 - (4 x 5) / 2 = 18. Halves are cut off: 14 bytes give 65 / 2 = 32 and x 80.
    EXPECT_EQ(cells, expected);
}

TEST_F(TableTest, ActionRowsAddCholineAndStartOneRowLower) {
    m_doc.action.ko = 5.0;
    m_doc.action.cholo = 75.0;
    m_doc.action.nao = 75.0;
    auto r = std::make_unique<ActionResult>();
    r->nao = 75.0;
    r->vap = 31.44;
    r->sem = 0.96;
    r->n = 3;
    m_doc.action.results.push_back(std::move(r));
    const auto cells = ActionResultCells(m_doc, kWidth, kCharWidth);
    EXPECT_EQ(RowCells(cells, 7),
              (std::vector<TableCell>{{7, "[chol]\200o = 75.0", false, true, 112 - (14 * 5) / 2}}));
    EXPECT_EQ(RowCells(cells, 8)[0].text, "[Na]\200o = 75.0");
    EXPECT_EQ(RowCells(cells, 10)[0].text, "Average Action Potentials");
    EXPECT_EQ(RowCells(cells, 11)[0].text, "[Na]\200o");
    const auto result = RowCells(cells, 12);
    ASSERT_EQ(result.size(), 4U);
    EXPECT_EQ(result[0].text, "75.0");
    EXPECT_EQ(result[1].text, "31.4");
    EXPECT_EQ(result[2].text, "1.0");
    EXPECT_EQ(result[3].text, "3");
    EXPECT_EQ(Rows(cells).count(9), 0U);
}

TEST(TableRows, RowHeightVisibleRowsAndTheRowsShown) {
    EXPECT_EQ(TableRowHeight(15), 18);
    EXPECT_EQ(TableRowHeight(13), 15);  // 15.6 truncated
    // 23 whole rows fit into 421 pixels and one is held back, which leaves 22.
    EXPECT_EQ(TableVisibleRows(kHeight, 18), 22);
    EXPECT_EQ(TableRowTop(0, 0, 18, 22), 0);
    // The range takes in both ends: with 22 visible, rows 0 to 22 are drawn, the last at 22 x 18 =
    // 396.
    EXPECT_EQ(TableRowTop(22, 0, 18, 22), 396);
    EXPECT_EQ(TableRowTop(23, 0, 18, 22), std::nullopt);
    EXPECT_EQ(TableRowTop(2, 3, 18, 22), std::nullopt);
    EXPECT_EQ(TableRowTop(3, 3, 18, 22), 0);
    // A pane with room for the title only (visible 0) shows the row at the scroll position.
    EXPECT_EQ(TableVisibleRows(20, 18), 0);
    EXPECT_EQ(TableRowTop(4, 4, 18, 0), 0);
    EXPECT_EQ(TableRowTop(5, 4, 18, 0), std::nullopt);
    // Lower than one row: nothing at all, and no division by a zero row height.
    EXPECT_EQ(TableVisibleRows(10, 18), -1);
    EXPECT_EQ(TableRowTop(0, 0, 18, -1), std::nullopt);
    EXPECT_EQ(TableRowHeight(0), 1);
}

TEST_F(TableTest, NewResultInAFullTableLandsOnTheBottomRow) {
    AddRestingResults(15);
    const int lines = TableLineCount(TableKind::RestingResults, m_doc.resting.results.size());
    ASSERT_EQ(lines, 25);
    const int rowH = TableRowHeight(kCharHeight);
    const int visible = TableVisibleRows(kHeight, rowH);
    // 25 lines less 22 visible ones leave 3, the smallest position that shows the last row. With
    // -1 visible the same sum would be 26, so the last check expects it cut back to 25.
    const int pos = ScrollToEndPosition(lines, 0, visible);
    EXPECT_EQ(pos, 3);
    // The newest result (row 11 + 14 = 25) is on the bottom visible row, the one above it too.
    EXPECT_EQ(TableRowTop(25, pos, rowH, visible), rowH * visible);
    EXPECT_EQ(TableRowTop(24, pos, rowH, visible), rowH * (visible - 1));
    EXPECT_EQ(TableRowTop(2, pos, rowH, visible), std::nullopt);
    // Already in view: the position stays; a short table never scrolls.
    EXPECT_EQ(ScrollToEndPosition(lines, 5, visible), 5);
    EXPECT_EQ(ScrollToEndPosition(10, 0, visible), 0);
    // Too low for a row: the position stays within the scroll range.
    EXPECT_EQ(ScrollToEndPosition(lines, 0, -1), lines);
}

TEST(TableScrolling, EventsMoveAndClampThePosition) {
    struct Case {
        ScrollCode code;
        int thumb;
        int old;
        int expected;
    };
    // The range is 0 to 20, a line moves by 1 and a page by 10; a step that would leave the range
    // stops at its end, as 7 - 10 does at 0. The thumb value counts only for the two thumb codes,
    // so the 3 given with EndScroll leaves 9 as it is.
    const Case cases[] = {
        {ScrollCode::LineUp, 0, 5, 4},       {ScrollCode::LineUp, 0, 0, 0},
        {ScrollCode::LineDown, 0, 5, 6},     {ScrollCode::LineDown, 0, 20, 20},
        {ScrollCode::PageUp, 0, 15, 5},      {ScrollCode::PageUp, 0, 7, 0},
        {ScrollCode::PageDown, 0, 5, 15},    {ScrollCode::PageDown, 0, 15, 20},
        {ScrollCode::ThumbTrack, 12, 5, 12}, {ScrollCode::ThumbPosition, 99, 5, 20},
        {ScrollCode::Top, 0, 9, 0},          {ScrollCode::Bottom, 0, 9, 20},
        {ScrollCode::EndScroll, 3, 9, 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScrollPosition(c.code, c.thumb, c.old, 20), c.expected)
            << static_cast<int>(c.code) << " from " << c.old;
    }
}

TEST_F(TableTest, TrialsRowsAndTheLastRowCanReachTheTop) {
    // The last number is the square root of avSumSq: 4.25 gives 2.0615528 and, below, 1.5 gives
    // 1.2247449.
    AddTrial(m_doc.restingGraph.trials, 0.1, 4.25, 8.5, 2.0615528);
    AddTrial(m_doc.restingGraph.trials, 0.05, 1.5, 3.0, 1.2247449);
    const auto cells = TrialCells(m_doc.restingGraph.trials, m_doc.restingGraph.bestTrial, false,
                                  kRestingTrialsNote, 200, kCharWidth);
    const int n = 2;
    // Trial i stands on row 3 + i. The rows counted from n hold the best trial's three blocks,
    // with blanks at n + 3, n + 7 and n + 10.
    EXPECT_EQ(Rows(cells), (std::set<int>{0, 1, 2, 3, 4, n + 4, n + 5, n + 6, n + 8, n + 9, n + 11,
                                          n + 12, n + 13}));
    // Two columns in 200 pixels are centred on 50 and 150. This head takes two bytes off its
    // length, where the other marked texts take off one: 50 - 45 / 2 = 28.
    const std::vector<TableCell> head = {
        {2, "P\200N\200a / P\200K", true, true, 50 - ((11 - 2) * 5) / 2},
        {2, "Av Sum Sqrs", true, false, 150}};
    EXPECT_EQ(RowCells(cells, 2), head);
    EXPECT_EQ(RowCells(cells, 1)[0].text, "Not Corrected for SEMs");
    EXPECT_EQ(RowCells(cells, 3), (std::vector<TableCell>{{3, "0.1000", false, false, 50},
                                                          {3, "4.250", false, false, 150}}));
    EXPECT_EQ(RowCells(cells, n + 5)[0].text, "= 0.0500");
    EXPECT_EQ(RowCells(cells, n + 6)[0].text, "for Resting Potentials");
    EXPECT_EQ(RowCells(cells, n + 9)[0].text, "= 1.5000");
    EXPECT_EQ(RowCells(cells, n + 12)[0],
              (TableCell{n + 12, "of Estimate, S\200y", true, true, 100 - (15 * 5) / 2}));
    EXPECT_EQ(RowCells(cells, n + 13)[0].text, "= 1.22474");
    EXPECT_EQ(m_doc.restingGraph.bestTrial, m_doc.restingGraph.trials[1].get());

    const int lines = TableLineCount(TableKind::Trials, m_doc.restingGraph.trials.size());
    EXPECT_EQ(lines, n + 13);
    // Bottom goes to the line count itself, 15, and not to the last full page, so row 15 ends up
    // at the top even with 3 rows visible.
    const int bottom = ScrollPosition(ScrollCode::Bottom, 0, 0, lines);
    EXPECT_EQ(TableRowTop(n + 13, bottom, 18, 3), 0);
}

TEST_F(TableTest, WithoutTrialsNoBestRowsAndTheReferenceStaysNone) {
    const auto cells = TrialCells(m_doc.actionGraph.trials, m_doc.actionGraph.bestTrial, true,
                                  kActionTrialsNote, 200, kCharWidth);
    EXPECT_EQ(Rows(cells), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(RowCells(cells, 1)[0].text, "* Corrected for SEMs *");
    // Building the cells of an empty list leaves the reference null, so readers of it have to
    // expect null.
    EXPECT_EQ(m_doc.actionGraph.bestTrial, nullptr);
}

TEST_F(TableTest, BestTrialRules) {
    auto& trials = m_doc.actionGraph.trials;
    EXPECT_EQ(BestTrialIndex(trials, false), -1);
    AddTrial(trials, 10.0, 5.0, 1.0);
    AddTrial(trials, 20.0, 2.0, 9.0);
    AddTrial(trials, 30.0, 2.0, 1.0);  // ties the plain best and the corrected best
    AddTrial(trials, 40.0, std::nan(""), std::nan(""));
    EXPECT_EQ(BestTrialIndex(trials, false), 1);  // earliest of equal minima
    // The corrected figures are 1, 9 and 1, so indexes 0 and 2 tie and the earlier one wins.
    EXPECT_EQ(BestTrialIndex(trials, true), 0);   // the switch alone changes the best
    // Switching the choice changes row 1, the second column and the best on the next draw.
    const auto plain =
        TrialCells(trials, m_doc.actionGraph.bestTrial, false, kActionTrialsNote, 200, kCharWidth);
    EXPECT_EQ(m_doc.actionGraph.bestTrial, trials[1].get());
    const auto corrected =
        TrialCells(trials, m_doc.actionGraph.bestTrial, true, kActionTrialsNote, 200, kCharWidth);
    EXPECT_EQ(m_doc.actionGraph.bestTrial, trials[0].get());
    EXPECT_EQ(RowCells(plain, 4)[1].text, "2.000");
    EXPECT_EQ(RowCells(corrected, 4)[1].text, "9.000");

    // No value below 1e20 (or only NaNs): the first trial.
    RecordList<CurveFitTrial> huge;
    AddTrial(huge, 1.0, 1e20, 1e20);
    AddTrial(huge, 2.0, std::nan(""), 1e21);
    EXPECT_EQ(BestTrialIndex(huge, false), 0);
    EXPECT_EQ(BestTrialIndex(huge, true), 0);
}

}  // namespace
}  // namespace zorvel
