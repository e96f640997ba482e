/*
 * Checks the fixed action potential shape, the noisy traces built from it, the averaging of traces
 * and the group statistics. The shape is tested first as a table and then through a filled trace
 * whose noise is subtracted again. Random tests use fixed seeds, so a bound cannot fail by chance.
 */
#include "core/traces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/ionic_model.h"

namespace zorvel {
namespace {

// The shape rests at 0, peaks at 23.9 and dips to -3.45; the two scales are the reciprocals of
// these, so a scaled extremum is 1. From sample 64 it climbs 0.05 a step: 15 steps take -1.5 to
// -0.75.
TEST(APShapeTable, ExtremaAndScales) {
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(APShapeTable[static_cast<std::size_t>(i)], 0.0);
    }
    EXPECT_EQ(APShapeTable[28], 23.9);
    EXPECT_EQ(APShapeTable[47], -3.45);
    EXPECT_EQ(APShapeTable[64], -1.5);
    EXPECT_DOUBLE_EQ(APShapeTable[79], -0.75);
    for (std::size_t i = 0; i < 40; ++i) {
        EXPECT_LE(APShapeTable[i], 23.9);
    }
    for (std::size_t i = 40; i < kTraceSamples; ++i) {
        EXPECT_GE(APShapeTable[i], -3.45);
    }
    for (std::size_t i = 65; i < kTraceSamples; ++i) {
        EXPECT_NEAR(APShapeTable[i] - APShapeTable[i - 1], 0.05, 1e-12);
    }
    EXPECT_DOUBLE_EQ(23.9 * kAPUpstrokeScale, 1.0);
    EXPECT_DOUBLE_EQ(3.45 * kAPAfterScale, 1.0);
}

// Vm -80, Vpeak 40, Vahp -90: the known noise-free points, with the noise replayed from
// a copy of the generator so the order of the draws is checked too.
TEST(ActionPotential, WaveformAndDrawOrder) {
    RandomGenerator rng(123);
    // The copy must be taken before the trace is filled, while both generators are in the same
    // state.
    RandomGenerator replay = rng;
    CroTrace trace;
    FillActionPotential(trace, -80, 40, -90, rng);
    double noise[kTraceSamples];
    for (double& n : noise) {
        // One draw per sample, in sample order; any other use of the generator would leave noise
        // in clean().
        n = RandomSpread(replay, 2.0);
    }
    const auto clean = [&](int i) { return trace.samples[static_cast<std::size_t>(i)] - noise[i]; };
    EXPECT_NEAR(clean(28), 40.0, 1e-9);
    EXPECT_NEAR(clean(20), -54.90, 0.005);
    EXPECT_NEAR(clean(47), -90.0, 1e-9);
    // The trough lies 10 below Vm, so the last sample is -80 - 10 * 0.75 / 3.45 = -82.17.
    EXPECT_NEAR(clean(79), -82.17, 0.005);
    for (int i = 0; i <= 10; ++i) {
        EXPECT_NEAR(clean(i), -80.0, 1e-12);
    }
    for (double n : noise) {
        EXPECT_LE(std::fabs(n), 2.0);
    }
}

TEST(FlatTrace, ScattersTwoMillivoltsAroundTheValue) {
    RandomGenerator rng(5);
    CroTrace trace;
    FillFlatTrace(trace, 0.0, rng);  // a damaged cell
    double lo = 1e9;
    double hi = -1e9;
    for (double v : trace.samples) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, -2.0);
    EXPECT_LE(hi, 2.0);
    EXPECT_GT(hi - lo, 2.0);  // really noisy, not flat
}

TEST(AverageTraces, MeanOrZeros) {
    CroTrace a;
    CroTrace b;
    a.samples.fill(-80);
    b.samples.fill(-70);
    b.samples[3] = -50;
    const CroTrace mean = AverageTraces({&a, &b});
    EXPECT_DOUBLE_EQ(mean.samples[0], -75);
    EXPECT_DOUBLE_EQ(mean.samples[3], -65);
    // Averaging no traces must give zeros, not a division by zero.
    const CroTrace none = AverageTraces({});
    for (double v : none.samples) {
        EXPECT_EQ(v, 0.0);
    }
}

struct StatsCase {
    std::vector<double> values;
    int n;
    double mean, sem;
};

class GroupStats : public ::testing::TestWithParam<StatsCase> {};

TEST_P(GroupStats, MeanAndSem) {
    const StatsCase& c = GetParam();
    const GroupStatistics s = ComputeGroupStatistics(c.values);
    EXPECT_EQ(s.n, c.n);
    EXPECT_NEAR(s.mean, c.mean, 1e-9);
    EXPECT_NEAR(s.sem, c.sem, 5e-5);
}

// For the five values the squared deviations add up to 10; 10 / 4 = 2.5, and its root over the
// root of 5 is 0.7071. A single value has n - 1 = 0 and must still give 0.
INSTANTIATE_TEST_SUITE_P(Table, GroupStats,
                         ::testing::Values(StatsCase{{}, 0, 0, 0}, StatsCase{{-77.5}, 1, -77.5, 0},
                                           StatsCase{{-80, -82, -78, -81, -79}, 5, -80.0, 0.7071},
                                           // Equal values: rounding must not give a NaN.
                                           StatsCase{{-77.1, -77.1, -77.1}, 3, -77.1, 0}));

// The second list is averaged on its own: (-90 - 86) / 2 = -88.
TEST(GroupStats, MeanAfterHyperpolarisation) {
    const GroupStatistics s = ComputeGroupStatistics({40, 44}, {-90, -86});
    EXPECT_DOUBLE_EQ(s.meanAhp, -88);
    EXPECT_EQ(ComputeGroupStatistics({}, {}).meanAhp, 0.0);
}

}  // namespace
}  // namespace zorvel
