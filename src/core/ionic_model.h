#pragma once

#include "core/random.h"

namespace zorvel {

class Document;

// Physical constants of the membrane model.
namespace ionic {
inline constexpr double kROverF = 0.0000861708401261521;  // V/K
inline constexpr double kTemperature = 293.16;            // K (20.0 C)
inline constexpr double kNominalKi = 150.0;               // mM
inline constexpr double kNominalNai = 15.0;               // mM
inline constexpr double kTotalCations = 155.5;            // mM: [K]o + [Na]o (+ choline)
inline constexpr double kActionKo = 5.0;                  // mM, fixed in the action experiment
inline constexpr double kRestKoMin = 0.5;
inline constexpr double kRestKoMax = 150.0;
inline constexpr double kActionNaoMin = 5.0;
inline constexpr double kActionNaoMax = 150.0;
}  // namespace ionic

// A uniformly distributed double in [-x, +x] from one generator value r:
// (r * (1/32767) - 0.5) * x * 2.
double RandomSpread(RandomGenerator& rng, double x);

// GHK potential in mV for a membrane permeable to K+ and Na+ with ratio = P(Na)/P(K).
// Returns 0 when the quotient is exactly 0.
double GhkPotential(double temp, double ki, double nai, double ko, double nao, double ratio);

// Nernst potential in mV; ratio is outside over inside concentration.
double NernstPotential(double temp, double ratio);

// The hidden values of one simulated cell (mM, dimensionless ratios, mV).
struct CellIonicValues {
    double ki = 0;
    double nai = 0;
    double restRatio = 0;
    double peakRatio = 0;
    double ahpRatio = 0;
    double vm = 0;
    double vpeak = 0;
    double vahp = 0;
};

// Solution rules: the external cations always add up to 155.5 mM.
void SetRestingSolution(Document& doc, double ko);
void SetActionSolution(Document& doc, double nao);

// Drawn once at the start of every group. The resting variant draws only the resting ratio;
// the action variant draws rest, peak and after-hyperpolarisation ratios in that order.
void DrawRestingGroupRatios(Document& doc, RandomGenerator& rng);
void DrawActionGroupRatios(Document& doc, RandomGenerator& rng);

// ek and ena of the solution with [K]i 150 and [Na]i 15.
void ComputeNominalNernst(Document& doc, double ko, double nao);

// experiment.ekGroup and experiment.enaGroup from the mean [K]i and [Na]i of the pierced cells; the
// nominal 150 and 15 when none is pierced. `pierced` points at `count` cells' values.
void ComputeMeanCellNernst(Document& doc, double ko, double nao,
                           const CellIonicValues* const* pierced, int count);

// One cell's values, drawing in a fixed order. Returns false (and leaves the three
// potentials as they were) when the GHK quotient is exactly zero. The caller clears the
// cell's action-potential flag in either case.
bool ComputeCellValues(const Document& doc, RandomGenerator& rng, double ko, double nao,
                       CellIonicValues& cell);

}  // namespace zorvel
