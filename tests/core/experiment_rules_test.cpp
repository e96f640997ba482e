// The rules of the sequence, case by case: entries, breaks, completion, finishing, clearing.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/autopilot.h"
#include "core/experiment_rig.h"
#include "core/ionic_model.h"

namespace zorvel::testing {
namespace {

// A running resting experiment at [K]o 5 on a 361 x 421 pane (cells at x = 108 .. 252,
// y = 383, semi-axes 18.05 x 10.83; floor at 395).
struct Running : ExperimentRig {
    // The fixed seed 11 makes the cells' random values repeat from run to run, so thresholds such
    // as Vm below -60 give the same verdict each time.
    explicit Running(ExperimentKind kind = ExperimentKind::Resting, int sound = 2)
        : ExperimentRig(kind, 11, sound) {
        // The start dialog takes its answer from this script, so it has to be filled before
        // StartExperiment.
        student.startAnswers = {kind == ExperimentKind::Resting ? "5" : "100"};
        sim.StartExperiment();
        log.events.clear();
    }
    // Puts the tip on an exact pixel without a tick, so no entry is noticed yet. The half pixel
    // keeps the cut in ComputeTip from landing one lower: x = 180 is stored as 180.5 / 361, which
    // comes back as 180.5 and is cut to 180.
    void PlaceTip(int x, int y) {
        ElectrodeState& e = sim.Electrode();
        e.horizontal = (static_cast<float>(x) + 0.5f) / 361.0f;
        e.vertical = (static_cast<float>(y) + 0.5f) / 421.0f;
        ComputeTip(e, 361, 421);
    }
    CellState State(int i) const { return sim.Cells()[static_cast<std::size_t>(i)].GetState(); }
    // Tests use this to prove that a start position lies outside the cells. It reads tipX and
    // tipY, so ComputeTip must have run after the last change of the fractions.
    bool AnyInside() const {
        for (const Cell& c : sim.Cells()) {
            // HitTest demands this output, but only its return value counts here.
            bool near = false;
            if (c.HitTest(sim.Electrode().tipX, sim.Electrode().tipY, near)) {
                return true;
            }
        }
        return false;
    }
    // Moves until some cell's state changes; returns the cell, or -1.
    int MoveUntilEntry(ElectrodeMotion motion) {
        // A copy, not a reference: the loop compares the live cells with their states before the
        // movement. A cell pierced earlier is therefore not reported again.
        const auto before = sim.Cells();
        sim.StartMoving(motion);
        // Ends after 200 ticks, or sooner if a limit or a break ends the motion, so a missed cell
        // gives -1 and not an endless loop. After a hit the motion is left running, and the caller
        // has to call Stop if it wants the electrode to rest.
        for (int t = 0; t < 200 && sim.Electrode().motion != ElectrodeMotion::None; ++t) {
            sim.Tick();
            for (int i = 0; i < kCellsPerGroup; ++i) {
                if (State(i) != before[static_cast<std::size_t>(i)].GetState()) {
                    return i;
                }
            }
        }
        return -1;
    }
};

// The tip starts at pixel (x, y), outside the cells, and moves until a cell changes. The cell
// field is the index expected to change and result is its new state.
struct EntryCase {
    const char* name;
    int x, y;
    ElectrodeMotion motion;
    int cell;
    CellState result;
};

class Entry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(Entry, PierceOrDamage) {
    const EntryCase& c = GetParam();
    Running rig;
    rig.PlaceTip(c.x, c.y);
    // A start inside a cell would make the case meaningless, since the movement would then begin
    // after the entry.
    ASSERT_FALSE(rig.AnyInside()) << c.name;
    ASSERT_EQ(rig.MoveUntilEntry(c.motion), c.cell) << c.name;
    EXPECT_EQ(rig.State(c.cell), c.result) << c.name;
    const Cell& cell = rig.sim.Cells()[static_cast<std::size_t>(c.cell)];
    if (c.result == CellState::Damaged) {
        // A damaged cell has lost its potentials, and nothing is left waiting for Stop to fire.
        EXPECT_EQ(cell.GetVm(), 0.0) << c.name;
        EXPECT_EQ(cell.GetVpeak(), 0.0) << c.name;
        EXPECT_EQ(cell.GetVahp(), 0.0) << c.name;
        EXPECT_EQ(rig.sim.Electrode().pendingActionCell, -1) << c.name;
    } else {
        EXPECT_LT(cell.GetVm(), -60.0) << c.name;
        // The cell is marked as pending in the resting experiment too. There a later Stop fires
        // nothing, as ActionPotentialOnlyInTheActionExperiment shows.
        EXPECT_EQ(rig.sim.Electrode().pendingActionCell, c.cell) << c.name;
    }
    // Every entry leaves the cell's own trace.
    ASSERT_EQ(rig.doc.experiment.groupTraces.size(), 1u) << c.name;
    // The group had no traces before this entry, so the cell's own trace has index 0.
    EXPECT_EQ(rig.sim.OwnTraceIndex(c.cell), 0) << c.name;
    // An early sample lies at the cell's potential, and the tolerance of 2 leaves room for noise
    // on the trace.
    EXPECT_NEAR(rig.doc.experiment.groupTraces[0]->samples[5], cell.GetVm(), 2.0) << c.name;
}

// Cell centres are 36 pixels apart, so cell 2 is at x = 180. Coming down 8 pixels off centre (188)
// still pierces, but 14 pixels off (194), about 0.78 of the semi-axis, damages. The gap cases
// start at row 375, where cell 1 reaches from about 131.8 to 156.2, so 126 and 162 are both
// outside. The last case starts at row 394, just under the cell's bottom at 393.8. Sideways and
// upward entries damage.
INSTANTIATE_TEST_SUITE_P(
    Table, Entry,
    ::testing::Values(
        EntryCase{"down near the middle", 180, 336, ElectrodeMotion::Down, 2, CellState::Pierced},
        EntryCase{"down a little off centre", 188, 336, ElectrodeMotion::Down, 2,
                  CellState::Pierced},
        EntryCase{"down at the side", 194, 336, ElectrodeMotion::Down, 2, CellState::Damaged},
        EntryCase{"right out of the gap", 126, 375, ElectrodeMotion::Right, 1, CellState::Damaged},
        EntryCase{"left out of the gap", 162, 375, ElectrodeMotion::Left, 1, CellState::Damaged},
        EntryCase{"up from below", 216, 394, ElectrodeMotion::Up, 3, CellState::Damaged}));

// Down the middle of cell 1, then right. At their widest row the cells are 36.1 pixels wide and 36
// apart, so the tip passes from one straight into the next with no gap between them.
TEST(Entry, SlidingIntoTheNeighbourDamagesIt) {
    Running rig;
    rig.PlaceTip(144, 336);
    ASSERT_EQ(rig.MoveUntilEntry(ElectrodeMotion::Down), 1);
    ASSERT_EQ(rig.State(1), CellState::Pierced);
    for (int t = 0; t < 3; ++t) {  // deeper, to the cells' widest row
        rig.sim.Tick();
    }
    rig.sim.Stop();
    // This call takes a new snapshot, so the piercing of cell 1 above does not count as a change
    // and the first one seen is in cell 2.
    EXPECT_EQ(rig.MoveUntilEntry(ElectrodeMotion::Right), 2);
    EXPECT_EQ(rig.State(2), CellState::Damaged);
    EXPECT_EQ(rig.State(1), CellState::Pierced);
}

TEST(Entry, ReenteringAPiercedCellChangesNothing) {
    Running rig;
    ASSERT_TRUE(EnterCellFromAbove(rig.sim, 0));
    ASSERT_EQ(rig.State(0), CellState::Pierced);
    const double vm = rig.sim.Cells()[0].GetVm();
    RaiseToTop(rig.sim);  // leaving: the tone falls to 0 mV
    rig.log.events.clear();
    rig.sim.StartMoving(ElectrodeMotion::Down);
    // insideNow is nonzero while the tip is in a cell. The cell's state cannot serve as the signal
    // here, because it must not change.
    TickUntil(rig.sim, [&] { return rig.sim.Electrode().insideNow != 0; });
    EXPECT_EQ(rig.sim.Electrode().insideNow, 1);
    EXPECT_EQ(rig.State(0), CellState::Pierced);
    // Compared exactly: a second entry must not draw a new potential, add a trace or touch the
    // tone.
    EXPECT_EQ(rig.sim.Cells()[0].GetVm(), vm);
    EXPECT_EQ(rig.doc.experiment.groupTraces.size(), 1u);
    EXPECT_TRUE(rig.log.Only({"tone", "cell:", "oscilloscope"}).empty());
    EXPECT_EQ(rig.sim.Electrode().pendingActionCell, -1);  // the new movement cleared it
}

TEST(Entry, LeavingUpdatesTheToneToZero) {
    Running rig;
    ASSERT_TRUE(EnterCellFromAbove(rig.sim, 0));
    rig.log.events.clear();
    RaiseToTop(rig.sim);
    // 50.00 is the pitch for 0 mV, and the last number is the sound mode. The whole way up gives
    // one tone event, not one for each tick.
    EXPECT_EQ(rig.log.Only({"tone"}), std::vector<std::string>{"tone:sound 50.00 100 2"});
}

TEST(Entry, MovementIgnoredWhileNoExperimentIsActive) {
    // The plain rig is used because Running would already have started the experiment.
    ExperimentRig rig(ExperimentKind::Resting);
    rig.sim.StartMoving(ElectrodeMotion::Down);
    EXPECT_EQ(rig.sim.Electrode().motion, ElectrodeMotion::None);
}

TEST(Electrode, SpeedIsReadOnEveryTick) {
    Running rig;
    rig.sim.StartMoving(ElectrodeMotion::Left);
    rig.speed.speed = 5;
    // Set to zero after StartMoving, so only reads made by the ticks are counted.
    rig.speed.reads = 0;
    rig.sim.Tick();
    EXPECT_FLOAT_EQ(rig.sim.Electrode().horizontal, 0.295f);
    rig.speed.speed = 9;
    rig.sim.Tick();
    // From 0.3, speed 5 takes 0.005 and speed 9 takes 0.009: 0.295, then 0.286. A speed remembered
    // from the start of the movement would give 0.290.
    EXPECT_FLOAT_EQ(rig.sim.Electrode().horizontal, 0.286f);
    EXPECT_EQ(rig.speed.reads, 2);
    EXPECT_EQ(rig.log.Only({"strip"}).size(), 2u);  // the strip follows every step
}

TEST(Electrode, LimitsStopTheMovement) {
    Running rig;
    rig.speed.speed = 9;
    // Up comes first, so the sideways runs pass at 421 x 0.4, row 168, far above the cells whose
    // tops are at about row 372. No entry can then disturb the check of the limits.
    rig.sim.StartMoving(ElectrodeMotion::Up);
    // The condition never holds, so the limit has to end the movement.
    TickUntil(rig.sim, [] { return false; });
    EXPECT_FLOAT_EQ(rig.sim.Electrode().vertical, 0.4f);
    rig.sim.StartMoving(ElectrodeMotion::Left);
    TickUntil(rig.sim, [] { return false; });
    EXPECT_FLOAT_EQ(rig.sim.Electrode().horizontal, 0.25f);
    rig.sim.StartMoving(ElectrodeMotion::Right);
    TickUntil(rig.sim, [] { return false; });
    EXPECT_FLOAT_EQ(rig.sim.Electrode().horizontal, 0.75f);
    EXPECT_EQ(rig.sim.Electrode().broken, 0);
}

// ---- breaking ----

TEST(Break, WithAPiercedCellRecordsTheOthers) {
    Running rig;
    // Answers the question for the next solution, which follows the break within the same tick.
    rig.student.everyConcentration = "5";
    ASSERT_TRUE(EnterCellFromAbove(rig.sim, 0));
    const double vm0 = rig.sim.Cells()[0].GetVm();
    ASSERT_TRUE(EnterCellFromAbove(rig.sim, 1, 0.0, false));  // pierced, then on down
    // The next group replaces the cells before TickUntil returns, so they are copied while the
    // notice is shown. That is the only moment at which the broken group can be examined.
    std::array<Cell, kCellsPerGroup> atNotice;
    rig.student.onDialog = [&](const std::string& what) {
        if (what == "Oops") {
            for (std::size_t i = 0; i < atNotice.size(); ++i) {
                atNotice[i] = rig.sim.Cells()[i];
            }
        }
    };
    rig.log.events.clear();
    TickUntil(rig.sim, [] { return false; });  // down to the floor
    EXPECT_EQ(atNotice[0].GetState(), CellState::Pierced);
    EXPECT_EQ(atNotice[1].GetState(), CellState::Damaged);  // under the electrode: lost
    EXPECT_LT(atNotice[1].GetVm(), -60.0);                  // but its potential stays
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(atNotice[i].GetState(), CellState::Damaged);
    }
    ASSERT_EQ(rig.doc.resting.results.size(), 1u);
    // Only cell 0 counts. Cell 1 was pierced as well, but it lay under the electrode when it
    // broke. With one value the mean is exactly that value and the error is 0.
    EXPECT_EQ(rig.doc.resting.results[0]->n, 1);
    EXPECT_EQ(rig.doc.resting.results[0]->vm, vm0);
    EXPECT_EQ(rig.doc.resting.results[0]->sem, 0.0);
    const auto order = rig.log.Only({"tone:stop", "strip", "notice", "concentration"});
    // ...the breaking step's strip, then the break handling.
    const std::vector<std::string> tail(order.end() - 5, order.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"tone:stop", "strip", "notice:Oops", "notice:PartTwo",
                                              "concentration:Enter Potassium Concentration"}));
    EXPECT_EQ(rig.sim.Electrode().broken, 0);  // the next group has begun
    EXPECT_EQ(rig.doc.experiment.active, 1);
}

// The answer is what the student enters for the next solution, and nullopt means Cancel.
struct BreakCase {
    std::optional<std::string> answer;
    bool activeAfter;
};

class BreakWithoutPierced : public ::testing::TestWithParam<BreakCase> {};

// The only pierced cell is the one under the electrode, so the break leaves nothing to average. No
// result is recorded and the second notice is skipped: the question for the next solution follows
// the first notice directly.
TEST_P(BreakWithoutPierced, AsksForTheNextSolutionAtOnce) {
    Running rig;
    auto kept = std::make_unique<CroTrace>();
    kept->samples.fill(-70);
    rig.doc.resting.traces.push_back(std::move(kept));  // an earlier group's average
    rig.student.concentrationAnswers = {GetParam().answer};
    // Confirms the end of the experiment in the Cancel case. The case with 12.5 goes on without
    // it.
    rig.student.yesNoAnswers = {true};
    ASSERT_TRUE(EnterCellFromAbove(rig.sim, 0, 0.0, false));
    ASSERT_EQ(rig.State(0), CellState::Pierced);
    TickUntil(rig.sim, [] { return false; });  // the floor: cell 0 is lost
    EXPECT_TRUE(rig.doc.resting.results.empty());
    EXPECT_EQ(rig.log.Only({"notice"}), std::vector<std::string>{"notice:Oops"});
    EXPECT_EQ(rig.log.Only({"concentration:Enter"}).size(), 1u);
    EXPECT_EQ(rig.doc.experiment.active, GetParam().activeAfter ? 1 : 0);
    EXPECT_EQ(rig.doc.resting.traces.size(), 1u);  // nothing deleted either way
    // Both answers leave a group of untouched cells, whether or not the experiment goes on.
    for (int i = 0; i < kCellsPerGroup; ++i) {
        EXPECT_EQ(rig.State(i), CellState::Intact);
    }
    if (GetParam().activeAfter) {
        EXPECT_EQ(rig.doc.resting.ko, 12.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BreakWithoutPierced,
                         ::testing::Values(BreakCase{"12.5", true},
                                           BreakCase{std::nullopt, false}));

TEST(Break, CellEnteredOnTheBreakingStepIsDamaged) {
    Running rig;
    rig.student.everyConcentration = "5";
    // Under cell 4, just above the floor: the step that reaches the floor lifts the tip back
    // into the cell while motion is already None.
    rig.PlaceTip(252, 393);
    ElectrodeState& e = rig.sim.Electrode();
    // 421 x 0.9374 = 394.6. At speed 5 the step gives 0.9449, row 397, which is past the floor at
    // 395. The lift of 0.01 then gives 0.9349, row 393, inside the cell.
    e.vertical = 0.9374f;  // tip 394: below cell 4 (bottom 393.8)
    // Needed again because AnyInside looks at the pixels and not at the fractions.
    ComputeTip(e, 361, 421);
    ASSERT_FALSE(rig.AnyInside());
    std::array<Cell, kCellsPerGroup> atNotice;
    rig.student.onDialog = [&](const std::string& what) {
        if (what == "Oops") {
            for (std::size_t i = 0; i < atNotice.size(); ++i) {
                atNotice[i] = rig.sim.Cells()[i];
            }
        }
    };
    rig.sim.StartMoving(ElectrodeMotion::Down);
    rig.sim.Tick();
    // The entry has to be handled although the motion has already ended. If the check for entries
    // depended on a running motion, the cell would not get the zero potential tested next.
    EXPECT_EQ(atNotice[4].GetState(), CellState::Damaged);
    EXPECT_EQ(atNotice[4].GetVm(), 0.0);  // entered, not merely ruined
    EXPECT_TRUE(rig.doc.resting.results.empty());
}

TEST(Break, RedrawsTheWholePaneBeforeTheNotice) {
    Running rig;
    rig.student.everyConcentration = "5";
    // Down at the side of cell 2 (damaged) and on to the floor.
    ASSERT_TRUE(EnterCellFromAbove(rig.sim, 2, 0.75, false));
    ASSERT_EQ(rig.State(2), CellState::Damaged);
    rig.log.events.clear();
    TickUntil(rig.sim, [] { return false; });
    // The damaged cells' rows are drawn with the whole pane, after the last cell has changed:
    // they stay in sight through the notice and the dialogs after it.
    const auto order = rig.log.Only({"pane", "cell:", "notice"});
    const auto oops = std::find(order.begin(), order.end(), "notice:Oops");
    // Both checks guard the look at the element before the notice, which needs the notice to exist
    // and not to be the first event.
    ASSERT_NE(oops, order.end());
    ASSERT_NE(oops, order.begin());
    // With cell events in the filter too, this also proves that no single cell is drawn between
    // the whole pane and the notice.
    EXPECT_EQ(*(oops - 1), "pane");
}

// ---- peaks that were never fired ----

// A pierced cell whose action potential was forfeited (a new movement without Stop) has a
// peak the student never saw: the group is recorded as if that cell had not been pierced.
TEST(ForfeitedPeak, ABreakWithNoFiredCellRecordsNothing) {
    Running rig(ExperimentKind::Action);
    rig.student.concentrationAnswers = {"50"};
    ASSERT_TRUE(EnterCellFromAbove(rig.sim, 0, 0.0, false));
    ASSERT_EQ(rig.State(0), CellState::Pierced);
    // The new movement starts without a Stop, so cell 0 never fires. Cell 2 is then under the
    // electrode at the break and is lost, which leaves no cell with a peak that counts.
    ASSERT_TRUE(EnterCellFromAbove(rig.sim, 2, 0.0, false));  // forfeits cell 0's
    TickUntil(rig.sim, [] { return false; });                 // to the floor
    // Although cell 0 is still pierced, the group is handled like one with no pierced cell: no
    // average, no second notice, and the next solution is asked for at once.
    EXPECT_TRUE(rig.doc.action.results.empty());
    EXPECT_TRUE(rig.doc.action.traces.empty());
    EXPECT_EQ(rig.log.Only({"notice"}), std::vector<std::string>{"notice:Oops"});
    EXPECT_EQ(rig.log.Only({"concentration:Enter"}).size(), 1u);
    EXPECT_EQ(rig.doc.action.nao, 50.0);
    EXPECT_EQ(rig.doc.experiment.active, 1);
}

TEST(ForfeitedPeak, ACompletedGroupWithNoFiredCellIsRecordedAsOneWithNoPiercedCell) {
    Running rig(ExperimentKind::Action);
    rig.student.everyConcentration = "100";
    std::optional<CroTrace> averaged;
    // Copied while the results table is shown, so the check does not depend on what the next group
    // does to the list of traces.
    rig.screen.onResultsTable = [&] { averaged = *rig.doc.action.traces.back(); };
    // The false leaves out the Stop that would have fired the action potential. The four damaging
    // entries that follow complete the group.
    ASSERT_TRUE(EnterCellFromAbove(rig.sim, 0, 0.0, false));
    for (int i = 1; i < kCellsPerGroup; ++i) {
        ASSERT_TRUE(EnterCellFromAbove(rig.sim, i, 0.75));
    }
    ASSERT_EQ(rig.doc.action.results.size(), 1u);
    const ActionResult& r = *rig.doc.action.results[0];
    // Unlike a break, a completed group gets a result even when no cell counts. The averages are
    // then 0 and not a division by a count of zero.
    EXPECT_EQ(r.n, 0);
    EXPECT_EQ(r.vap, 0.0);
    EXPECT_EQ(r.sem, 0.0);
    EXPECT_EQ(r.vah, 0.0);
    ASSERT_TRUE(averaged.has_value());
    for (double v : averaged->samples) {
        EXPECT_EQ(v, 0.0);  // not the forfeited cell's flat trace
    }
    EXPECT_TRUE(rig.log.Only({"notice:Initiate"}).empty());
}

// ---- completion ----

TEST(Completion, NoPiercedCellIsRecordedWithNZero) {
    Running rig;
    rig.student.everyConcentration = "5";
    std::optional<CroTrace> averaged;
    rig.screen.onResultsTable = [&] { averaged = *rig.doc.resting.traces.back(); };
    // Five damaging entries touch each cell, and that completes the group just as piercing would.
    for (int i = 0; i < kCellsPerGroup; ++i) {
        ASSERT_TRUE(EnterCellFromAbove(rig.sim, i, 0.75));
    }
    ASSERT_EQ(rig.doc.resting.results.size(), 1u);
    const RestingResult& r = *rig.doc.resting.results[0];
    EXPECT_EQ(r.n, 0);
    EXPECT_EQ(r.vm, 0.0);
    EXPECT_EQ(r.sem, 0.0);
    ASSERT_TRUE(averaged.has_value());
    for (double v : averaged->samples) {
        EXPECT_EQ(v, 0.0);  // zeros, not the damaged cells' noise
    }
    EXPECT_EQ(rig.log.Only({"notice"}),
              (std::vector<std::string>{"notice:PartOne", "notice:PartTwo"}));
}

TEST(Completion, LaterStepsStopWithoutStop) {
    Running rig;
    // The student cancels the next solution and then confirms that the experiment should end.
    rig.student.concentrationAnswers = {std::nullopt};
    rig.student.yesNoAnswers = {true};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(EnterCellFromAbove(rig.sim, i));
    }
    // Completion itself must end the movement, since this last entry is made without a Stop.
    ASSERT_TRUE(EnterCellFromAbove(rig.sim, 4, 0.0, false));
    EXPECT_EQ(rig.sim.Electrode().motion, ElectrodeMotion::None);
    // The experiment stopped after the cancelled solution: its average stays.
    EXPECT_EQ(rig.doc.experiment.active, 0);
    EXPECT_EQ(rig.doc.resting.traces.size(), 1u);
    EXPECT_EQ(rig.log.Only({"tone"}).back(), "tone:stop");
}

TEST(Completion, AfterACancelledSolutionALaterStartAddsItsAverageBeside) {
    Running rig;
    // One Cancel for each of the two groups. The yes that confirms it is scripted separately
    // before each group.
    rig.student.concentrationAnswers = {std::nullopt, std::nullopt};
    rig.student.yesNoAnswers = {true};
    for (int i = 0; i < kCellsPerGroup; ++i) {
        ASSERT_TRUE(EnterCellFromAbove(rig.sim, i));
    }
    ASSERT_EQ(rig.doc.experiment.active, 0);
    ASSERT_EQ(rig.doc.resting.traces.size(), 1u);
    // A copy, so that a later change to the stored trace would show up in the comparison at the
    // end.
    const CroTrace first = *rig.doc.resting.traces[0];
    rig.student.startAnswers = {"20"};
    rig.sim.StartExperiment();
    EXPECT_EQ(rig.doc.resting.traces.size(), 1u);  // the start keeps it
    rig.student.yesNoAnswers = {true};
    for (int i = 0; i < kCellsPerGroup; ++i) {
        ASSERT_TRUE(EnterCellFromAbove(rig.sim, i));
    }
    ASSERT_EQ(rig.doc.resting.traces.size(), 2u);
    // The second average is added behind the first, whose samples stay as they were.
    EXPECT_EQ(rig.doc.resting.traces[0]->samples, first.samples);
    EXPECT_EQ(rig.doc.resting.results.size(), 2u);
    // Proves that no question went beyond the script, so there was no extra dialog.
    EXPECT_FALSE(rig.student.scriptRanOut);
}

TEST(Completion, ActionPotentialOnlyInTheActionExperiment) {
    Running rest;
    ASSERT_TRUE(EnterCellFromAbove(rest.sim, 0));  // Stop on a pierced cell
    // A Stop on a pierced cell shows no notice, waits for nothing and highlights nothing in the
    // resting experiment.
    EXPECT_TRUE(rest.log.Only({"notice", "wait", "electrode:highlight"}).empty());
    EXPECT_FALSE(rest.sim.Cells()[0].ActionPotentialRecorded());

    Running action(ExperimentKind::Action);
    ASSERT_TRUE(EnterCellFromAbove(action.sim, 0));
    EXPECT_TRUE(action.sim.Cells()[0].ActionPotentialRecorded());
    action.log.events.clear();
    action.sim.Stop();  // a second Stop fires nothing
    // The first Stop used up the pending action potential, so this one only redraws the pane.
    EXPECT_EQ(action.log.events, std::vector<std::string>{"pane"});
}

TEST(Completion, StopAfterADamagingEntryFiresNothing) {
    Running action(ExperimentKind::Action);
    // The entry ends with a Stop, but a damaged cell is never pending, so the notice that begins
    // an action potential must not appear.
    ASSERT_TRUE(EnterCellFromAbove(action.sim, 0, 0.75));
    EXPECT_TRUE(action.log.Only({"notice"}).empty());
}

// ---- finishing and clearing ----

struct FinishCase {
    int option;
    bool newGroup;
    bool activeAfter;
};

class Finish : public ::testing::TestWithParam<FinishCase> {};

TEST_P(Finish, Options) {
    const FinishCase& c = GetParam();
    Running rig;
    ASSERT_TRUE(EnterCellFromAbove(rig.sim, 0));
    rig.student.finishAnswers = {c.option};
    rig.log.events.clear();
    rig.sim.FinishExperiment();
    EXPECT_EQ(rig.State(0), c.newGroup ? CellState::Intact : CellState::Pierced);
    EXPECT_EQ(rig.doc.experiment.groupTraces.size(), c.newGroup ? 0u : 1u);
    EXPECT_EQ(rig.doc.experiment.active, c.activeAfter ? 1 : 0);
    // The unfinished group is not recorded under any of the options, even though cell 0 is
    // pierced.
    EXPECT_TRUE(rig.doc.resting.results.empty());
    // The buttons are updated only when the experiment ends.
    EXPECT_EQ(rig.log.Only({"buttons"}).size(), c.activeAfter ? 0u : 1u);
    if (!c.activeAfter) {
        EXPECT_EQ(rig.log.Only({"tone"}).back(), "tone:stop");
    }
}

// Closing the dialog and an unknown value such as 7 both count as going on. Stopping clears the
// group as well, just as a new group does.
INSTANTIATE_TEST_SUITE_P(Table, Finish,
                         ::testing::Values(FinishCase{kFinishContinue, false, true},
                                           FinishCase{kFinishNewGroup, true, true},
                                           FinishCase{kFinishStop, true, false},
                                           FinishCase{kFinishClosed, false, true},
                                           FinishCase{7, false, true}));

TEST(Finish, OnlyWhileActive) {
    ExperimentRig rig(ExperimentKind::Resting);
    rig.sim.FinishExperiment();
    EXPECT_TRUE(rig.log.Only({"finish"}).empty());
}

class ClearData : public ::testing::TestWithParam<std::tuple<ExperimentKind, bool>> {};

// Each list gets one entry, so a list that is cleared by mistake shows up as 0 and not as an
// unchanged empty one.
TEST_P(ClearData, AsksAndClearsOnlyItsOwnExperiment) {
    const auto [kind, yes] = GetParam();
    ExperimentRig rig(kind);
    rig.doc.resting.results.push_back(std::make_unique<RestingResult>());
    rig.doc.resting.traces.push_back(std::make_unique<CroTrace>());
    rig.doc.action.results.push_back(std::make_unique<ActionResult>());
    rig.doc.action.traces.push_back(std::make_unique<CroTrace>());
    rig.doc.restingGraph.trials.push_back(std::make_unique<CurveFitTrial>());
    rig.doc.restingGraph.pointCount = 3;
    rig.student.yesNoAnswers = {yes};
    rig.sim.ClearData();
    const bool rest = kind == ExperimentKind::Resting;
    // The question is asked once whatever the answer, and its wording follows the kind of
    // experiment.
    EXPECT_EQ(rig.log.Only({"yesno"}),
              std::vector<std::string>{
                  std::string("yesno:") +
                  (rest ? kClearRestResultsQuestion : kClearActionResultsQuestion) + " [No]"});
    // Only yes in the resting experiment empties this list; the other three cases leave its entry.
    // The action lists below mirror this.
    EXPECT_EQ(rig.doc.resting.results.size(), yes && rest ? 0u : 1u);
    EXPECT_EQ(rig.doc.resting.traces.size(), yes && rest ? 0u : 1u);
    EXPECT_EQ(rig.doc.action.results.size(), yes && !rest ? 0u : 1u);
    EXPECT_EQ(rig.doc.action.traces.size(), yes && !rest ? 0u : 1u);
    // Clearing the results leaves the fitted curves and the point count of the graph alone, even
    // for the resting experiment.
    EXPECT_EQ(rig.doc.restingGraph.trials.size(), 1u);
    EXPECT_EQ(rig.doc.restingGraph.pointCount, 3);
    EXPECT_EQ(rig.log.Only({"view"}).size(), yes ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, ClearData,
                         ::testing::Combine(::testing::Values(ExperimentKind::Resting,
                                                              ExperimentKind::Action),
                                            ::testing::Bool()));

// While an experiment runs the request is dropped before the question, so no answer is scripted.
TEST(ClearData, NotWhileActive) {
    Running rig;
    rig.sim.ClearData();
    EXPECT_TRUE(rig.log.Only({"yesno"}).empty());
}

// ---- the next solution and the start ----

TEST(NextSolution, CancelNeedsAYes) {
    Running rig;
    // Four tries in one dialog sequence: abc is no number, the first Cancel is taken back with a
    // no, 151 is above the limit of 150, and the second Cancel is confirmed. Each of the first
    // three leads to the same question again.
    rig.student.concentrationAnswers = {"abc", std::nullopt, "151", std::nullopt};
    rig.student.yesNoAnswers = {false, true};
    for (int i = 0; i < kCellsPerGroup; ++i) {
        ASSERT_TRUE(EnterCellFromAbove(rig.sim, i));
    }
    EXPECT_EQ(rig.log.Only({"concentration", "yesno", "message"}),
              (std::vector<std::string>{
                  "concentration:Enter Potassium Concentration", "message:Please enter a number.",
                  "concentration:cancel", "yesno:Do you really want to finish the experiment?",
                  "message:Please enter a number between 0.5 and 150.", "concentration:cancel",
                  "yesno:Do you really want to finish the experiment?"}));
    EXPECT_EQ(rig.doc.experiment.active, 0);
    // None of the rejected entries may reach the document, so the value from the start is still
    // there, and so is the result of the completed group.
    EXPECT_EQ(rig.doc.resting.ko, 5.0);
    EXPECT_EQ(rig.doc.resting.results.size(), 1u);
    EXPECT_FALSE(rig.student.scriptRanOut);
}

TEST(Start, CancelChangesNothing) {
    ExperimentRig rig(ExperimentKind::Action);
    rig.doc.action.nao = 400;  // from a file: proposed as 5, kept as it is on Cancel
    rig.student.startAnswers = {std::nullopt};
    rig.sim.StartExperiment();
    EXPECT_EQ(rig.doc.experiment.active, 0);
    EXPECT_EQ(rig.doc.action.nao, 400);
    // A stored value outside the allowed range is replaced only in the dialog's proposal. The
    // document changes on acceptance and not before.
    EXPECT_EQ(rig.student.requests.at(0).value, 5.0);
    EXPECT_EQ(rig.log.Only({"view", "buttons"}).size(), 0u);
}

TEST(Start, NewGroupFollowsTheSolution) {
    ExperimentRig rig(ExperimentKind::Resting, 5, 2);
    rig.student.startAnswers = {"150"};
    rig.sim.StartExperiment();
    // Potassium and sodium outside add up to 155.5: 150 leaves 5.5, and the usual 5 leaves 150.5.
    EXPECT_EQ(rig.doc.resting.nao, 5.5);
    // A Nernst potential is 0 when the concentrations on both sides are equal, so 150 outside
    // matches the inside value used here.
    EXPECT_NEAR(rig.doc.experiment.ek, 0.0, 1e-12);
    EXPECT_NEAR(rig.doc.resting.ratio, 0.014, 0.004);
    EXPECT_EQ(rig.doc.temperature, 293.16);
    // The order matters: the buttons and the first view update come before the new group, which
    // sets the tone to 0 mV and updates the view again.
    EXPECT_EQ(rig.log.Only({"buttons", "view", "tone"}),
              (std::vector<std::string>{"buttons", "view", "tone:sound 50.00 100 2", "view"}));
    EXPECT_FLOAT_EQ(rig.sim.Electrode().horizontal, 0.3f);
    EXPECT_FLOAT_EQ(rig.sim.Electrode().vertical, 0.5f);
}

// ---- nothing reaches the simulation while the student is being asked ----

TEST(Busy, TicksDuringAModalDialogDoNothing) {
    Running rig;
    rig.sim.StartMoving(ElectrodeMotion::Down);
    const float before = rig.sim.Electrode().vertical;
    // Going on is the choice that leaves the movement in place, so the motion can be checked
    // afterwards.
    rig.student.finishAnswers = {kFinishContinue};
    rig.student.onDialog = [&](const std::string&) {
        for (int t = 0; t < 20; ++t) {
            rig.sim.Tick();
        }
        rig.sim.StartMoving(ElectrodeMotion::Up);
        rig.sim.Stop();
    };
    rig.sim.FinishExperiment();
    EXPECT_FLOAT_EQ(rig.sim.Electrode().vertical, before);
    EXPECT_EQ(rig.sim.Electrode().motion, ElectrodeMotion::Down);  // continues afterwards
}

TEST(Busy, NoInputDuringTheFlash) {
    Running rig(ExperimentKind::Action);
    // Runs inside the Stop that fires the action potential, while the 400 wait is under way. If
    // these calls got through, the electrode would move or a second action potential would begin.
    rig.clock.whileWaiting = [&] {
        rig.sim.StartMoving(ElectrodeMotion::Down);
        rig.sim.Tick();
        rig.sim.Stop();
    };
    ASSERT_TRUE(EnterCellFromAbove(rig.sim, 0));
    EXPECT_EQ(rig.log.Only({"notice"}), std::vector<std::string>{"notice:Initiate"});
    EXPECT_EQ(rig.log.Only({"wait"}), std::vector<std::string>{"wait:400"});
    // The StartMoving in the callback left no trace, neither at once nor after the wait.
    EXPECT_EQ(rig.sim.Electrode().motion, ElectrodeMotion::None);
}

TEST(Tone, SilentModeOpensNoDevice) {
    Running rig(ExperimentKind::Resting, 0);
    // Three entries change the tone several times, so a device opened at the first real pitch
    // would be noticed too.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(EnterCellFromAbove(rig.sim, i));
    }
    for (const auto& call : rig.device.calls) {
        EXPECT_NE(call.kind, RecordingWaveOutput::Kind::Open);
    }
}

TEST(Tone, SoundModeChangeUpdatesTheTone) {
    Running rig;
    ASSERT_TRUE(EnterCellFromAbove(rig.sim, 0));
    // Changed directly in the document, as the preferences would be. The simulation learns of it
    // only through the call below.
    rig.doc.prefs.soundMode = 1;
    rig.log.events.clear();
    rig.sim.SoundModeChanged();
    char expected[80];
    std::snprintf(expected, sizeof expected, "tone:sound %.2f 100 1",
                  PitchForPotential(rig.sim.Cells()[0].GetVm()));
    EXPECT_EQ(rig.log.Only({"tone"}), std::vector<std::string>{expected});
}

TEST(Tone, MeanCellNernstFollowsThePiercedCells) {
    Running rig;
    // Before the first pierced cell there is nothing to average, and the group's value is 0.
    EXPECT_EQ(rig.doc.experiment.ekGroup, 0.0);
    ASSERT_TRUE(EnterCellFromAbove(rig.sim, 0));
    const Cell& c = rig.sim.Cells()[0];
    // With one pierced cell the mean is that cell's own value, computed from 5 outside and the
    // cell's own inside concentration. Sodium uses 155.5 - 5 = 150.5 in the same way.
    EXPECT_NEAR(rig.doc.experiment.ekGroup, NernstPotential(293.16, 5.0 / c.GetKi()), 1e-9);
    EXPECT_NEAR(rig.doc.experiment.enaGroup, NernstPotential(293.16, 150.5 / c.GetNai()), 1e-9);
}

}  // namespace
}  // namespace zorvel::testing
