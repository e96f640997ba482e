#include "core/curve_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "core/ionic_model.h"

namespace zorvel {

namespace {
constexpr double kOneOver150 = 1.0 / 150.0;
constexpr double kOneOver15 = 1.0 / 15.0;

// Point counts come from files and editors; never walk past the arrays.
std::size_t ClampedCount(std::int32_t n, int capacity) {
    return static_cast<std::size_t>(std::clamp(n, 0, capacity));
}

std::size_t PointCount(const Document& doc, FitKind kind) {
    return ClampedCount(
        kind == FitKind::Resting ? doc.restingGraph.pointCount : doc.actionGraph.pointCount,
        kMaxPoints);
}

// The fields the statistics read, the same for both point kinds.
template <typename Point>
void Accumulate(const Point* points, std::size_t n, double& sumSq, double& sumW) {
    double m = fit::kLargestSemStart;
    for (std::size_t i = 0; i < n; ++i) {
        if (points[i].sem > m) {
            m = points[i].sem;
        }
    }
    // Each square is formed before it is multiplied: (d^2 x m^2) / SEM^2, rounded as written.
    const double m2 = m * m;
    sumSq = 0.0;
    sumW = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = points[i].vtrial - points[i].vexp;
        const double d2 = d * d;
        sumSq += d2;
        if (points[i].sem >= fit::kSemThreshold) {
            sumW += (d2 * m2) / (points[i].sem * points[i].sem);
        } else {
            sumW += d2 * m2;
        }
    }
}

double X(const RestingPoint& p) {
    return p.ko;
}
double X(const ActionPoint& p) {
    return p.nao;
}

// The score of ratio p over a graph's points as a trial of p followed by FitStatistics has it,
// arranged for many ratios: the concentrations, the largest SEM and the squared SEMs are taken
// once, and each sum is formed in the order and with the roundings of Accumulate.
class RatioScore {
public:
    template <typename Point>
    RatioScore(const Point* points, std::size_t n, double temp, FitKind kind, bool allowForSem)
        : m_temp(temp), m_kind(kind), m_allowForSem(allowForSem) {
        double m = fit::kLargestSemStart;
        for (std::size_t i = 0; i < n; ++i) {
            if (points[i].sem > m) m = points[i].sem;
        }
        m_m2 = m * m;
        m_terms.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Point& pt = points[i];
            m_terms.push_back({X(pt), pt.vexp, pt.sem * pt.sem, pt.sem >= fit::kSemThreshold});
        }
    }

    double operator()(double p) const {
        if (m_terms.empty()) return 0.0;
        double sum = 0.0;
        for (const Term& t : m_terms) {
            const double d = PredictedPotential(m_temp, m_kind, t.x, p) - t.vexp;
            const double d2 = d * d;
            if (!m_allowForSem) {
                sum += d2;
            } else if (t.weighted) {
                sum += (d2 * m_m2) / t.sem2;
            } else {
                sum += d2 * m_m2;
            }
        }
        return sum / static_cast<double>(m_terms.size());
    }

private:
    struct Term {
        double x;
        double vexp;
        double sem2;
        bool weighted;
    };
    double m_temp;
    FitKind m_kind;
    bool m_allowForSem;
    double m_m2 = 0.0;
    std::vector<Term> m_terms;
};

RatioScore MakeRatioScore(const Document& doc, FitKind kind, bool allowForSem) {
    const std::size_t n = PointCount(doc, kind);
    if (kind == FitKind::Resting) {
        return RatioScore(doc.restingGraph.points.data(), n, doc.temperature, kind, allowForSem);
    }
    return RatioScore(doc.actionGraph.points.data(), n, doc.temperature, kind, allowForSem);
}

}  // namespace

double CurveStepFactor() {
    return std::pow(1500.0, 1.0 / 150.0);
}

double PredictedPotential(double temp, FitKind kind, double x, double ratio) {
    if (kind == FitKind::Resting) {
        return GhkPotential(temp, ionic::kNominalKi, ionic::kNominalNai, x,
                            ionic::kTotalCations - x, ratio);
    }
    return GhkPotential(temp, ionic::kNominalKi, ionic::kNominalNai, ionic::kActionKo, x, ratio);
}

void ApplyTrial(Document& doc, const CurveFitTrial& trial, FitKind kind, std::int32_t& curveCount,
                CurveArray& curve) {
    const double p = trial.p;
    const std::size_t n = PointCount(doc, kind);
    for (std::size_t i = 0; i < n; ++i) {
        if (kind == FitKind::Resting) {
            RestingPoint& pt = doc.restingGraph.points[i];
            pt.vtrial = PredictedPotential(doc.temperature, kind, pt.ko, p);
            doc.restingGraph.fitDone = true;
        } else {
            ActionPoint& pt = doc.actionGraph.points[i];
            pt.vtrial = PredictedPotential(doc.temperature, kind, pt.nao, p);
            doc.actionGraph.fitDone = true;
        }
    }
    FillCurve(doc, trial, kind, curveCount, curve);
}

void FillCurve(const Document& doc, const CurveFitTrial& trial, FitKind kind,
               std::int32_t& curveCount, CurveArray& curve) {
    curveCount = FillCurve(doc.temperature, kind, trial.p, curve);
}

std::int32_t FillCurve(double temp, FitKind kind, double p, CurveArray& curve) {
    const double r = CurveStepFactor();
    std::size_t count = 0;
    double x = kind == FitKind::Resting ? fit::kRestCurveStart : fit::kActionCurveStart;
    while (x <= fit::kCurveEnd && count < curve.size()) {
        curve[count].x = x;
        ++count;
        x *= r;
    }
    for (std::size_t i = 0; i < count; ++i) {
        CurvePoint& c = curve[i];
        c.vghk = PredictedPotential(temp, kind, c.x, p);
        c.eeq = NernstPotential(temp, c.x * (kind == FitKind::Resting ? kOneOver150 : kOneOver15));
    }
    return static_cast<std::int32_t>(count);
}

FitFigures FitStatistics(const Document& doc, FitKind kind) {
    const std::size_t n = PointCount(doc, kind);
    const std::int32_t done =
        kind == FitKind::Resting ? doc.restingGraph.fitDone : doc.actionGraph.fitDone;
    if (done == 0 || n < 1) {
        return {};
    }
    double sumSq = 0.0;
    double sumW = 0.0;
    if (kind == FitKind::Resting) {
        Accumulate(doc.restingGraph.points.data(), n, sumSq, sumW);
    } else {
        Accumulate(doc.actionGraph.points.data(), n, sumSq, sumW);
    }
    const double count = static_cast<double>(n);
    FitFigures f;
    f.avSumSq = sumSq / count;
    f.s = std::sqrt(sumSq / count);
    f.avSumSqSem = sumW / count;
    return f;
}

CurveFitTrial& MakeTrial(Document& doc, FitKind kind, double p) {
    RecordList<CurveFitTrial>& list =
        kind == FitKind::Resting ? doc.restingGraph.trials : doc.actionGraph.trials;
    auto made = std::make_unique<CurveFitTrial>();
    CurveFitTrial& trial = *made;
    trial.p = p;
    if (kind == FitKind::Resting) {
        ApplyTrial(doc, trial, kind, doc.restingGraph.curveCount, doc.restingGraph.curve);
    } else {
        ApplyTrial(doc, trial, kind, doc.actionGraph.curveCount, doc.actionGraph.curve);
    }
    const FitFigures f = FitStatistics(doc, kind);
    trial.s = f.s;
    trial.avSumSq = f.avSumSq;
    trial.avSumSqSem = f.avSumSqSem;
    list.push_back(std::move(made));  // complete: the list's revision stands for its records
    return trial;
}

double TrialScore(const CurveFitTrial& trial, bool allowForSem) {
    return allowForSem ? trial.avSumSqSem : trial.avSumSq;
}

int BestTrialIndex(const RecordList<CurveFitTrial>& trials, bool allowForSem) {
    if (trials.empty()) {
        return -1;
    }
    double best = fit::kBestValueStart;
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < trials.size(); ++i) {
        const double v = TrialScore(*trials[i], allowForSem);
        if (v < best) {
            best = v;
            bestIndex = i;
        }
    }
    return static_cast<int>(bestIndex);
}

const CurveFitTrial* BestTrial(const RecordList<CurveFitTrial>& trials, bool allowForSem) {
    const int i = BestTrialIndex(trials, allowForSem);
    return i < 0 ? nullptr : trials[static_cast<std::size_t>(i)].get();
}

double ScoreAtRatio(const Document& doc, FitKind kind, double p, bool allowForSem) {
    return MakeRatioScore(doc, kind, allowForSem)(p);
}

namespace {

struct Minimum {
    double x = 0;
    double fx = 0;
};

// Brent's minimisation without derivatives on [a, b], starting from x inside with f(x) = fx:
// parabolic steps where they behave, golden-section steps otherwise. Ends when x is known to
// within about 2 (sqrt(eps) |x| + tol / 3).
template <typename F>
Minimum BrentMinimum(F f, double a, double b, double x, double fx, double tol) {
    constexpr double kGolden = 0.3819660112501051;  // (3 - sqrt(5)) / 2
    const double eps = std::sqrt(std::numeric_limits<double>::epsilon());
    double w = x;
    double v = x;
    double fw = fx;
    double fv = fx;
    double d = 0.0;
    double e = 0.0;
    for (int iteration = 0; iteration < 200; ++iteration) {
        const double xm = 0.5 * (a + b);
        const double tol1 = eps * std::fabs(x) + tol / 3.0;
        const double tol2 = 2.0 * tol1;
        if (std::fabs(x - xm) <= tol2 - 0.5 * (b - a)) break;
        bool golden = true;
        if (std::fabs(e) > tol1) {
            const double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2.0 * (q - r);
            if (q > 0.0) p = -p;
            q = std::fabs(q);
            const double previousStep = e;
            e = d;
            if (std::fabs(p) < std::fabs(0.5 * q * previousStep) && p > q * (a - x) &&
                p < q * (b - x)) {
                d = p / q;
                const double u = x + d;
                if (u - a < tol2 || b - u < tol2) d = xm >= x ? tol1 : -tol1;
                golden = false;
            }
        }
        if (golden) {
            e = (x >= xm ? a : b) - x;
            d = kGolden * e;
        }
        const double u = std::fabs(d) >= tol1 ? x + d : x + (d >= 0.0 ? tol1 : -tol1);
        const double fu = f(u);
        if (fu <= fx) {
            (u >= x ? a : b) = x;
            v = w;
            fv = fw;
            w = x;
            fw = fx;
            x = u;
            fx = fu;
        } else {
            (u < x ? a : b) = u;
            if (fu <= fw || w == x) {
                v = w;
                fv = fw;
                w = u;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    return {x, fx};
}

// The grid the search starts from: P = 0, then 1e-9 to 1e6 at four steps a decade. A point's
// prediction moves from its P = 0 value to its saturated one over about two decades of P, so
// distinct minima of the score lie further apart than a grid step.
constexpr int kGridLowestDecade = -9;
constexpr int kGridStepsPerDecade = 4;
constexpr int kGridPositive = (6 - kGridLowestDecade) * kGridStepsPerDecade + 1;
constexpr int kGridSize = kGridPositive + 1;

const std::array<double, kGridSize>& RatioGrid() {
    static const std::array<double, kGridSize> grid = [] {
        std::array<double, kGridSize> g{};
        for (int k = 0; k < kGridPositive; ++k) {
            g[static_cast<std::size_t>(k + 1)] =
                std::pow(10.0, kGridLowestDecade + static_cast<double>(k) / kGridStepsPerDecade);
        }
        g.back() = fit::kOptimumRatioMax;
        return g;
    }();
    return grid;
}

// Scores compared by the search: a score that is not a number never wins.
double Comparable(double score) {
    return std::isnan(score) ? std::numeric_limits<double>::infinity() : score;
}

// Whether a score beats the best so far by more than rounding can make up: a near tie keeps
// the earlier candidate, which has the smaller ratio, so a score that is flattest at P = 0 gives
// exactly 0 and not some 1e-17.
bool Beats(double score, double best) {
    const double a = Comparable(score);
    const double b = Comparable(best);
    if (std::isinf(b)) return a < b;
    return a < b - 16.0 * std::numeric_limits<double>::epsilon() * std::fabs(b);
}

}  // namespace

std::optional<OptimumFit> FindOptimumRatio(const Document& doc, FitKind kind, bool allowForSem) {
    const std::size_t n = PointCount(doc, kind);
    if (n == 0) return std::nullopt;
    const RatioScore score = MakeRatioScore(doc, kind, allowForSem);
    const std::array<double, kGridSize>& grid = RatioGrid();
    std::array<double, kGridSize> scores{};
    OptimumFit best{grid[0], score(grid[0])};
    scores[0] = best.score;
    for (std::size_t i = 1; i < grid.size(); ++i) {
        scores[i] = score(grid[i]);
        if (Beats(scores[i], best.score)) best = {grid[i], scores[i]};
    }
    const auto consider = [&](double p) {
        p = std::clamp(p, 0.0, fit::kOptimumRatioMax);
        const double s = score(p);
        if (Beats(s, best.score)) best = {p, s};
    };
    const double tol = 0.1 * fit::kOptimumRelativePrecision;
    const std::size_t last = grid.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const double here = Comparable(scores[i]);
        // Strict on the left, so a flat stretch counts as one minimum, at its smallest P.
        const bool minimum = (i == 0 || here < Comparable(scores[i - 1])) &&
                             (i == last || here <= Comparable(scores[i + 1]));
        if (!minimum) continue;
        if (i == 0) {
            // Between 0 and the first grid ratio the score is nearly linear in P.
            const auto f = [&](double p) { return Comparable(score(p)); };
            const double b = grid[1];
            const double x = 0.5 * b;
            consider(BrentMinimum(f, 0.0, b, x, f(x), tol * b).x);
            continue;
        }
        // Elsewhere in the logarithm of P, so the precision is relative.
        const auto f = [&](double u) { return Comparable(score(std::exp(u))); };
        const double step = std::log(10.0) / kGridStepsPerDecade;
        const double a = std::log(grid[i]) - step;
        const double b = i == last ? std::log(grid[i]) : std::log(grid[i + 1]);
        double x = std::log(grid[i]);
        double fx = here;
        if (i == last) {
            x = b - 0.5 * step;
            fx = f(x);
        }
        consider(std::exp(BrentMinimum(f, a, b, x, fx, tol).x));
    }
    return best;
}

void UpdateBestTrial(Document& doc, FitKind kind) {
    const bool allowForSem = doc.prefs.allowForSem != 0;
    RecordList<CurveFitTrial>& list =
        kind == FitKind::Resting ? doc.restingGraph.trials : doc.actionGraph.trials;
    const int i = BestTrialIndex(list, allowForSem);
    if (i < 0) {
        return;
    }
    CurveFitTrial* best = list[static_cast<std::size_t>(i)].get();
    if (kind == FitKind::Resting) {
        doc.restingGraph.bestTrial = best;
    } else {
        doc.actionGraph.bestTrial = best;
    }
}

}  // namespace zorvel
