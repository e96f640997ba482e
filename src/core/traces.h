#pragma once

#include <array>
#include <vector>

#include "core/random.h"
#include "core/records.h"

namespace zorvel {

// The waveform of an action potential in arbitrary units: 0..39 upstroke and repolarisation
// (maximum 23.9 at index 28), 40..79 the after-hyperpolarisation (minimum -3.45 at index 47).
extern const std::array<double, kTraceSamples> APShapeTable;
inline constexpr double kAPUpstrokeScale = 0.041841004184100423;  // 1 / 23.9
inline constexpr double kAPAfterScale = 0.2898550724637681;       // 1 / 3.45
inline constexpr double kTraceNoise = 2.0;                        // mV, +-

// A cell's flat recording: every point v + RandomSpread(2), drawn in index order.
void FillFlatTrace(CroTrace& trace, double v, RandomGenerator& rng);

// Overwrites the trace with an action potential rising from vm to vpeak (index 28) and
// falling to vahp (index 47), each point with its own noise, drawn in index order.
void FillActionPotential(CroTrace& trace, double vm, double vpeak, double vahp,
                         RandomGenerator& rng);

// Point-by-point mean of the given traces; all zeros when there are none.
CroTrace AverageTraces(const std::vector<const CroTrace*>& traces);

// Mean, SEM and count of one group's pierced cells, with the mean after-hyperpolarisation
// for the action experiment. n = 0 gives 0 for all; n = 1 gives SEM 0.
struct GroupStatistics {
    int n = 0;
    double mean = 0;
    double sem = 0;
    double meanAhp = 0;
};
GroupStatistics ComputeGroupStatistics(const std::vector<double>& values,
                                       const std::vector<double>& ahpValues = {});

}  // namespace zorvel
