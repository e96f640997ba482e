// The best possible fit of a graph, as the instructor's marking uses it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/class_tables.h"
#include "core/curve_fit.h"
#include "core/document.h"
#include "core/sample_documents.h"

namespace zorvel {
namespace {

struct Point {
    double x;
    double v;
    double sem;
};

Document Graph(FitKind kind, const std::vector<Point>& points) {
    Document doc(DefaultPreferences());
    for (const Point& p : points) {
        if (kind == FitKind::Resting) {
            RestingPoint& r =
                doc.restingGraph.points[static_cast<std::size_t>(doc.restingGraph.pointCount++)];
            r = RestingPoint{};
            r.ko = p.x;
            r.vexp = p.v;
            r.sem = p.sem;
        } else {
            ActionPoint& a =
                doc.actionGraph.points[static_cast<std::size_t>(doc.actionGraph.pointCount++)];
            a = ActionPoint{};
            a.nao = p.x;
            a.vexp = p.v;
            a.sem = p.sem;
        }
    }
    return doc;
}

// An independent minimisation: a scan of 20,001 ratios from 1e-9 to 1e6 (and 0), then two
// scans of 2,001 ratios around the best so far, each 10 steps wide.
OptimumFit DenseScan(const Document& doc, FitKind kind, bool allowForSem) {
    const auto score = [&](double p) { return ScoreAtRatio(doc, kind, p, allowForSem); };
    OptimumFit best{0.0, score(0.0)};
    double lo = std::log(1e-9);
    double hi = std::log(1e6);
    int steps = 20000;
    for (int level = 0; level < 3; ++level) {
        const double du = (hi - lo) / steps;
        for (int k = 0; k <= steps; ++k) {
            const double p = std::exp(lo + k * du);
            const double s = score(p);
            if (s < best.score) best = {p, s};
        }
        if (best.p == 0.0) break;
        lo = std::log(best.p) - 5 * du;
        hi = std::log(best.p) + 5 * du;
        steps = 2000;
    }
    return best;
}

// The points predicted exactly by ratio p (as a trial of p has them), with the given SEMs.
std::vector<Point> ExactFit(const Document& doc, FitKind kind, double p, std::vector<Point> pts) {
    for (Point& pt : pts) pt.v = PredictedPotential(doc.temperature, kind, pt.x, p);
    return pts;
}

TEST(OptimumRatio, ScoreAtRatioIsWhatATrialOfThatRatioStores) {
    for (const FitKind kind : {FitKind::Resting, FitKind::Action}) {
        Document doc = Graph(kind, {{1, -95, 0.5}, {5, -80, 2}, {20, -50, 0.0005}, {100, 5, 1}});
        for (const double p : {0.0, 1e-9, 0.013, 0.5, 17.25, 1e6}) {
            for (const bool sem : {false, true}) {
                const double expected = TrialScore(MakeTrial(doc, kind, p), sem);
                EXPECT_TRUE(testing::Same(ScoreAtRatio(doc, kind, p, sem), expected))
                    << ExperimentName(kind) << " p " << p << " sem " << sem;
            }
        }
    }
}

TEST(OptimumRatio, FindsTheRatioThatFitsExactlyToOnePartInAMillion) {
    struct Case {
        FitKind kind;
        double p;
        std::vector<Point> points;
    };
    const std::vector<Case> cases = {
        {FitKind::Resting, 0.0137, {{0.5, 0, 1}, {2, 0, 1.5}, {10, 0, 0.5}, {50, 0, 3}}},
        {FitKind::Resting, 3e-5, {{0.1, 0, 1}, {1, 0, 1}, {150, 0, 1}}},
        {FitKind::Action, 21.5, {{10, 0, 2}, {40, 0, 1}, {80, 0, 4}, {150, 0, 1}}},
        {FitKind::Action, 4.2e4, {{5, 0, 1}, {150, 0, 1}}},
    };
    for (const Case& c : cases) {
        const Document plain(DefaultPreferences());
        const Document doc = Graph(c.kind, ExactFit(plain, c.kind, c.p, c.points));
        for (const bool sem : {false, true}) {
            const auto optimum = FindOptimumRatio(doc, c.kind, sem);
            ASSERT_TRUE(optimum);
            EXPECT_NEAR(optimum->p / c.p, 1.0, 1e-6) << c.p;
            EXPECT_LT(optimum->score, 1e-12) << c.p;
            EXPECT_TRUE(testing::Same(optimum->score, ScoreAtRatio(doc, c.kind, optimum->p, sem)));
        }
    }
}

// Local minima of the score on a fine grid (a hundred steps a decade).
std::vector<double> LocalMinima(const Document& doc, FitKind kind, bool allowForSem) {
    std::vector<double> minima;
    double previous = std::numeric_limits<double>::infinity();
    bool falling = true;
    for (int k = -900; k <= 600; ++k) {
        const double s = ScoreAtRatio(doc, kind, std::pow(10.0, k / 100.0), allowForSem);
        if (falling && s > previous) minima.push_back(std::pow(10.0, (k - 1) / 100.0));
        falling = s < previous;
        previous = s;
    }
    return minima;
}

// One point at [K]o 0.1 that a ratio of 1e-4 fits, and a number of points at [K]o 100 that a
// ratio of 10 fits: each group makes a minimum of its own, and the larger group's is deeper.
TEST(OptimumRatio, PicksTheDeeperOfTwoLocalMinimaAsTheDenseScanDoes) {
    const Document plain(DefaultPreferences());
    const double t = plain.temperature;
    struct Case {
        int highPoints;
        double nearRatio;
    };
    for (const Case c : {Case{40, 1.1e-4}, Case{60, 5.45}}) {
        SCOPED_TRACE(c.highPoints);
        std::vector<Point> points = {{0.1, PredictedPotential(t, FitKind::Resting, 0.1, 1e-4), 1}};
        for (int i = 0; i < c.highPoints; ++i) {
            points.push_back({100, PredictedPotential(t, FitKind::Resting, 100, 10), 1});
        }
        const Document doc = Graph(FitKind::Resting, points);
        ASSERT_EQ(LocalMinima(doc, FitKind::Resting, false).size(), 2U);
        const auto optimum = FindOptimumRatio(doc, FitKind::Resting, false);
        ASSERT_TRUE(optimum);
        const OptimumFit scan = DenseScan(doc, FitKind::Resting, false);
        EXPECT_NEAR(std::log(optimum->p / scan.p), 0.0, 1e-5) << optimum->p << " " << scan.p;
        EXPECT_LE(optimum->score, scan.score * (1 + 1e-12));
        EXPECT_NEAR(optimum->p / c.nearRatio, 1.0, 0.05);
    }
}

// Weighting by the SEMs moves the best ratio to the points measured most precisely.
TEST(OptimumRatio, TheSemChoiceDecidesWhichPointsCount) {
    const Document plain(DefaultPreferences());
    const double t = plain.temperature;
    const Document doc =
        Graph(FitKind::Action, {{10, PredictedPotential(t, FitKind::Action, 10, 8), 0.1},
                                {50, PredictedPotential(t, FitKind::Action, 50, 30), 5},
                                {150, PredictedPotential(t, FitKind::Action, 150, 30), 5}});
    for (const bool sem : {false, true}) {
        const auto optimum = FindOptimumRatio(doc, FitKind::Action, sem);
        ASSERT_TRUE(optimum);
        const OptimumFit scan = DenseScan(doc, FitKind::Action, sem);
        EXPECT_NEAR(std::log(optimum->p / scan.p), 0.0, 1e-5) << sem;
        EXPECT_LE(optimum->score, scan.score * (1 + 1e-12)) << sem;
    }
    EXPECT_LT(FindOptimumRatio(doc, FitKind::Action, true)->p,
              FindOptimumRatio(doc, FitKind::Action, false)->p);
}

TEST(OptimumRatio, StopsAtTheEndsOfTheRange) {
    const Document plain(DefaultPreferences());
    const double t = plain.temperature;
    // Below every resting prediction: the smallest ratio, 0, is best.
    Document below =
        Graph(FitKind::Resting, {{1, PredictedPotential(t, FitKind::Resting, 1, 0) - 3, 1},
                                 {10, PredictedPotential(t, FitKind::Resting, 10, 0) - 3, 1}});
    // Above every action prediction: the largest ratio, 1e6, is best.
    Document above =
        Graph(FitKind::Action, {{20, PredictedPotential(t, FitKind::Action, 20, 1e9) + 3, 1},
                                {100, PredictedPotential(t, FitKind::Action, 100, 1e9) + 3, 2}});
    const auto zero = FindOptimumRatio(below, FitKind::Resting, true);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->p, 0.0);
    EXPECT_TRUE(testing::Same(zero->score, ScoreAtRatio(below, FitKind::Resting, 0.0, true)));
    // High [K]o only, where the score barely rises from P = 0: a ratio of 1e-17 scores the
    // same to the last bit or two, and 0 is kept.
    const Document flatAtZero =
        Graph(FitKind::Resting, {{95.97737449711056, -12.546485215332076, 1.8650904672974657},
                                 {95.25081990181904, -13.470438746611244, 0.9360914821519211},
                                 {67.53243092340857, -26.287681137326214, 1.4330630950264658},
                                 {109.47788199997166, -13.474366253068307, 1.7007326371563558},
                                 {44.34948567146571, -28.287180283136966, 1.239115331221262}});
    EXPECT_EQ(FindOptimumRatio(flatAtZero, FitKind::Resting, true)->p, 0.0);
    const auto top = FindOptimumRatio(above, FitKind::Action, false);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->p, 1e6);
}

TEST(OptimumRatio, NoneWithoutPointsAndNoNumberNeverWins) {
    const Document empty(DefaultPreferences());
    EXPECT_FALSE(FindOptimumRatio(empty, FitKind::Resting, true));
    EXPECT_FALSE(FindOptimumRatio(empty, FitKind::Action, false));
    // Equal SEMs of zero make every weighted score 0: the first ratio, 0, is taken.
    const Document flat = Graph(FitKind::Action, {{10, 0, 0}, {100, 30, 0}});
    EXPECT_EQ(FindOptimumRatio(flat, FitKind::Action, true)->p, 0.0);
    // A point that is not a number spoils every score; the search still ends, at 0.
    const Document nan =
        Graph(FitKind::Resting, {{5, std::numeric_limits<double>::quiet_NaN(), 1}, {10, -60, 1}});
    const auto spoilt = FindOptimumRatio(nan, FitKind::Resting, false);
    ASSERT_TRUE(spoilt);
    EXPECT_EQ(spoilt->p, 0.0);
    EXPECT_TRUE(std::isnan(spoilt->score));
}

}  // namespace
}  // namespace zorvel
