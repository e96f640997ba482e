/*
 * Checks the chain that turns a seed into a cell's potentials: the generator, the spread drawn
 * from it, the Nernst and GHK formulas, the solutions, the ratios of a group and finally the
 * values of single cells. Much of it works with twins, two generators on one seed: the model uses
 * one, the test repeats the calculation with the other, and an equal next value shows that both
 * made the same number of draws. SeedGiving works the other way round and finds a seed that puts
 * an extreme value at a chosen draw. Cell values build on the solution, the group ratios and the
 * nominal potentials, so the tests set these up first.
 */
#include "core/ionic_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/preferences.h"

namespace zorvel {
namespace {

constexpr double kT = 293.16;
// Converts a natural logarithm into a potential in mV, the 1000 turning volts into millivolts. The
// parameter table checks the product itself before the formulas built on it.
constexpr double kFactor = kT * 0.0000861708401261521 * 1000.0;  // 25.2618 mV

// A seed after which draw number `index` (0-based) of the generator yields `value`: the LCG
// is stepped backwards from a state whose output bits are `value`.
std::uint32_t SeedGiving(int index, int value) {
    constexpr std::uint32_t kA = 214013u;
    constexpr std::uint32_t kC = 2531011u;
    // An odd number is its own inverse modulo 8, so the start has three correct bits. Each round
    // doubles them, 6, 12, 24, 48, so five rounds more than cover the 32 bits. Unsigned overflow
    // supplies the modulus.
    std::uint32_t inverse = kA;  // Newton's iteration for the inverse of an odd number mod 2^32
    for (int i = 0; i < 5; ++i) {
        inverse *= 2u - kA * inverse;
    }
    // The output is bits 16 to 30 of the state, so value must lie in 0 to 32767. The low bits do
    // not show in that output and are left at 0.
    std::uint32_t state = static_cast<std::uint32_t>(value) << 16;
    // One step more than index, because the generator steps before it gives a value: even draw 0
    // needs one step back.
    for (int i = 0; i <= index; ++i) {
        // Undoes state * kA + kC, so the subtraction has to come before the multiplication.
        state = (state - kC) * inverse;
    }
    return state;
}

TEST(RandomGenerator, FollowsTheClassicLcg) {
    RandomGenerator rng(1);
    // The first values of the C library's rand() after srand(1).
    EXPECT_EQ(rng.Next(), 41);
    EXPECT_EQ(rng.Next(), 18467);
    EXPECT_EQ(rng.Next(), 6334);
}

TEST(RandomGenerator, TestSeedsPlaceAValueAtADraw) {
    // Draw 7 is the last of the eight made for one cell, so these positions reach as far as the
    // cell tests need.
    for (int index : {0, 3, 7}) {
        for (int value : {0, 1, 16384, 32767}) {
            RandomGenerator rng(SeedGiving(index, value));
            for (int i = 0; i < index; ++i) rng.Next();
            EXPECT_EQ(rng.Next(), value) << index;
        }
    }
}

struct SpreadCase {
    double x;
    int value;
    double expected;
};

class RandomSpreadTable : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(RandomSpreadTable, MapsOneGeneratorValueOntoMinusXToX) {
    const SpreadCase& c = GetParam();
    RandomGenerator rng(SeedGiving(0, c.value));
    // Compared exactly, since the ends of the range must be hit without a rounding error; the
    // extreme cases further down rely on it.
    EXPECT_EQ(RandomSpread(rng, c.x), c.expected);
    // One generator value per call: the next call gets the second value.
    RandomGenerator twin(SeedGiving(0, c.value));
    twin.Next();
    EXPECT_EQ(rng.Next(), twin.Next());
}

// The generator value 0 gives -x and 32767 gives +x. An amplitude of 0 has to give 0 whatever is
// drawn.
INSTANTIATE_TEST_SUITE_P(Ends, RandomSpreadTable,
                         ::testing::Values(SpreadCase{1.0, 0, -1.0}, SpreadCase{1.0, 32767, 1.0},
                                           SpreadCase{2.5, 0, -2.5}, SpreadCase{2.5, 32767, 2.5},
                                           SpreadCase{0.004, 0, -0.004},
                                           SpreadCase{0.004, 32767, 0.004},
                                           SpreadCase{10.0, 0, -10.0},
                                           SpreadCase{10.0, 32767, 10.0},
                                           SpreadCase{0.3, 32767, 0.3}, SpreadCase{5.0, 0, -5.0},
                                           SpreadCase{0.0, 32767, 0.0}));

TEST(RandomSpread, MiddleValuesStraddleZero) {
    RandomGenerator low(SeedGiving(0, 16383));
    RandomGenerator high(SeedGiving(0, 16384));
    // The 32768 possible values have no middle one: 2 * 16383 - 32767 = -1 and 2 * 16384 - 32767 =
    // 1, so zero itself is not produced for a nonzero amplitude.
    EXPECT_NEAR(RandomSpread(low, 4.0), -4.0 / 32767.0, 1e-15);
    EXPECT_NEAR(RandomSpread(high, 4.0), 4.0 / 32767.0, 1e-15);
}

struct PotentialCase {
    const char* name;
    double value;
    double expected;
    double tolerance;
};

class KnownPotentials : public ::testing::TestWithParam<PotentialCase> {};

TEST_P(KnownPotentials, Match) {
    const PotentialCase& c = GetParam();
    EXPECT_NEAR(c.value, c.expected, c.tolerance) << c.name;
}

// The arguments of GhkPotential are temperature, inside potassium and sodium, outside potassium
// and sodium, and the permeability ratio. For rest at 5 mM the quotient is (150.5 * 0.014 + 5) /
// (0.014 * 15 + 150) = 0.0473, whose logarithm times 25.26 gives -77.07. A zero quotient has no
// finite logarithm and must give 0.
INSTANTIATE_TEST_SUITE_P(
    Model, KnownPotentials,
    ::testing::Values(
        PotentialCase{"factor", kFactor, 25.2618, 0.00005},
        PotentialCase{"EK 5/150", NernstPotential(kT, 5.0 / 150.0), -85.92, 0.005},
        PotentialCase{"ENa 150/15", NernstPotential(kT, 150.0 / 15.0), 58.17, 0.005},
        PotentialCase{"Nernst of 1", NernstPotential(kT, 1.0), 0.0, 0.0},
        PotentialCase{"rest Ko 5", GhkPotential(kT, 150, 15, 5.0, 150.5, 0.014), -77.07, 0.005},
        PotentialCase{"rest Ko 0.5", GhkPotential(kT, 150, 15, 0.5, 155.0, 0.014), -101.80, 0.005},
        PotentialCase{"rest Ko 150", GhkPotential(kT, 150, 15, 150.0, 5.5, 0.014), -0.02, 0.005},
        PotentialCase{"peak Nao 150", GhkPotential(kT, 150, 15, 5.0, 150.0, 20.0), 47.97, 0.005},
        PotentialCase{"peak Nao 5", GhkPotential(kT, 150, 15, 5.0, 5.0, 20.0), -36.76, 0.005},
        PotentialCase{"GHK with P 0 is E(K)", GhkPotential(kT, 150, 15, 5.0, 150.5, 0.0),
                      NernstPotential(kT, 5.0 / 150.0), 1e-12},
        PotentialCase{"GHK zero quotient", GhkPotential(kT, 150, 15, 0.0, 0.0, 0.014), 0.0, 0.0}),
    [](const auto& p) {
        // GoogleTest allows only letters, digits and underscores in these names, and they must
        // differ within the suite. "rest Ko 0.5" becomes restKo05 and stays apart from restKo5.
        std::string name;
        for (const char* ch = p.param.name; *ch != 0; ++ch) {
            // The cast is needed because isalnum is undefined for negative char values other than
            // EOF.
            if (std::isalnum(static_cast<unsigned char>(*ch)) != 0) name += *ch;
        }
        return name;
    });

struct ModelFixture : ::testing::Test {
    Document doc{DefaultPreferences()};
};

TEST_F(ModelFixture, SolutionRulesKeepTheCationsAt155_5) {
    struct Case {
        double ko;
        double nao;
    };
    for (const Case c : {Case{0.5, 155.0}, Case{5.0, 150.5}, Case{150.0, 5.5}}) {
        SetRestingSolution(doc, c.ko);
        EXPECT_EQ(doc.resting.ko, c.ko);
        EXPECT_EQ(doc.resting.nao, c.nao);
    }
    struct ActionCase {
        double nao;
        double chol;
    };
    for (const ActionCase c :
         {ActionCase{150.0, 0.5}, ActionCase{5.0, 145.5}, ActionCase{75.5, 75.0}}) {
        // Set to a wrong value so that the check for 5.0 proves that the function writes potassium
        // itself.
        doc.action.ko = 0;
        SetActionSolution(doc, c.nao);
        EXPECT_EQ(doc.action.nao, c.nao);
        EXPECT_EQ(doc.action.ko, 5.0);
        EXPECT_EQ(doc.action.cholo, c.chol);
    }
    // The other experiment's solution is not touched.
    EXPECT_EQ(doc.resting.ko, 150.0);
}

TEST_F(ModelFixture, RestingGroupRatioDrawsOnce) {
    // The temperature must be put back to 293.16, while the two action ratios must come through a
    // resting draw unchanged.
    doc.temperature = 300.0;
    doc.action.peakRatio = 7.0;
    doc.action.ahpRatio = 8.0;
    RandomGenerator rng(1234);
    RandomGenerator twin(1234);
    DrawRestingGroupRatios(doc, rng);
    EXPECT_EQ(doc.temperature, 293.16);
    EXPECT_EQ(doc.resting.ratio, 0.014 + RandomSpread(twin, 0.004));
    EXPECT_EQ(doc.action.peakRatio, 7.0);
    EXPECT_EQ(doc.action.ahpRatio, 8.0);
    EXPECT_EQ(rng.Next(), twin.Next());
}

TEST_F(ModelFixture, ActionGroupRatiosDrawRestPeakAhpInOrder) {
    for (std::uint32_t seed : {1u, 77u, 4000000000u}) {
        doc.temperature = 0;
        RandomGenerator rng(seed);
        RandomGenerator twin(seed);
        DrawActionGroupRatios(doc, rng);
        const double rest = 0.014 + RandomSpread(twin, 0.004);
        const double peak = 20.0 + RandomSpread(twin, 10.0);
        // The ratio after the spike is this group's resting ratio divided by a drawn 14 to 16, so
        // the resting draw has to come first.
        const double ahp = rest / (15.0 + RandomSpread(twin, 1.0));
        EXPECT_EQ(doc.temperature, 293.16);
        EXPECT_EQ(doc.resting.ratio, rest);
        EXPECT_EQ(doc.action.peakRatio, peak);
        EXPECT_EQ(doc.action.ahpRatio, ahp);
        EXPECT_EQ(rng.Next(), twin.Next());
    }
}

// Each seed forces one draw to its end and leaves the others as they fall. Draw 0 gives 0.014 -
// 0.004, draw 1 gives 20 + 10, and draw 2 gives a divisor of 15 - 1 = 14.
TEST_F(ModelFixture, GroupRatioExtremes) {
    RandomGenerator low(SeedGiving(0, 0));
    DrawActionGroupRatios(doc, low);
    EXPECT_DOUBLE_EQ(doc.resting.ratio, 0.010);
    RandomGenerator peakHigh(SeedGiving(1, 32767));
    DrawActionGroupRatios(doc, peakHigh);
    EXPECT_EQ(doc.action.peakRatio, 30.0);
    RandomGenerator ahpLow(SeedGiving(2, 0));
    DrawActionGroupRatios(doc, ahpLow);
    EXPECT_EQ(doc.action.ahpRatio, doc.resting.ratio / 14.0);
    RandomGenerator restHigh(SeedGiving(0, 32767));
    DrawRestingGroupRatios(doc, restHigh);
    EXPECT_DOUBLE_EQ(doc.resting.ratio, 0.018);
}

TEST_F(ModelFixture, NominalNernstUsesTheSolution) {
    doc.temperature = kT;
    ComputeNominalNernst(doc, 5.0, 150.5);
    EXPECT_NEAR(doc.experiment.ek, -85.92, 0.005);
    EXPECT_NEAR(doc.experiment.ena, 58.25, 0.005);
    // These outside values equal the nominal inside ones, so both quotients are 1 and both
    // logarithms exactly 0.
    ComputeNominalNernst(doc, 150.0, 15.0);
    EXPECT_EQ(doc.experiment.ek, 0.0);
    EXPECT_EQ(doc.experiment.ena, 0.0);
}

TEST_F(ModelFixture, MeanCellNernstWithoutPiercedCellsEqualsNominal) {
    doc.temperature = kT;
    for (double ko : {0.5, 5.0, 50.0, 123.4, 150.0}) {
        ComputeNominalNernst(doc, ko, 155.5 - ko);
        // With no pierced cells there is nothing to average, and the nominal 150 and 15 mM are
        // used instead of dividing by a count of zero.
        ComputeMeanCellNernst(doc, ko, 155.5 - ko, nullptr, 0);
        // Equal up to the rounding of a division against a multiplication by 1/150.
        EXPECT_DOUBLE_EQ(doc.experiment.ekGroup, doc.experiment.ek) << ko;
        EXPECT_DOUBLE_EQ(doc.experiment.enaGroup, doc.experiment.ena) << ko;
        EXPECT_TRUE(std::isfinite(doc.experiment.ekGroup));
    }
}

// The concentrations are averaged before the logarithm is taken, not the potentials of the single
// cells. For a and b this gives (140 + 160) / 2 = 150 and (10 + 20) / 2 = 15.
TEST_F(ModelFixture, MeanCellNernstAveragesThePiercedCells) {
    doc.temperature = kT;
    CellIonicValues a;
    a.ki = 140.0;
    a.nai = 10.0;
    CellIonicValues b;
    b.ki = 160.0;
    b.nai = 20.0;
    CellIonicValues c;
    c.ki = 165.0;
    c.nai = 18.0;
    const CellIonicValues* two[] = {&a, &b};
    ComputeMeanCellNernst(doc, 5.0, 150.5, two, 2);
    EXPECT_EQ(doc.experiment.ekGroup, NernstPotential(kT, 5.0 / 150.0));
    EXPECT_EQ(doc.experiment.enaGroup, NernstPotential(kT, 150.5 / 15.0));
    const CellIonicValues* three[] = {&a, &b, &c};
    ComputeMeanCellNernst(doc, 5.0, 150.5, three, 3);
    // The sums 465 and 48 are multiplied by the reciprocal of the count. Dividing by 3 could
    // differ in the last bit, which the exact comparison would notice.
    const double third = 1.0 / 3.0;
    EXPECT_EQ(doc.experiment.ekGroup, NernstPotential(kT, 5.0 / (465.0 * third)));
    EXPECT_EQ(doc.experiment.enaGroup, NernstPotential(kT, 150.5 / (48.0 * third)));
}

// One cell's values recomputed from a twin generator, step by step in the fixed order.
CellIonicValues ExpectedCell(const Document& doc, RandomGenerator& twin, double ko, double nao) {
    CellIonicValues e;
    // Each draw has its own statement, which fixes the order. Swapping two lines would hand the
    // generator's values to the wrong quantities.
    e.nai = 15.0 + RandomSpread(twin, 2.5);
    // Inside potassium depends on the sodium just drawn: the two add up to 165 mM before the
    // spread of 5, so more sodium means less potassium.
    e.ki = 165.0 - e.nai + RandomSpread(twin, 5.0);
    e.restRatio = doc.resting.ratio * (1.0 + RandomSpread(twin, 0.3));
    e.peakRatio = doc.action.peakRatio * (1.0 + RandomSpread(twin, 0.4));
    e.ahpRatio = doc.action.ahpRatio * (1.0 + RandomSpread(twin, 0.4));
    // Weights the scatter of the peak and the after-hyperpolarisation by the distance of outside
    // sodium from 15 mM. At 150 mM it is 135 / 150 + 0.25 = 1.15, at 15 mM only 0.25. A nao of 0
    // would divide by zero.
    const double k = std::fabs(nao - 15.0) / nao + 0.25;
    // The quotient and its logarithm are written out so that the resting potential is also checked
    // without going through GhkPotential.
    const double q = (nao * e.restRatio + ko) / (e.restRatio * e.nai + e.ki);
    e.vm = std::log(q) * (doc.temperature * 0.0000861708401261521) * 1000.0 +
           RandomSpread(twin, 4.0) * ((150.0 - ko) * (1.0 / 150.0) + 0.25);
    e.vpeak = GhkPotential(doc.temperature, e.ki, e.nai, ko, nao, e.peakRatio) +
              RandomSpread(twin, 10.0) * k;
    e.vahp = GhkPotential(doc.temperature, e.ki, e.nai, ko, nao, e.ahpRatio) +
             RandomSpread(twin, 5.0) * k;
    // The floor is the solution's nominal potassium potential, not the cell's own, so
    // ComputeNominalNernst has to run before any cell is calculated.
    if (e.vahp < doc.experiment.ek) e.vahp = doc.experiment.ek;
    return e;
}

// Compares bit for bit with no tolerance, so even a reordered sum or product in the model can make
// it fail.
void ExpectSameCell(const CellIonicValues& got, const CellIonicValues& want) {
    EXPECT_EQ(got.nai, want.nai);
    EXPECT_EQ(got.ki, want.ki);
    EXPECT_EQ(got.restRatio, want.restRatio);
    EXPECT_EQ(got.peakRatio, want.peakRatio);
    EXPECT_EQ(got.ahpRatio, want.ahpRatio);
    EXPECT_EQ(got.vm, want.vm);
    EXPECT_EQ(got.vpeak, want.vpeak);
    EXPECT_EQ(got.vahp, want.vahp);
}

TEST_F(ModelFixture, CellValuesDrawEightValuesInTheFixedOrder) {
    struct Case {
        bool action;
        double concentration;
        std::uint32_t seed;
    };
    for (const Case c : {Case{false, 0.5, 1u}, Case{false, 5.0, 99u}, Case{false, 150.0, 5u},
                         Case{true, 150.0, 1u}, Case{true, 5.0, 31337u}, Case{true, 15.0, 2024u}}) {
        RandomGenerator rng(c.seed);
        RandomGenerator twin(c.seed);
        double ko = 0;
        double nao = 0;
        if (c.action) {
            SetActionSolution(doc, c.concentration);
            DrawActionGroupRatios(doc, rng);
            // The twin must use up the group's draws as well, or it would lag behind for the
            // cells. It writes the same values into the document again.
            DrawActionGroupRatios(doc, twin);
            ko = doc.action.ko;
            nao = doc.action.nao;
        } else {
            SetRestingSolution(doc, c.concentration);
            DrawRestingGroupRatios(doc, rng);
            DrawRestingGroupRatios(doc, twin);
            // A resting group draws no action ratios, yet each cell calculates a peak and an
            // after-hyperpolarisation, so the test supplies them.
            doc.action.peakRatio = 20.0;
            doc.action.ahpRatio = 0.001;
            ko = doc.resting.ko;
            nao = doc.resting.nao;
        }
        // Placed after the group draw, which sets the temperature it uses, and before the cells,
        // which need the potassium potential as their floor.
        ComputeNominalNernst(doc, ko, nao);
        // Five cells of a group in a row, each continuing the sequence.
        for (int cell = 0; cell < 5; ++cell) {
            CellIonicValues got;
            ASSERT_TRUE(ComputeCellValues(doc, rng, ko, nao, got));
            const CellIonicValues want = ExpectedCell(doc, twin, ko, nao);
            SCOPED_TRACE(::testing::Message() << "seed " << c.seed << " cell " << cell);
            ExpectSameCell(got, want);
        }
        EXPECT_EQ(rng.Next(), twin.Next());
    }
}

// Draw positions within one cell's computation.
enum Draw { kNai = 0, kKi, kRest, kPeak, kAhp, kVmScatter, kPeakScatter, kAhpScatter };

struct ScatterCase {
    const char* name;
    double ko;
    double nao;
    Draw draw;
    double amplitude;
    double tolerance;
};

// Joins the document of the fixture with a test parameter, which needs the separate interface
// class because ModelFixture is not itself parameterised.
class ScatterAmplitude : public ModelFixture, public ::testing::WithParamInterface<ScatterCase> {};

// Repeats the formula with the concentrations and ratio that this very cell drew, so that
// subtracting the result leaves the last scatter alone. Draws other than the first two cases are
// treated as the after-hyperpolarisation.
double NoiseFree(const Document& doc, const CellIonicValues& cell, Draw draw, double ko,
                 double nao) {
    switch (draw) {
        case kVmScatter:
            return GhkPotential(doc.temperature, cell.ki, cell.nai, ko, nao, cell.restRatio);
        case kPeakScatter:
            return GhkPotential(doc.temperature, cell.ki, cell.nai, ko, nao, cell.peakRatio);
        default:
            return GhkPotential(doc.temperature, cell.ki, cell.nai, ko, nao, cell.ahpRatio);
    }
}

double Field(const CellIonicValues& cell, Draw draw) {
    return draw == kVmScatter ? cell.vm : draw == kPeakScatter ? cell.vpeak : cell.vahp;
}

TEST_P(ScatterAmplitude, ExtremeDrawsGiveTheFullAmplitude) {
    const ScatterCase& c = GetParam();
    doc.temperature = kT;
    doc.resting.ratio = 0.014;
    doc.action.peakRatio = 20.0;
    doc.action.ahpRatio = 0.001;
    doc.experiment.ek = -1000.0;  // keep the after-hyperpolarisation clear of its floor here
    for (int value : {0, 32767}) {
        // The enumerator doubles as the draw's position, so the order of the enum must follow the
        // order of drawing in the model.
        RandomGenerator rng(SeedGiving(c.draw, value));
        CellIonicValues cell;
        ASSERT_TRUE(ComputeCellValues(doc, rng, c.ko, c.nao, cell));
        const double sign = value == 0 ? -1.0 : 1.0;
        EXPECT_NEAR(Field(cell, c.draw) - NoiseFree(doc, cell, c.draw, c.ko, c.nao),
                    sign * c.amplitude, c.tolerance)
            << c.name;
    }
}

// The amplitude is the spread times its weight. For rest at 5 mM that is 4 * (145 / 150 + 0.25) =
// 4.867, and for the peak at 5 mM sodium 10 * (10 / 5 + 0.25) = 22.5. The rounded resting figures
// need the wider tolerance.
INSTANTIATE_TEST_SUITE_P(
    Extremes, ScatterAmplitude,
    ::testing::Values(ScatterCase{"restKo0_5", 0.5, 155.0, kVmScatter, 4.99, 0.005},
                      ScatterCase{"restKo5", 5.0, 150.5, kVmScatter, 4.87, 0.005},
                      ScatterCase{"restKo150", 150.0, 5.5, kVmScatter, 1.0, 1e-9},
                      ScatterCase{"peakNao5", 5.0, 5.0, kPeakScatter, 22.5, 1e-9},
                      ScatterCase{"peakNao15", 5.0, 15.0, kPeakScatter, 2.5, 1e-9},
                      ScatterCase{"peakNao150", 5.0, 150.0, kPeakScatter, 11.5, 1e-9},
                      ScatterCase{"ahpNao5", 5.0, 5.0, kAhpScatter, 11.25, 1e-9},
                      ScatterCase{"ahpNao15", 5.0, 15.0, kAhpScatter, 1.25, 1e-9},
                      ScatterCase{"ahpNao150", 5.0, 150.0, kAhpScatter, 5.75, 1e-9}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ModelFixture, InternalConcentrationExtremes) {
    doc.resting.ratio = 0.014;
    RandomGenerator naLow(SeedGiving(kNai, 0));
    CellIonicValues cell;
    ComputeCellValues(doc, naLow, 5.0, 150.5, cell);
    EXPECT_EQ(cell.nai, 12.5);
    RandomGenerator kHigh(SeedGiving(kKi, 32767));
    ComputeCellValues(doc, kHigh, 5.0, 150.5, cell);
    // Sodium is whatever this seed gives, so the expectation is built from the cell's own value.
    EXPECT_EQ(cell.ki, 165.0 - cell.nai + 5.0);
    RandomGenerator restLow(SeedGiving(kRest, 0));
    ComputeCellValues(doc, restLow, 5.0, 150.5, cell);
    EXPECT_DOUBLE_EQ(cell.restRatio, 0.014 * 0.7);
}

TEST_F(ModelFixture, AfterHyperpolarisationNeverFallsBelowEK) {
    doc.temperature = kT;
    doc.resting.ratio = 0.014;
    doc.action.peakRatio = 20.0;
    doc.action.ahpRatio = 1e-9;  // nearly pure K: the GHK value is E(K) with this cell's [K]i
    // Sets the floor for the whole test; the cells below are calculated for the same solution.
    ComputeNominalNernst(doc, 5.0, 150.0);
    // Whatever the cell, the floor holds.
    for (std::uint32_t seed : {SeedGiving(kKi, 32767), SeedGiving(kNai, 0), 5u, 6u}) {
        RandomGenerator rng(seed);
        CellIonicValues cell;
        ASSERT_TRUE(ComputeCellValues(doc, rng, 5.0, 150.0, cell));
        EXPECT_GE(cell.vahp, doc.experiment.ek);
    }
    // The lowest scatter (-5.75 mV at 150 mM [Na]o) takes it well below the cell's own E(K),
    // which lies within 1.3 mV of the solution's: it is E(K) exactly.
    RandomGenerator lowest(SeedGiving(kAhpScatter, 0));
    // The 1.3 mV follows from the highest inside potassium, 165 - 12.5 + 5 = 157.5 mM: 25.26 *
    // ln(157.5 / 150) is about 1.23 mV.
    CellIonicValues cell;
    ASSERT_TRUE(ComputeCellValues(doc, lowest, 5.0, 150.0, cell));
    EXPECT_EQ(cell.vahp, doc.experiment.ek);
    RandomGenerator highest(SeedGiving(kAhpScatter, 32767));
    ASSERT_TRUE(ComputeCellValues(doc, highest, 5.0, 150.0, cell));
    // The same limit of 1.23 mV is smaller than the highest scatter of 5.75 mV, so the result lies
    // above the floor for any inside potassium.
    EXPECT_GT(cell.vahp, doc.experiment.ek);
}

TEST_F(ModelFixture, ZeroQuotientKeepsThePotentialsAfterFiveDraws) {
    doc.resting.ratio = 0.014;
    CellIonicValues cell;
    // Recognisable values, so that any write to the three potentials would show.
    cell.vm = -70.0;
    cell.vpeak = 40.0;
    cell.vahp = -80.0;
    RandomGenerator rng(42);
    RandomGenerator twin(42);
    // With nothing outside, the quotient is 0 and has no finite logarithm. The function reports
    // failure instead of storing a result.
    EXPECT_FALSE(ComputeCellValues(doc, rng, 0.0, 0.0, cell));
    EXPECT_EQ(cell.vm, -70.0);
    EXPECT_EQ(cell.vpeak, 40.0);
    EXPECT_EQ(cell.vahp, -80.0);
    // The concentrations and ratios are drawn before the quotient is tested, so the cell's sodium
    // has changed despite the failure.
    const double nai = 15.0 + RandomSpread(twin, 2.5);
    EXPECT_EQ(cell.nai, nai);
    // Together with the sodium draw above this makes five.
    for (int i = 0; i < 4; ++i) twin.Next();
    EXPECT_EQ(rng.Next(), twin.Next());  // the three scatter draws were not made
}

}  // namespace
}  // namespace zorvel
