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

std::size_t PointCount(const CZorvelDoc& doc, FitKind kind) {
    return ClampedCount(kind == FitKind::Resting ? doc.m_nRestPoints : doc.m_nActionPoints,
                        kMaxPoints);
}

// The fields the statistics read, the same for both point kinds.
template <typename Point>
void Accumulate(const Point* points, std::size_t n, double& sumSq, double& sumW) {
    double m = fit::kLargestSemStart;
    for (std::size_t i = 0; i < n; ++i) {
        if (points[i].SEM > m) {
            m = points[i].SEM;
        }
    }
    // Each square is formed before it is multiplied: (d^2 x m^2) / SEM^2, rounded as written.
    const double m2 = m * m;
    sumSq = 0.0;
    sumW = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = points[i].Vtrial - points[i].Vexp;
        const double d2 = d * d;
        sumSq += d2;
        if (points[i].SEM >= fit::kSemThreshold) {
            sumW += (d2 * m2) / (points[i].SEM * points[i].SEM);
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

void ApplyTrial(CZorvelDoc& doc, const CCurveFitTrial& trial, FitKind kind,
                std::int32_t& curveCount, CurveArray& curve) {
    const double p = trial.m_P;
    const std::size_t n = PointCount(doc, kind);
    for (std::size_t i = 0; i < n; ++i) {
        if (kind == FitKind::Resting) {
            RestingPoint& pt = doc.m_RestPoints[i];
            pt.Vtrial = PredictedPotential(doc.m_Temp, kind, pt.Ko, p);
            doc.m_bRestFitDone = 1;
        } else {
            ActionPoint& pt = doc.m_ActionPoints[i];
            pt.Vtrial = PredictedPotential(doc.m_Temp, kind, pt.Nao, p);
            doc.m_bActionFitDone = 1;
        }
    }
    FillCurve(doc, trial, kind, curveCount, curve);
}

void FillCurve(const CZorvelDoc& doc, const CCurveFitTrial& trial, FitKind kind,
               std::int32_t& curveCount, CurveArray& curve) {
    const double p = trial.m_P;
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
        c.Vghk = PredictedPotential(doc.m_Temp, kind, c.x, p);
        c.Eeq = NernstPotential(doc.m_Temp,
                                c.x * (kind == FitKind::Resting ? kOneOver150 : kOneOver15));
    }
    curveCount = static_cast<std::int32_t>(count);
}

FitFigures FitStatistics(const CZorvelDoc& doc, FitKind kind) {
    const std::size_t n = PointCount(doc, kind);
    const std::int32_t done = kind == FitKind::Resting ? doc.m_bRestFitDone : doc.m_bActionFitDone;
    if (done == 0 || n < 1) {
        return {};
    }
    double sumSq = 0.0;
    double sumW = 0.0;
    if (kind == FitKind::Resting) {
        Accumulate(doc.m_RestPoints.data(), n, sumSq, sumW);
    } else {
        Accumulate(doc.m_ActionPoints.data(), n, sumSq, sumW);
    }
    const double count = static_cast<double>(n);
    FitFigures f;
    f.avSumSq = sumSq / count;
    f.s = std::sqrt(sumSq / count);
    f.avSumSqSem = sumW / count;
    return f;
}

CCurveFitTrial& MakeTrial(CZorvelDoc& doc, FitKind kind, double p) {
    RecordList<CCurveFitTrial>& list =
        kind == FitKind::Resting ? doc.m_RestTrials : doc.m_ActionTrials;
    CCurveFitTrial& trial = *list.emplace_back(std::make_unique<CCurveFitTrial>());
    trial.m_P = p;
    if (kind == FitKind::Resting) {
        ApplyTrial(doc, trial, kind, doc.m_nRestCurve, doc.m_RestCurve);
    } else {
        ApplyTrial(doc, trial, kind, doc.m_nActionCurve, doc.m_ActionCurve);
    }
    const FitFigures f = FitStatistics(doc, kind);
    trial.m_S = f.s;
    trial.m_AvSumSq = f.avSumSq;
    trial.m_AvSumSqSEM = f.avSumSqSem;
    return trial;
}

double TrialScore(const CCurveFitTrial& trial, bool allowForSem) {
    return allowForSem ? trial.m_AvSumSqSEM : trial.m_AvSumSq;
}

int BestTrialIndex(const RecordList<CCurveFitTrial>& trials, bool allowForSem) {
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

const CCurveFitTrial* BestTrial(const RecordList<CCurveFitTrial>& trials, bool allowForSem) {
    const int i = BestTrialIndex(trials, allowForSem);
    return i < 0 ? nullptr : trials[static_cast<std::size_t>(i)].get();
}

void UpdateBestTrial(CZorvelDoc& doc, FitKind kind) {
    const bool allowForSem = doc.m_Prefs.allowForSem != 0;
    RecordList<CCurveFitTrial>& list =
        kind == FitKind::Resting ? doc.m_RestTrials : doc.m_ActionTrials;
    const int i = BestTrialIndex(list, allowForSem);
    if (i < 0) {
        return;
    }
    CCurveFitTrial* best = list[static_cast<std::size_t>(i)].get();
    if (kind == FitKind::Resting) {
        doc.m_pBestRestTrial = best;
    } else {
        doc.m_pBestActionTrial = best;
    }
}

}  // namespace zorvel
