/*
 * Checks a cell's geometry and what happens when it is impaled. HitTest and InHorizontalRange work
 * from the centre and semi-axes that Place or LayOutCells sets. Impale takes inside and near flags
 * like those HitTest gives, moves the cell between intact, pierced and damaged, and may zero its
 * potentials. ComputeValues fills in fresh values from a document and a random generator.
 */
#include "core/cell.h"

#include <gtest/gtest.h>

#include "core/document.h"
#include "core/preferences.h"

namespace zorvel {
namespace {

struct HitCase {
    int x, y;
    bool inside, nearMiddle;
};

class CellHitTest : public ::testing::TestWithParam<HitCase> {};

// A cell with semi-axes 20 and 12 centred at (100, 50).
TEST_P(CellHitTest, InsideAndNearTheMiddle) {
    Cell cell;
    cell.Place(100, 50, 20.0f, 12.0f);
    const HitCase& c = GetParam();
    // Starts as the opposite of the expected answer, so the test fails unless HitTest writes its
    // output argument, on a miss too.
    bool near = !c.nearMiddle;
    EXPECT_EQ(cell.HitTest(c.x, c.y, near), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(near, c.nearMiddle) << c.x << "," << c.y;
}

// Near the middle depends on the horizontal distance alone: with a semi-axis of 20 the limit is
// 10, so the top point (100, 38) counts although it lies on the outline.
INSTANTIATE_TEST_SUITE_P(Table, CellHitTest,
                         ::testing::Values(HitCase{110, 50, true, true},    // |dx| = a/2
                                           HitCase{111, 50, true, false},   // just past it
                                           HitCase{90, 50, true, true},     // the other side
                                           HitCase{100, 62, true, true},    // on the outline
                                           HitCase{100, 63, false, false},  // just outside
                                           HitCase{120, 50, true, false},   // outline at the side
                                           HitCase{121, 50, false, false},
                                           HitCase{100, 38, true, true}));

TEST(CellHorizontalRange, EndsRoundedHalfUp) {
    Cell cell;
    cell.Place(108, 383, 18.05f, 10.83f);  // ends 89.95 -> 90 and 126.05 -> 126
    EXPECT_FALSE(cell.InHorizontalRange(89));
    EXPECT_TRUE(cell.InHorizontalRange(90));
    EXPECT_TRUE(cell.InHorizontalRange(126));
    EXPECT_FALSE(cell.InHorizontalRange(127));
    // 2.5 is exact in binary, so these are true ties. 12.5 going to 13 rules out rounding half to
    // even, which would give 12.
    cell.Place(10, 0, 2.5f, 1.0f);  // 7.5 -> 8, 12.5 -> 13
    EXPECT_FALSE(cell.InHorizontalRange(7));
    EXPECT_TRUE(cell.InHorizontalRange(8));
    EXPECT_TRUE(cell.InHorizontalRange(13));
}

TEST(CellLayout, KnownPanes) {
    CellGroup cells;
    LayOutCells(cells, 640, 376);
    // Centres stand 64 pixels apart, a tenth of the width, and the semi-axis of 32 is half that,
    // so neighbours touch.
    const int xs640[] = {192, 256, 320, 384, 448};
    for (int i = 0; i < kCellsPerGroup; ++i) {
        const Cell& c = cells[static_cast<std::size_t>(i)];
        EXPECT_EQ(c.CentreX(), xs640[i]);
        EXPECT_EQ(c.CentreY(), 355);
        EXPECT_FLOAT_EQ(c.SemiAxisX(), 32.0f);
        EXPECT_FLOAT_EQ(c.SemiAxisY(), 19.2f);
    }
    LayOutCells(cells, 361, 395);
    const int xs361[] = {108, 144, 180, 216, 252};
    for (int i = 0; i < kCellsPerGroup; ++i) {
        EXPECT_EQ(cells[static_cast<std::size_t>(i)].CentreX(), xs361[i]);
        EXPECT_EQ(cells[static_cast<std::size_t>(i)].CentreY(), 383);
    }
    // The printer's layout is a plain function and leaves the screen's cells alone.
    EXPECT_EQ(CellLayout(640, 376, 4).centreX, 448);
    EXPECT_EQ(cells[4].CentreX(), 252);
}

TEST(CellDefaults, NewCell) {
    Cell cell;
    EXPECT_EQ(cell.CentreX(), 10);
    EXPECT_EQ(cell.CentreY(), 10);
    EXPECT_FLOAT_EQ(cell.SemiAxisX(), 5.0f);
    EXPECT_FLOAT_EQ(cell.SemiAxisY(), 3.0f);
    EXPECT_EQ(cell.GetState(), CellState::Intact);
}

struct ImpaleCase {
    CellState from;
    bool inside, down, near;
    CellState to;
    // True when the three potentials must end as 0. This goes with the step into Damaged, not with
    // the state itself: a cell already damaged keeps its values.
    bool zeroed;
};

class CellImpale : public ::testing::TestWithParam<ImpaleCase> {};

TEST_P(CellImpale, Transitions) {
    const ImpaleCase& c = GetParam();
    Cell cell;
    cell.Values().vm = -80;
    cell.Values().vpeak = 40;
    cell.Values().vahp = -90;
    cell.SetState(c.from);
    cell.Impale(c.inside, c.down, c.near);
    EXPECT_EQ(cell.GetState(), c.to);
    EXPECT_EQ(cell.GetVm(), c.zeroed ? 0.0 : -80.0);
    EXPECT_EQ(cell.GetVpeak(), c.zeroed ? 0.0 : 40.0);
    EXPECT_EQ(cell.GetVahp(), c.zeroed ? 0.0 : -90.0);
}

// An intact cell is pierced by the row with inside, down and near all set; a hit inside that lacks
// one of the others damages it. Pierced and damaged cells keep their state.
INSTANTIATE_TEST_SUITE_P(
    Table, CellImpale,
    ::testing::Values(
        ImpaleCase{CellState::Intact, true, true, true, CellState::Pierced, false},
        ImpaleCase{CellState::Intact, true, true, false, CellState::Damaged, true},  // side
        ImpaleCase{CellState::Intact, true, false, true, CellState::Damaged, true},  // sideways
        ImpaleCase{CellState::Intact, false, true, true, CellState::Intact, false},  // outside
        ImpaleCase{CellState::Pierced, true, false, false, CellState::Pierced, false},
        ImpaleCase{CellState::Damaged, true, true, true, CellState::Damaged, false}));

TEST(CellValues, ComputeClearsTheActionPotentialFlag) {
    Preferences prefs{};
    SetDefaultPreferences(prefs);
    Document doc(prefs);
    doc.resting.ratio = 0.014;
    doc.temperature = 293.16;
    RandomGenerator rng(7);
    Cell cell;
    cell.SetActionPotentialRecorded(true);
    cell.ComputeValues(doc, rng, 5.0, 150.5);
    EXPECT_FALSE(cell.ActionPotentialRecorded());
    // -77.07 mV is the prediction for 5 mM K+ and ratio 0.014 at 293.16 K; the wide margins leave
    // room for random variation.
    EXPECT_NEAR(cell.GetVm(), -77.07, 10.0);
    EXPECT_NEAR(cell.GetKi() + cell.GetNai(), 165.0, 5.0);
}

}  // namespace
}  // namespace zorvel
