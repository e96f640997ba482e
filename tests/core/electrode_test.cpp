/*
 * Checks single electrode steps and the tip's pixel position on a bare state, with no simulation
 * around it. A step takes the motion stored in the state, a speed, the pane height and the floor
 * row, moves one of the two fractions, and reports whether there was a motion to carry out. The
 * tests pin down the step size, the limits that end a motion, the break at the floor and the cut
 * from fraction to pixel.
 */
#include "core/electrode.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

struct StepCase {
    ElectrodeMotion motion;
    int speed;
    float start;   // the position that moves
    float after;   // after one tick
    bool stopped;  // motion None after the tick
};

class ElectrodeStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(ElectrodeStep, StepsAndLimits) {
    const StepCase& c = GetParam();
    ElectrodeState e;
    e.motion = c.motion;
    // A motion changes one axis, so the table's start and after values belong to whichever
    // fraction this picks.
    const bool vertical = c.motion == ElectrodeMotion::Up || c.motion == ElectrodeMotion::Down;
    (vertical ? e.vertical : e.horizontal) = c.start;
    // True also for a step that a limit cuts short.
    EXPECT_TRUE(StepElectrode(e, c.speed, 421, 395));
    EXPECT_FLOAT_EQ(vertical ? e.vertical : e.horizontal, c.after);
    EXPECT_EQ(e.motion == ElectrodeMotion::None, c.stopped);
    EXPECT_EQ(e.broken, 0);
}

// A tick moves 0.0015 per unit of speed vertically and 0.001 horizontally: Down at 5 adds 0.0075.
// Left at 9 from 0.255 would reach 0.246, so it is held at 0.25 and the motion ends.
INSTANTIATE_TEST_SUITE_P(Table, ElectrodeStep,
                         ::testing::Values(StepCase{ElectrodeMotion::Down, 5, 0.5f, 0.5075f, false},
                                           StepCase{ElectrodeMotion::Down, 9, 0.5f, 0.5135f, false},
                                           StepCase{ElectrodeMotion::Right, 5, 0.3f, 0.305f, false},
                                           StepCase{ElectrodeMotion::Left, 9, 0.3f, 0.291f, false},
                                           StepCase{ElectrodeMotion::Left, 9, 0.255f, 0.25f, true},
                                           StepCase{ElectrodeMotion::Left, 9, 0.26f, 0.251f, false},
                                           StepCase{ElectrodeMotion::Left, 9, 0.251f, 0.25f, true},
                                           StepCase{ElectrodeMotion::Right, 9, 0.745f, 0.75f, true},
                                           StepCase{ElectrodeMotion::Up, 9, 0.41f, 0.4f, true},
                                           StepCase{ElectrodeMotion::Up, 1, 0.5f, 0.4985f, false}));

TEST(ElectrodeStep, FloorBreaksAndLiftsTheTip) {
    ElectrodeState e;
    e.motion = ElectrodeMotion::Down;
    e.vertical = 0.935f;  // 421 x 0.9425 = 396.8 >= 395 after one step at speed 5
    EXPECT_TRUE(StepElectrode(e, 5, 421, 395));
    EXPECT_EQ(e.broken, 1);
    EXPECT_EQ(e.motion, ElectrodeMotion::None);
    // The break lifts the tip by 0.01 from where the step took it: 0.9425 - 0.01.
    EXPECT_FLOAT_EQ(e.vertical, 0.9325f);
    // One step short of the floor leaves it whole.
    ElectrodeState f;
    f.motion = ElectrodeMotion::Down;
    f.vertical = 0.93f;  // 0.9375 x 421 = 394.7 < 395
    StepElectrode(f, 5, 421, 395);
    EXPECT_EQ(f.broken, 0);
}

TEST(ElectrodeStep, NoneDoesNothing) {
    ElectrodeState e;
    EXPECT_FALSE(StepElectrode(e, 9, 421, 395));
    EXPECT_FLOAT_EQ(e.vertical, 0.5f);
    EXPECT_FLOAT_EQ(e.horizontal, 0.3f);
}

TEST(ElectrodeTip, TruncatedPixels) {
    ElectrodeState e;
    ComputeTip(e, 361, 421);
    EXPECT_EQ(e.tipX, 108);  // straight above the first cell
    // 421 x 0.5 = 210.5, cut to 210.
    EXPECT_EQ(e.tipY, 210);
}

}  // namespace
}  // namespace zorvel
