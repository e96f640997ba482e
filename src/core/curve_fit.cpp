#include "core/curve_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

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
    const double p = trial.p;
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
        c.vghk = PredictedPotential(doc.temperature, kind, c.x, p);
        c.eeq = NernstPotential(doc.temperature,
                                c.x * (kind == FitKind::Resting ? kOneOver150 : kOneOver15));
    }
    curveCount = static_cast<std::int32_t>(count);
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
    CurveFitTrial& trial = *list.emplace_back(std::make_unique<CurveFitTrial>());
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
