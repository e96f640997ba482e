#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/document.h"
#include "core/records.h"

namespace zorvel {

// Which graph a trial fits: resting potential against [K]o, or action-potential peak
// against [Na]o (with [K]o fixed at 5 mM).
enum class FitKind { Resting, Action };

using CurveArray = std::array<CurvePoint, kMaxCurvePoints>;

namespace fit {
inline constexpr double kRestCurveStart = 0.1;    // mM [K]o
inline constexpr double kActionCurveStart = 1.0;  // mM [Na]o
inline constexpr double kCurveEnd = 150.0;
inline constexpr double kSemThreshold = 0.001;  // mV: smaller SEMs get the weight m squared
inline constexpr double kLargestSemStart = -1000.0;
inline constexpr double kBestValueStart = 1e20;
}  // namespace fit

// Step factor between neighbouring curve points: 1500 to the power 1/150.
double CurveStepFactor();

// GHK prediction at concentration x on the kind's axis, with [K]i 150 and [Na]i 15.
double PredictedPotential(double temp, FitKind kind, double x, double ratio);

// Fills Vtrial of the kind's points for the trial's ratio (setting the kind's fit flag when
// there is at least one point), then the predicted curve.
void ApplyTrial(Document& doc, const CurveFitTrial& trial, FitKind kind, std::int32_t& curveCount,
                CurveArray& curve);

// The predicted curve: x from 0.1 (resting) or 1 (action) mM, times the step factor, up to
// 150 mM and at most 200 points, with the GHK potential and the equilibrium potential.
void FillCurve(const Document& doc, const CurveFitTrial& trial, FitKind kind,
               std::int32_t& curveCount, CurveArray& curve);
// The same curve for ratio p at temperature temp; returns its point count.
std::int32_t FillCurve(double temp, FitKind kind, double p, CurveArray& curve);

struct FitFigures {
    double s = 0;           // standard error of estimate
    double avSumSq = 0;     // average sum of squares
    double avSumSqSem = 0;  // average sum of squares weighted by the SEMs
};

// Goodness of fit of the kind's current Vtrial values; all zero while the kind's fit flag is
// clear or there are no points.
FitFigures FitStatistics(const Document& doc, FitKind kind);

// One whole trial as the graph page makes it: appends a trial with ratio p to the kind's
// list, applies it to the kind's points and curve and stores its figures. Returns the trial.
CurveFitTrial& MakeTrial(Document& doc, FitKind kind, double p);

// The value a trial is judged by: the SEM-weighted average when allowForSem, else the plain.
double TrialScore(const CurveFitTrial& trial, bool allowForSem);

// Index of the best trial: the strictly smallest score in list order, starting from 1e20 at
// index 0, so the earliest of equal minima wins, a NaN never wins and the first trial is
// taken when no score is below 1e20. -1 for an empty list.
int BestTrialIndex(const RecordList<CurveFitTrial>& trials, bool allowForSem);

// The best trial of the list, or null when it is empty.
const CurveFitTrial* BestTrial(const RecordList<CurveFitTrial>& trials, bool allowForSem);

// The score a trial of ratio p would get from the kind's current points, computed exactly as
// MakeTrial computes it (the SEM-weighted average when allowForSem, else the plain one), without
// making the trial. 0 when the kind has no points.
double ScoreAtRatio(const Document& doc, FitKind kind, double p, bool allowForSem);

namespace fit {
inline constexpr double kOptimumRatioMax = 1e6;
inline constexpr double kOptimumRelativePrecision = 1e-6;
}  // namespace fit

struct OptimumFit {
    double p = 0;
    double score = 0;
};

// The ratio P in [0, 1e6] whose score (as ScoreAtRatio) is smallest over the kind's current
// points, to a relative precision of 1e-6: every local minimum of a logarithmic grid (P = 0
// included) is refined, and the smallest wins. None when the kind has no points. For marking:
// the program never shows it to the student.
std::optional<OptimumFit> FindOptimumRatio(const Document& doc, FitKind kind, bool allowForSem);

// Stores the best trial of the kind (by the document's "Allow for SEM") in its best-trial
// reference, as the trials table does on every draw; an empty list leaves the reference.
void UpdateBestTrial(Document& doc, FitKind kind);

}  // namespace zorvel
