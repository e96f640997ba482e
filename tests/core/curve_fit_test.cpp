/*
 * Checks the fitting of a ratio P to measured resting and action potentials. A trial's P gives
 * Vtrial at each measured point and a smooth curve across the concentration range. FitStatistics
 * turns the differences between Vtrial and Vexp into a plain and an SEM-weighted mean square, and
 * the best trial is the one with the smallest score of the chosen sort. MakeTrial joins these
 * steps and keeps the trial in the document's list. Resting and action data sit side by side in
 * one Document, and several tests check that work on one kind leaves the other alone.
 */
#include "core/curve_fit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/ionic_model.h"
#include "core/preferences.h"

namespace zorvel {
namespace {

// A case's description as a test name: letters and digits only.
std::string TestName(const char* text) {
    std::string name;
    for (const char* c = text; *c != 0; ++c) {
        // googletest wants names of letters, digits and underscores, so "tiny SEM gets m squared"
        // becomes tinySEMgetsmsquared. The cast matters because isalnum is undefined for a
        // negative char.
        if (std::isalnum(static_cast<unsigned char>(*c)) != 0) name += *c;
    }
    return name;
}

struct FitFixture : ::testing::Test {
    Document doc{DefaultPreferences()};

    void AddRestPoint(double ko, double vexp, double sem) {
        // Takes the slot at the old count and then raises the count. There is no bound check, so
        // callers must stay within the array.
        RestingPoint& pt =
            doc.restingGraph.points[static_cast<std::size_t>(doc.restingGraph.pointCount++)];
        // Resets the slot, Vtrial included, so a test must set Vtrial after adding the point, not
        // before.
        pt = RestingPoint{};
        pt.ko = ko;
        pt.vexp = vexp;
        pt.sem = sem;
    }
    void AddActionPoint(double nao, double vexp, double sem) {
        ActionPoint& pt =
            doc.actionGraph.points[static_cast<std::size_t>(doc.actionGraph.pointCount++)];
        pt = ActionPoint{};
        pt.nao = nao;
        pt.vexp = vexp;
        pt.sem = sem;
    }
};

// Known GHK predictions (T = 293.16 K, [K]i 150, [Na]i 15).
struct PredictionCase {
    FitKind kind;
    // Outside concentration in mM: [K]o for resting points, [Na]o for action points.
    double x;
    double p;
    double expected;
    double tolerance;
};

// Uses WithParamInterface and not TestWithParam, because the fixture already derives from Test and
// a second Test base would be ambiguous.
class PredictionTable : public FitFixture, public ::testing::WithParamInterface<PredictionCase> {};

TEST_P(PredictionTable, ApplyTrialFillsVtrialOfEveryPoint) {
    const PredictionCase& c = GetParam();
    CurveFitTrial trial;
    trial.p = c.p;
    if (c.kind == FitKind::Resting) {
        AddRestPoint(c.x, 0, 1);
        AddRestPoint(c.x, 0, 1);
        ApplyTrial(doc, trial, c.kind, doc.restingGraph.curveCount, doc.restingGraph.curve);
        EXPECT_NEAR(doc.restingGraph.points[0].vtrial, c.expected, c.tolerance);
        EXPECT_EQ(doc.restingGraph.points[1].vtrial, doc.restingGraph.points[0].vtrial);
        EXPECT_EQ(doc.restingGraph.fitDone, 1);
        EXPECT_EQ(doc.actionGraph.fitDone, 0);
    } else {
        AddActionPoint(c.x, 0, 1);
        AddActionPoint(c.x, 0, 1);
        ApplyTrial(doc, trial, c.kind, doc.actionGraph.curveCount, doc.actionGraph.curve);
        EXPECT_NEAR(doc.actionGraph.points[0].vtrial, c.expected, c.tolerance);
        EXPECT_EQ(doc.actionGraph.points[1].vtrial, doc.actionGraph.points[0].vtrial);
        EXPECT_EQ(doc.actionGraph.fitDone, 1);
        EXPECT_EQ(doc.restingGraph.fitDone, 0);
    }
}

// RT/F at 293.16 K is about 25.26 mV. For the action case at 150 mM and P = 20 the logarithm's
// argument is (5 + 20 x 150) / (150 + 20 x 15) = 3005 / 450, and 25.26 x ln 6.678 = 47.97. The
// resting case at 150 mM with P = 0 has tolerance 0, since ln 1 is exactly 0.
INSTANTIATE_TEST_SUITE_P(
    KnownValues, PredictionTable,
    ::testing::Values(PredictionCase{FitKind::Resting, 5.0, 0.0, -85.92, 0.005},
                      PredictionCase{FitKind::Resting, 150.0, 0.0, 0.0, 0.0},
                      PredictionCase{FitKind::Resting, 5.0, 0.014, -77.07, 0.005},
                      PredictionCase{FitKind::Resting, 0.5, 0.014, -101.80, 0.005},
                      PredictionCase{FitKind::Resting, 150.0, 0.014, -0.02, 0.005},
                      PredictionCase{FitKind::Action, 150.0, 20.0, 47.97, 0.005},
                      PredictionCase{FitKind::Action, 5.0, 20.0, -36.76, 0.005},
                      // P = 0: only K counts, [K]o 5 against [K]i 150.
                      PredictionCase{FitKind::Action, 100.0, 0.0, -85.92, 0.005}),
    [](const auto& p) { return "case" + std::to_string(p.index); });

// With no points there is no Vtrial to fill, so fitDone is neither set nor cleared. The curve does
// not depend on the points and is filled anyway.
TEST_F(FitFixture, ApplyTrialWithoutPointsKeepsTheFlagButFillsTheCurve) {
    CurveFitTrial trial;
    trial.p = 0.02;
    ApplyTrial(doc, trial, FitKind::Resting, doc.restingGraph.curveCount, doc.restingGraph.curve);
    EXPECT_EQ(doc.restingGraph.fitDone, 0);
    EXPECT_EQ(doc.restingGraph.curveCount, 151);

    doc.actionGraph.fitDone = true;  // from an earlier trial with points since deleted
    ApplyTrial(doc, trial, FitKind::Action, doc.actionGraph.curveCount, doc.actionGraph.curve);
    EXPECT_EQ(doc.actionGraph.fitDone, 1);
    EXPECT_EQ(doc.actionGraph.curveCount, 103);
}

TEST_F(FitFixture, ApplyTrialLeavesPointsBeyondTheCountAlone) {
    AddRestPoint(5.0, -80, 1);
    doc.restingGraph.points[1].vtrial = 123.0;
    CurveFitTrial trial;
    trial.p = 0.01;
    ApplyTrial(doc, trial, FitKind::Resting, doc.restingGraph.curveCount, doc.restingGraph.curve);
    EXPECT_EQ(doc.restingGraph.points[1].vtrial, 123.0);
}

TEST_F(FitFixture, OutOfRangePointCountsNeverLeaveTheArrays) {
    // A count is stored apart from its array and may not match it, so both ends need a limit. -3
    // must act like no points, which gives 0; for 1000 the test asks only for a finite result.
    doc.restingGraph.pointCount = 1000;
    doc.actionGraph.pointCount = -3;
    doc.restingGraph.fitDone = true;
    doc.actionGraph.fitDone = true;
    CurveFitTrial trial;
    ApplyTrial(doc, trial, FitKind::Resting, doc.restingGraph.curveCount, doc.restingGraph.curve);
    ApplyTrial(doc, trial, FitKind::Action, doc.actionGraph.curveCount, doc.actionGraph.curve);
    EXPECT_EQ(FitStatistics(doc, FitKind::Action).avSumSq, 0.0);
    EXPECT_TRUE(std::isfinite(FitStatistics(doc, FitKind::Resting).avSumSq));
}

// 150 steps of this factor lead from 0.1 to 150 mM, a ratio of 1500, so the concentrations are
// evenly spaced on a log axis.
TEST(CurveStepFactor, IsTheHundredAndFiftiethRootOf1500) {
    EXPECT_DOUBLE_EQ(CurveStepFactor(), 1.0499628709882027);
}

struct CurveCase {
    FitKind kind;
    std::int32_t count;
    double first;
    double last;
    double firstEeq;  // E(K) at 0.1 mM or E(Na) at 1 mM
};

class CurveTable : public FitFixture, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(CurveTable, SpansTheConcentrationRange) {
    const CurveCase& c = GetParam();
    CurveFitTrial trial;
    trial.p = 0.014;
    // Zeroed, and count starts at -1, so the test can tell what FillCurve wrote and where it
    // stopped.
    CurveArray curve{};
    std::int32_t count = -1;
    FillCurve(doc, trial, c.kind, count, curve);
    ASSERT_EQ(count, c.count);
    const auto last = static_cast<std::size_t>(count - 1);
    EXPECT_EQ(curve[0].x, c.first);
    EXPECT_NEAR(curve[last].x, c.last, 1e-9);
    // The curve stops at the last step below 150. Rounding leaves the resting curve at
    // 149.99999999999875, so that point is kept as number 151; the action curve ends at 144.46
    // because the next step would be 151.68.
    EXPECT_LT(curve[last].x, 150.0);
    EXPECT_GT(curve[last].x * CurveStepFactor(), 150.0);
    EXPECT_NEAR(curve[0].eeq, c.firstEeq, 0.001);
    // The comparison is exact, so x must be built by repeated multiplication; raising the factor
    // to a power for each index could round differently in the last digits.
    double x = c.first;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        ASSERT_EQ(curve[i].x, x) << i;  // each x is the previous one times the factor
        EXPECT_EQ(curve[i].vghk, PredictedPotential(293.16, c.kind, x, 0.014)) << i;
        x *= CurveStepFactor();
    }
    EXPECT_EQ(curve[last + 1].x, 0.0);  // nothing written past the count
}

INSTANTIATE_TEST_SUITE_P(
    BothKinds, CurveTable,
    ::testing::Values(CurveCase{FitKind::Resting, 151, 0.1, 149.99999999999875, -184.745},
                      CurveCase{FitKind::Action, 103, 1.0, 144.45815245490243, -68.410}),
    [](const auto& p) { return p.param.kind == FitKind::Resting ? "Resting" : "Action"; });

// Eeq uses the inside concentration of one ion: 150 for K+, 15 for Na+. It does not depend on P,
// and on the action curve it changes sign where x passes 15 mM.
TEST_F(FitFixture, CurveEquilibriumIsEKForRestingAndENaForAction) {
    CurveFitTrial trial;
    FillCurve(doc, trial, FitKind::Resting, doc.restingGraph.curveCount, doc.restingGraph.curve);
    FillCurve(doc, trial, FitKind::Action, doc.actionGraph.curveCount, doc.actionGraph.curve);
    // The divisions by 150 and 15 are multiplications by the nearest doubles; near x = 150
    // (log close to 0) a true division would differ in the last digits.
    for (int i = 0; i < doc.restingGraph.curveCount; ++i) {
        const CurvePoint& c = doc.restingGraph.curve[static_cast<std::size_t>(i)];
        EXPECT_EQ(c.eeq, NernstPotential(293.16, c.x * (1.0 / 150.0))) << i;
    }
    for (int i = 0; i < doc.actionGraph.curveCount; ++i) {
        const CurvePoint& c = doc.actionGraph.curve[static_cast<std::size_t>(i)];
        EXPECT_EQ(c.eeq, NernstPotential(293.16, c.x * (1.0 / 15.0))) << i;
    }
    // With P = 0 the resting curve is E(K) itself.
    EXPECT_NEAR(doc.restingGraph.curve[0].vghk, doc.restingGraph.curve[0].eeq, 1e-9);
}

// Statistics of hand-made Vtrial/Vexp/SEM sets.
struct StatsCase {
    const char* name;
    std::vector<double> d;  // Vtrial - Vexp per point
    std::vector<double> sem;
    double avSumSq;
    double avSumSqSem;
};

class StatsTable : public FitFixture, public ::testing::WithParamInterface<StatsCase> {};

TEST_P(StatsTable, BothKindsGiveTheSameFigures) {
    const StatsCase& c = GetParam();
    for (std::size_t i = 0; i < c.d.size(); ++i) {
        AddRestPoint(1.0 + static_cast<double>(i), -50.0, c.sem[i]);
        doc.restingGraph.points[i].vtrial = -50.0 + c.d[i];
        AddActionPoint(10.0 + static_cast<double>(i), 20.0, c.sem[i]);
        doc.actionGraph.points[i].vtrial = 20.0 + c.d[i];
    }
    // Set by hand: FitStatistics gives zeros without the flag, and ApplyTrial would overwrite the
    // Vtrial values made here.
    doc.restingGraph.fitDone = true;
    doc.actionGraph.fitDone = true;
    for (FitKind kind : {FitKind::Resting, FitKind::Action}) {
        const FitFigures f = FitStatistics(doc, kind);
        EXPECT_DOUBLE_EQ(f.avSumSq, c.avSumSq) << c.name;
        EXPECT_DOUBLE_EQ(f.s, std::sqrt(c.avSumSq)) << c.name;
        EXPECT_DOUBLE_EQ(f.avSumSqSem, c.avSumSqSem) << c.name;
    }
}

// With m the largest SEM of the set, each squared difference is weighted by (m / SEM) squared, and
// the sum is divided by the number of points. Equal SEMs therefore give the plain mean, (1 + 4 +
// 9) / 3. When each SEM is 0, m is 0 too, and the weighted figure is 0 although the plain one is
// 2.5.
INSTANTIATE_TEST_SUITE_P(Weighting, StatsTable,
                         ::testing::Values(
                             // m = 2: weights 4 and 1: (1*4 + 4*1) / 2.
                             StatsCase{"largest SEM weighs 1", {1, 2}, {1, 2}, 2.5, 4.0},
                             StatsCase{"equal SEMs", {1, -2, 3}, {3, 3, 3}, 14.0 / 3.0, 14.0 / 3.0},
                             StatsCase{"every SEM zero", {1, 2}, {0, 0}, 2.5, 0.0},
                             // 0.0005 is below the threshold: weight m^2 = 4, not (2/0.0005)^2.
                             StatsCase{"tiny SEM gets m squared", {1, 1}, {0.0005, 2}, 1.0, 2.5},
                             // 0.001 is at the threshold: divided, weight (0.002/0.001)^2.
                             StatsCase{
                                 "threshold SEM is divided", {1, 1}, {0.001, 0.002}, 1.0, 2.5},
                             StatsCase{"perfect fit", {0, 0, 0}, {1, 2, 3}, 0.0, 0.0},
                             StatsCase{"one point", {-3}, {0.5}, 9.0, 9.0}),
                         [](const auto& p) { return TestName(p.param.name); });

// The weighted term is (d squared x m squared) / (SEM squared): both squares are formed before
// they are multiplied. Multiplying left to right (d x d x m x m) differs in the last bit for
// these values, which can decide a tie between trials.
TEST_F(FitFixture, WeightedTermSquaresBeforeMultiplying) {
    AddRestPoint(1.0, 0.0, 1.3);
    doc.restingGraph.points[0].vtrial = 1.3;
    doc.restingGraph.fitDone = true;
    const double d2 = 1.3 * 1.3;
    EXPECT_EQ(FitStatistics(doc, FitKind::Resting).avSumSqSem, (d2 * d2) / d2);

    // Below the threshold the term is d squared x m squared.
    AddActionPoint(10.0, 0.0, 2.9);
    // The point before this one has no difference and only supplies m = 2.9. This one has SEM 0
    // and carries the whole sum, which is halved because there are two points.
    AddActionPoint(20.0, 0.0, 0.0);
    doc.actionGraph.points[1].vtrial = 0.1;
    doc.actionGraph.fitDone = true;
    EXPECT_EQ(FitStatistics(doc, FitKind::Action).avSumSqSem, ((0.1 * 0.1) * (2.9 * 2.9)) / 2.0);
}

// Vtrial is 10 mV off Vexp, yet the figures are 0 because fitDone is unset: Vtrial means nothing
// until a trial has filled it.
TEST_F(FitFixture, StatisticsAreZeroWithoutAFitOrWithoutPoints) {
    AddRestPoint(5.0, -80.0, 1.0);
    doc.restingGraph.points[0].vtrial = -70.0;
    const FitFigures notDone = FitStatistics(doc, FitKind::Resting);
    EXPECT_EQ(notDone.s, 0.0);
    EXPECT_EQ(notDone.avSumSq, 0.0);
    EXPECT_EQ(notDone.avSumSqSem, 0.0);

    doc.actionGraph.fitDone = true;  // flag set but no action points
    const FitFigures noPoints = FitStatistics(doc, FitKind::Action);
    EXPECT_EQ(noPoints.avSumSq, 0.0);
    EXPECT_EQ(noPoints.avSumSqSem, 0.0);
}

TEST_F(FitFixture, MakeTrialStoresItsFiguresOnce) {
    // Points lying exactly on the P = 0.014 curve.
    const double kos[] = {0.5, 5.0, 50.0, 150.0};
    const double sems[] = {2.0, 1.0, 0.5, 0.25};
    for (int i = 0; i < 4; ++i) {
        AddRestPoint(kos[i], PredictedPotential(293.16, FitKind::Resting, kos[i], 0.014), sems[i]);
    }
    const CurveFitTrial& exact = MakeTrial(doc, FitKind::Resting, 0.014);
    EXPECT_EQ(exact.p, 0.014);
    // Exact zero is possible because Vexp was made by PredictedPotential with the same arguments
    // that give Vtrial.
    EXPECT_EQ(exact.avSumSq, 0.0);
    EXPECT_EQ(exact.avSumSqSem, 0.0);
    EXPECT_EQ(exact.s, 0.0);

    const CurveFitTrial& off = MakeTrial(doc, FitKind::Resting, 0.05);
    double sumSq = 0;
    double sumW = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const RestingPoint& pt = doc.restingGraph.points[i];
        EXPECT_EQ(pt.vtrial, PredictedPotential(293.16, FitKind::Resting, pt.ko, 0.05));
        const double d = pt.vtrial - pt.vexp;
        sumSq += d * d;
        // 4.0 is m squared: the largest SEM is 2.0.
        sumW += d * d * 4.0 / (pt.sem * pt.sem);
    }
    EXPECT_DOUBLE_EQ(off.avSumSq, sumSq / 4);
    EXPECT_DOUBLE_EQ(off.s, std::sqrt(sumSq / 4));
    EXPECT_DOUBLE_EQ(off.avSumSqSem, sumW / 4);
    EXPECT_GT(off.avSumSq, 1.0);

    // The curve and Vtrial belong to the latest trial; the list keeps the order made.
    ASSERT_EQ(doc.restingGraph.trials.size(), 2u);
    EXPECT_EQ(doc.restingGraph.trials[0]->p, 0.014);
    EXPECT_EQ(doc.restingGraph.curveCount, 151);
    EXPECT_EQ(doc.restingGraph.curve[0].vghk,
              PredictedPotential(293.16, FitKind::Resting, 0.1, 0.05));

    // Editing the points later changes no earlier trial.
    doc.restingGraph.points[0].vexp += 10.0;
    EXPECT_EQ(doc.restingGraph.trials[0]->avSumSq, 0.0);
    EXPECT_TRUE(doc.actionGraph.trials.empty());
}

// Best-trial choice over plain and SEM-weighted scores.
struct BestCase {
    const char* name;
    std::vector<double> plain;
    std::vector<double> weighted;
    int bestPlain;
    int bestWeighted;
};

class BestTable : public ::testing::TestWithParam<BestCase> {};

// Both score lists must have the same length, as weighted is read with plain's index. p holds that
// index, which tells the trials apart.
RecordList<CurveFitTrial> MakeTrials(const BestCase& c) {
    RecordList<CurveFitTrial> list;
    for (std::size_t i = 0; i < c.plain.size(); ++i) {
        auto t = std::make_unique<CurveFitTrial>();
        t->p = static_cast<double>(i);
        t->avSumSq = c.plain[i];
        t->avSumSqSem = c.weighted[i];
        list.push_back(std::move(t));
    }
    return list;
}

TEST_P(BestTable, SmallestScoreEarliestFirst) {
    const BestCase& c = GetParam();
    const RecordList<CurveFitTrial> list = MakeTrials(c);
    EXPECT_EQ(BestTrialIndex(list, false), c.bestPlain) << c.name;
    EXPECT_EQ(BestTrialIndex(list, true), c.bestWeighted) << c.name;
    EXPECT_EQ(BestTrial(list, false), list[static_cast<std::size_t>(c.bestPlain)].get());
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The rule acts like a search that starts at index 0 with a limit of 1e20 and moves only to a
// strictly smaller score. Equal minima thus keep the earlier trial, and a NaN loses because
// comparing with it is false. When no score gets under 1e20 the answer is index 0, not -1.
INSTANTIATE_TEST_SUITE_P(
    Rule, BestTable,
    ::testing::Values(BestCase{"one trial", {5}, {7}, 0, 0},
                      BestCase{"plain and weighted differ", {3, 1, 2}, {1, 3, 2}, 1, 0},
                      BestCase{"earliest of equal minima", {2, 1, 1}, {4, 4, 4}, 1, 0},
                      BestCase{"NaN never wins", {kNaN, 2, kNaN}, {kNaN, kNaN, 1}, 1, 2},
                      BestCase{"nothing below 1e20", {1e20, kInf, kNaN}, {2e20, 1e20, 1e30}, 0, 0},
                      BestCase{"all weighted zero", {3, 2, 1}, {0, 0, 0}, 2, 0},
                      BestCase{"last is best", {9, 8, 7, 6}, {9, 8, 7, 6}, 3, 3}),
    [](const auto& p) { return TestName(p.param.name); });

TEST(BestTrial, EmptyListHasNone) {
    const RecordList<CurveFitTrial> list;
    EXPECT_EQ(BestTrialIndex(list, false), -1);
    EXPECT_EQ(BestTrial(list, true), nullptr);
}

TEST_F(FitFixture, UpdateBestTrialFollowsTheSemPreference) {
    for (double p : {0.01, 0.02, 0.03}) {
        doc.actionGraph.trials.push_back(std::make_unique<CurveFitTrial>());
        doc.actionGraph.trials.back()->p = p;
    }
    // Plain scores 5, 2, 3 favour the second trial and weighted scores 1, 6, 3 the first, so the
    // preference decides.
    doc.actionGraph.trials[0]->avSumSq = 5;
    doc.actionGraph.trials[0]->avSumSqSem = 1;
    doc.actionGraph.trials[1]->avSumSq = 2;
    doc.actionGraph.trials[1]->avSumSqSem = 6;
    doc.actionGraph.trials[2]->avSumSq = 3;
    doc.actionGraph.trials[2]->avSumSqSem = 3;

    doc.prefs.allowForSem = 0;
    UpdateBestTrial(doc, FitKind::Action);
    EXPECT_EQ(doc.actionGraph.bestTrial, doc.actionGraph.trials[1].get());
    EXPECT_EQ(doc.restingGraph.bestTrial, nullptr);

    doc.prefs.allowForSem = 1;
    UpdateBestTrial(doc, FitKind::Action);
    EXPECT_EQ(doc.actionGraph.bestTrial, doc.actionGraph.trials[0].get());

    // An empty list leaves the reference as it is (none after clearing).
    UpdateBestTrial(doc, FitKind::Resting);
    EXPECT_EQ(doc.restingGraph.bestTrial, nullptr);
    // Clearing has to reset bestTrial itself. It points to a trial owned by the list, and
    // UpdateBestTrial leaves it alone when the list is empty, so it would otherwise dangle.
    doc.ClearActionTrials();
    UpdateBestTrial(doc, FitKind::Action);
    EXPECT_EQ(doc.actionGraph.bestTrial, nullptr);
}

}  // namespace
}  // namespace zorvel
