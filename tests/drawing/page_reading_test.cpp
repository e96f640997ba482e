// What screen readers are told: tables read from the drawn cells, the cell field, the plots and
// the bilayer in words, and the throttle that keeps announcements rare.
#include "drawing/page_reading.h"

#include <gtest/gtest.h>

#include "core/document.h"
#include "core/preferences.h"

namespace zorvel {
namespace {

// Appends to the list as it stands, so the rows of a table follow the order of the calls.
void AddResult(Document& doc, double ko, double vm, double sem, int n) {
    auto r = std::make_unique<RestingResult>();
    r->ko = ko;
    r->vm = vm;
    r->sem = sem;
    r->n = n;
    doc.resting.results.push_back(std::move(r));
}

// Sets the second and third fields to the same value, so these tests cannot tell which of the two
// a reader shows.
void AddTrial(RecordList<CurveFitTrial>& list, double p, double avSumSq) {
    list.push_back(std::make_unique<CurveFitTrial>(CurveFitTrial{p, avSumSq, avSumSq, 0.25}));
}

TEST(ReadTableCells, ResultsTableGivesHeadsRowsAndTheSolutionLinesWithoutMarks) {
    Document doc(DefaultPreferences());
    // This is the current solution and feeds the "[K]o = 5.0" line above the table; the rows carry
    // their own concentrations.
    doc.resting.ko = 5.0;
    AddResult(doc, 2.5, -90.0, 1.25, 5);
    AddResult(doc, 5.0, -82.2, 0.4, 4);
    AddResult(doc, 20.0, -51.0, 0.75, 5);
    const std::vector<TableCell> cells = RestingResultCells(doc, 225, 5);
    const ReadableTable table = ReadTableCells(cells);

    // The header is drawn with a subscript, but a reader gets plain "[K]o" with the mark byte
    // removed.
    EXPECT_EQ(table.heads, (std::vector<std::string>{"[K]o", "Vav(mv)", "SEM", "n"}));
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[1], (std::vector<std::string>{"5.0", "-82.2", "0.4", "4"}));
    EXPECT_EQ(table.above, (std::vector<std::string>{
                               "Cell Membrane Potentials", "Internal Cations", "[K]i = 150.0",
                               "[Na]i = 15.0", "External Cations", "[K]o = 5.0", "[Na]o = 155.0",
                               "Average Resting Potentials"}));
    EXPECT_TRUE(table.below.empty());
    // Every text a reader gets is one the table draws, marks removed.
    for (const auto& row : table.rows) {
        for (const std::string& text : row) {
            // Looks for the same string among the drawn cells, so a value formatted a second time
            // with other decimals would fail here.
            EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [&](const TableCell& c) {
                return c.text == text;
            })) << text;
        }
    }
}

TEST(ReadTableCells, EmptyTableHasNoGridAndTrialsKeepTheBestLinesBelow) {
    Document doc(DefaultPreferences());
    const ReadableTable empty = ReadTableCells(RestingResultCells(doc, 225, 5));
    EXPECT_TRUE(empty.heads.empty());
    EXPECT_TRUE(empty.rows.empty());
    // One line fewer than the eight above the filled table in the previous test.
    EXPECT_EQ(empty.above.size(), 7u);

    AddTrial(doc.restingGraph.trials, 0.02, 3.5);
    AddTrial(doc.restingGraph.trials, 0.01, 1.25);
    const ReadableTable trials = ReadTableCells(TrialCells(
        doc.restingGraph.trials, doc.restingGraph.bestTrial, false, kRestingTrialsNote, 225, 5));
    EXPECT_EQ(trials.heads, (std::vector<std::string>{"PNa / PK", "Av Sum Sqrs"}));
    ASSERT_EQ(trials.rows.size(), 2u);
    EXPECT_EQ(trials.rows[1], (std::vector<std::string>{"0.0100", "1.250"}));
    // The lower average wins: 1.25 at 0.01 beats 3.5 at 0.02, so the best value is 0.0100.
    EXPECT_EQ(trials.below.front(), "Best Value of PNa / PK");
    EXPECT_EQ(trials.below.at(1), "= 0.0100");
}

TEST(TableClipboardText, OneLinePerDrawnRowWithTabsAndBlankGaps) {
    Document doc(DefaultPreferences());
    // Only the result row is given 5.0; the solution line in the expected text shows 0.5, the
    // value the document starts with.
    AddResult(doc, 5.0, -82.2, 0.4, 4);
    // Tabs part the cells of one drawn row, an empty line stands for a vertical gap, and the last
    // row ends with a line feed too.
    const std::string text = TableClipboardText(RestingResultCells(doc, 225, 5));
    EXPECT_EQ(text,
              "Cell Membrane Potentials\n\nInternal Cations\n[K]i = 150.0\n[Na]i = 15.0\n"
              "External Cations\n[K]o = 0.5\n[Na]o = 155.0\n\nAverage Resting Potentials\n"
              "[K]o\tVav(mv)\tSEM\tn\n5.0\t-82.2\t0.4\t4\n");
}

// A 361 x 421 pane with its floor at 395, as on an 800 x 600 window.
class CellFieldTest : public ::testing::Test {
protected:
    CellFieldTest() { LayOutCells(cells, 361, 395); }
    // Reads the cells and the electrode as they are at the call, so a test changes the fields and
    // calls again to see the effect.
    std::string Describe(bool active = true, bool action = false) {
        return DescribeCellField(cells, electrode, {361, 421}, 395, active, action);
    }
    CellGroup cells;
    ElectrodeState electrode;
};

TEST_F(CellFieldTest, SaysWhereTheElectrodeIsAndWhatTheCellsShowed) {
    // Without an active experiment the electrode is left out, wherever it stands.
    EXPECT_EQ(Describe(false), "No experiment in progress; 0 of 5 cells measured");
    // The start of a group: straight above the first cell, half way down.
    EXPECT_EQ(Describe(),
              "Electrode above cell 1, 50 % of the way down, stopped; 0 of 5 cells "
              "measured");
    // Half way across is the third of five cells.
    electrode.horizontal = 0.5f;
    electrode.vertical = 0.4f;
    electrode.motion = ElectrodeMotion::Down;
    // Cells are indexed from 0 but spoken from 1, so this is "cell 2". Its -80.14 is told as
    // -80.1.
    cells[1].SetState(CellState::Pierced);
    cells[1].Values().vm = -80.14;
    cells[4].SetState(CellState::Damaged);
    // The electrode's place and the cell reported on are separate: it hangs above cell 3 while the
    // text still gives the reading of cell 2. Pierced and damaged cells both count as measured,
    // hence 2 of 5.
    electrode.currentCell = 1;
    EXPECT_EQ(Describe(),
              "Electrode above cell 3, 40 % of the way down, moving down; cell 2 "
              "pierced, Vm -80.1 mV; 2 of 5 cells measured");
    // Once inside, the cell is named from currentCell and no longer from the horizontal position,
    // which is still 0.5. A damaged cell gives no Vm.
    electrode.insideNow = true;
    electrode.currentCell = 4;
    EXPECT_EQ(Describe(),
              "Electrode in cell 5, 40 % of the way down, moving down; cell 5 "
              "damaged, pierced near edge; 2 of 5 cells measured");
    // A broken electrode loses its place and depth in the text, even though insideNow is still
    // set.
    electrode.broken = true;
    electrode.motion = ElectrodeMotion::None;
    EXPECT_EQ(Describe(),
              "Electrode broken, stopped; cell 5 damaged, pierced near edge; 2 of 5 "
              "cells measured");
}

TEST_F(CellFieldTest, ActionCellsAddTheirPeakAndSmallStepsKeepTheText) {
    cells[0].SetState(CellState::Pierced);
    cells[0].Values().vm = -85.0;
    cells[0].Values().vpeak = 41.26;
    cells[0].SetActionPotentialRecorded(true);
    electrode.currentCell = 0;
    EXPECT_NE(Describe(true, true).find("cell 1 pierced, Vm -85.0 mV, Vap 41.3 mV"),
              std::string::npos);
    // The peak stays recorded in the cell, but it is told only when the action experiment is asked
    // for.
    EXPECT_EQ(Describe(true, false).find("Vap"), std::string::npos);
    // One tick's step at speed 9 does not change what is said; ten per cent of the depth does.
    const std::string before = Describe();
    electrode.vertical += 9 * kVerticalStep;
    EXPECT_EQ(Describe(), before);
    electrode.vertical += 0.1f;
    EXPECT_NE(Describe(), before);
}

TEST(DescribeDataPlot, PointsAndTheLatestAndBestTrials) {
    Document doc(DefaultPreferences());
    EXPECT_EQ(DescribeDataPlot(doc, FitKind::Resting), "No points; no curve-fitting trials");
    doc.restingGraph.points[0] = RestingPoint{5.0, -84.2, 1.0, 0, 0, 0, 0, 0};
    doc.restingGraph.points[1] = RestingPoint{20.0, -55.1, 0.5, 0, 0, 0, 0, 0};
    // The points were written straight into the array, so the count has to be set by hand for them
    // to be described.
    doc.restingGraph.pointCount = 2;
    AddTrial(doc.restingGraph.trials, 0.01, 1.25);
    // Added last, so it is the latest trial, while the earlier one with the smaller average
    // remains the best.
    AddTrial(doc.restingGraph.trials, 0.05, 7.5);
    EXPECT_EQ(DescribeDataPlot(doc, FitKind::Resting),
              "2 points: [K]o 5.0 mM, -84.2 mV, SEM 1.0; [K]o 20.0 mM, -55.1 mV, SEM 0.5; "
              "2 trials, latest P(Na)/P(K) 0.0500, Av Sum Sqrs 7.500, best P(Na)/P(K) 0.0100, "
              "Av Sum Sqrs 1.250");
    doc.actionGraph.points[0] = ActionPoint{150.0, 41.3, 1.2, 0, 0, 0, 0, 0, 0};
    doc.actionGraph.pointCount = 1;
    // The trials added above belong to the resting graph and must not appear here.
    EXPECT_EQ(DescribeDataPlot(doc, FitKind::Action),
              "1 point: [Na]o 150.0 mM, 41.3 mV, SEM 1.2; no curve-fitting trials");
}

TEST(DescribeBilayer, OpenChannelsAndThePotential) {
    // With the flag false the potential passed in is ignored, so 0.0 is not mistaken for a
    // reading. The singular is used for exactly 1, not for 0.
    EXPECT_EQ(DescribeBilayer(0, 0, false, 0.0),
              "0 K+ channels and 0 Na+ channels open; Em not yet shown");
    EXPECT_EQ(DescribeBilayer(1, 3, true, -45.304),
              "1 K+ channel and 3 Na+ channels open; Em -45.30 mV");
}

TEST(AnnouncementThrottle, TellsChangesOnlyAndNotTooOften) {
    AnnouncementThrottle throttle(300);
    EXPECT_TRUE(throttle.Offer("a", 0));
    EXPECT_FALSE(throttle.Offer("a", 1000));  // unchanged: never again
    EXPECT_TRUE(throttle.Offer("b", 1000));
    EXPECT_FALSE(throttle.Offer("c", 1100));  // too soon: waits
    EXPECT_FALSE(throttle.Offer("c", 1299));
    // Exactly 300 after "b" is enough. The two refusals neither restart the wait nor count "c" as
    // told, otherwise it would be held back here.
    EXPECT_TRUE(throttle.Offer("c", 1300));  // the waiting change is told
    // Twenty ticks a second of changing texts give at most four announcements a second.
    int told = 0;
    for (int tick = 0; tick < 20; ++tick) {
        // The texts all differ, so only the interval limits them: offers at 2000, 2300, 2600 and
        // 2900 get through, which makes 4.
        told += throttle.Offer("t" + std::to_string(tick), 2000 + 50 * tick) ? 1 : 0;
    }
    EXPECT_LE(told, 4);
    throttle.Reset();
    // Just 101 after the last announcement, so it passes only because Reset forgot the time.
    EXPECT_TRUE(throttle.Offer("c", 3001));
}

}  // namespace
}  // namespace zorvel
