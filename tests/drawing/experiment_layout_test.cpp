// Geometry of the experiment page and its cell pane for reference window sizes.

#include "drawing/experiment_layout.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

// The cell pane takes 0.25 to 0.7 of the width. The results table and the scroll bar meet at x =
// 784, which leaves 16 pixels for the bar. The direction buttons form a cross around Stop, 80
// pixels apart across and 60 down.
TEST(ExperimentPageLayoutTest, EightHundredBySixHundredPage) {
    const ExperimentPageLayout l = ComputeExperimentPageLayout(800, 600);
    EXPECT_EQ(l.cellPane, (Rect{200, 0, 560, 420}));
    EXPECT_EQ(l.tracePane, (Rect{0, 0, 200, 421}));
    EXPECT_EQ(l.resultsTable, (Rect{560, 180, 784, 600}));
    EXPECT_EQ(l.buttons[kButtonUp], (Rect{648, 6, 648 + 64, 6 + 48}));
    EXPECT_EQ(l.buttons[kButtonDown], (Rect{648, 126, 712, 174}));
    EXPECT_EQ(l.buttons[kButtonLeft], (Rect{568, 66, 632, 114}));
    EXPECT_EQ(l.buttons[kButtonRight], (Rect{728, 66, 792, 114}));
    EXPECT_EQ(l.buttons[kButtonStop], (Rect{648, 66, 712, 114}));
    EXPECT_EQ(l.buttons[kButtonMenu], (Rect{8, 540, 8 + 104, 588}));
    EXPECT_EQ(l.buttons[kButtonStart], (Rect{128, 540, 232, 588}));
    EXPECT_EQ(l.buttons[kButtonFinish], (Rect{248, 540, 352, 588}));
    EXPECT_EQ(l.buttons[kButtonClear], (Rect{368, 540, 472, 588}));
    EXPECT_EQ(l.buttons[kButtonReport], (Rect{8, 480, 112, 528}));
    EXPECT_EQ(l.scrollBar, (Rect{784, 180, 800, 600}));
    EXPECT_EQ(l.title, (Point{400, 480}));
}

TEST(ExperimentPageLayoutTest, OddSizesTruncate) {
    const ExperimentPageLayout l = ComputeExperimentPageLayout(1001, 703);
    EXPECT_EQ(l.cellPane, (Rect{250, 0, 700, 492}));  // 0.7 x 1001 = 700.7, 0.7 x 703 = 492.1
    EXPECT_EQ(l.tracePane.right, 250);                // 1001 / 4 in integers
    EXPECT_EQ(l.buttons[kButtonUp].left, 810);        // 810.81
}

TEST(ExperimentPageLayoutTest, PrintSizeRoundsHalfUp) {
    // The width is 0.93 of the page either way: 4800 gives 4464. The flag picks the share of the
    // height, 0.4 when true (6600 gives 2640) and 0.9 when false (4800 gives 4320). Unlike the
    // page layout, these sizes are rounded.
    EXPECT_EQ(ExperimentPrintSize(4800, 6600, true), (Size{4464, 2640}));
    EXPECT_EQ(ExperimentPrintSize(6600, 4800, false), (Size{6138, 4320}));
    EXPECT_EQ(ExperimentPrintSize(50, 5, false), (Size{47, 5}));  // 46.5 -> 47, 4.5 -> 5
}

TEST(ExperimentButtonsTest, CaptionsIdsAndEnabling) {
    // The list follows the index order of kExperimentButtons, which is not the order of the
    // command ids.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Left", 1102},           {"Right", 1103}, {"Up", 1100},
        {"Down", 1101},           {"Stop", 1104},  {"Start Expt...", 1110},
        {"Finish Expt...", 1112}, {"Menu", 1111},  {"Clear Data...", 1113},
        {"Show Report", 1160}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(kExperimentButtons[i].caption, expected[i].first);
        EXPECT_EQ(kExperimentButtons[i].commandId, expected[i].second);
    }
    // These four must be disabled while an experiment is active.
    for (int i : {kButtonStart, kButtonMenu, kButtonClear, kButtonReport})
        EXPECT_FALSE(kExperimentButtons[static_cast<std::size_t>(i)].enabledWhileActive);
}

// The pane drawn in (200, 0)-(560, 420): W = 361, H = 421.
TEST(CellPaneGeometryTest, ReferencePane) {
    EXPECT_EQ(BathFloorRect(361, 421), (Rect{7, 395, 353, 412}));
    EXPECT_EQ(ElectrodeWidth(361), 18);
    EXPECT_EQ(ElectrodeTop(421), 8);
    EXPECT_EQ(ReferenceTip(361, 421), (Point{306, 210}));
    const int expectedX[] = {108, 144, 180, 216, 252};
    for (int i = 0; i < kCellsPerGroup; ++i) {
        // 395 is the top of the bath floor found above. The box ends at 383 + 11 + 1 = 395, so the
        // cells stand exactly on the floor. Centres are 36 pixels apart and boxes 36 wide, so
        // neighbours touch: the first ends at 126, where the second begins.
        const CellPlacement p = CellLayout(361, 395, i);
        EXPECT_EQ(p.centreX, expectedX[i]);
        EXPECT_EQ(p.centreY, 383);
        const Rect box = CellBox(p);
        EXPECT_EQ(box, (Rect{expectedX[i] - 18, 383 - 11, expectedX[i] + 18, 383 + 11 + 1}));
    }
    // The strip belongs to an electrode whose tip is at 0.3 of the width and 0.5 of the height,
    // that is (108, 210). It spans 95 to 122 and reaches down to 218, so it encloses the outline
    // tested below, which spans 99 to 117 and ends at 210.
    const Rect strip = ElectrodeStrip(361, 421, 0.3f, 0.5f);
    EXPECT_EQ(strip.Width(), 27);
    EXPECT_EQ(strip, (Rect{108 - 12 - 1, 0, 108 - 13 + 27, 218}));
    const int rows[] = {42, 63, 84, 105, 126};
    for (int i = 0; i < kCellsPerGroup; ++i) EXPECT_EQ(ValueRowTop(421, i), rows[i]);
}

TEST(CellPaneGeometryTest, ElectrodeShapes) {
    // e = 18: L = x - 9, R = x + 9, shoulder 54 above the tip, top edge at 8.
    const ElectrodeShape intact = ElectrodeOutline(361, 421, {108, 210}, false);
    // The outline is closed by repeating its first point. The shoulders are at 210 - 54 = 156.
    EXPECT_EQ(intact.outline,
              (std::vector<Point>{{99, 8}, {117, 8}, {117, 156}, {108, 210}, {99, 156}, {99, 8}}));
    EXPECT_TRUE(intact.cracks.empty());

    // r(0.3e) = r(5.4) = 5, r(0.2e) = r(3.6) = 4, r(1.5e) = 27, r(1.6e) = r(28.8) = 29.
    const ElectrodeShape broken = ElectrodeOutline(361, 421, {108, 210}, true);
    // The broken edge leaves the sides near the tip: (113, 183) is 108 + 5 and 210 - 27, and (103,
    // 181) is 108 - 5 and 210 - 29. The inner points lie 4 pixels from the centre line.
    const std::vector<Point> expected = {{99, 8},    {117, 8},   {117, 156}, {113, 183}, {112, 183},
                                         {108, 210}, {103, 181}, {104, 181}, {99, 156},  {99, 8}};
    EXPECT_EQ(broken.outline, expected);
    ASSERT_EQ(broken.cracks.size(), 2u);
    // One crack crosses the tip between the two outer break points; the other runs from the right
    // shoulder to the inner point on the left.
    EXPECT_EQ(broken.cracks[0][0], (Point{113, 183}));
    EXPECT_EQ(broken.cracks[0][1], (Point{103, 181}));
    EXPECT_EQ(broken.cracks[1][0], (Point{117, 156}));
    EXPECT_EQ(broken.cracks[1][1], (Point{104, 181}));
}

TEST(CellPaneGeometryTest, LabelsAndValueRows) {
    CellGroup cells;
    // Cell 1 has both potentials recorded and cell 3 is damaged, while the others are untouched
    // and must add no values.
    cells[1].SetState(CellState::Pierced);
    cells[1].Values().vm = -80.04;
    cells[1].Values().vpeak = 35.25;
    cells[1].SetActionPotentialRecorded(true);
    cells[3].Impale(true, false, false);  // damaged: potentials zero
    const auto labels = CellPaneLabels(361, 421, cells, true);
    // Collects all labels with the given text, so a value drawn twice shows up as a wrong count.
    const auto find = [&](const std::string& text) {
        std::vector<PaneLabel> found;
        for (const auto& l : labels)
            if (l.text == text) found.push_back(l);
        return found;
    };
    ASSERT_EQ(find("Reference").size(), 1u);
    EXPECT_EQ(find("Reference")[0].at, (Point{306, 252}));
    EXPECT_EQ(find("Cells")[0].at, (Point{54, 362}));
    EXPECT_EQ(find("Vm")[0].at, (Point{36, 21}));
    EXPECT_EQ(find("Vap")[0].at, (Point{72, 21}));
    // Row i belongs to cell i: cell 1 on row 63, cell 3 on row 105.
    ASSERT_EQ(find("-80.0").size(), 1u);
    EXPECT_EQ(find("-80.0")[0].at, (Point{36, 63}));
    // 35.25 lies exactly between two one-decimal values, so either rounding is accepted, but just
    // one label may appear.
    ASSERT_EQ(find("35.2").size() + find("35.3").size(), 1u);
    // Only the damaged cell shows 0.0, and only in the Vm column, with its message beside it in
    // the same row.
    ASSERT_EQ(find("0.0").size(), 1u);
    EXPECT_EQ(find("0.0")[0].at, (Point{36, 105}));
    const auto damaged = find("--- Cell damaged, pierced near edge");
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_TRUE(damaged[0].leftAligned);
    EXPECT_EQ(damaged[0].at, (Point{57, 105}));
    // The resting pane has no "Vap" column.
    for (const auto& l : CellPaneLabels(361, 421, cells, false)) EXPECT_NE(l.text, "Vap");
}

TEST(CellPaneGeometryTest, PotentialFormatIsLocaleFree) {
    EXPECT_EQ(FormatPotential(-80.04), "-80.0");
    // The sign survives rounding to zero, so a small negative potential reads "-0.0".
    EXPECT_EQ(FormatPotential(-0.04), "-0.0");
    EXPECT_EQ(FormatPotential(12.96), "13.0");
}

}  // namespace
}  // namespace zorvel
