/*
 * Builds simulated voltage traces and reduces groups of cells to averages. Flat traces are a level
 * plus noise, while action potentials scale one shared shape table to the requested voltages. The
 * averaging functions work on finished traces and values and draw no random numbers.
 */
#include "core/traces.h"

#include <cmath>

#include "core/ionic_model.h"

namespace zorvel {

const std::array<double, kTraceSamples> APShapeTable = {
    0,    0,     0,    0,     0,    0,     0,    0,     0,    0,      //
    0,    0.6,   1.3,  1.9,   2.2,  2.6,   2.8,  2.9,   3.0,  3.3,    //
    5.0,  7.5,   10.5, 14.0,  17.3, 20.0,  22.2, 23.7,  23.9, 23.0,   //
    21.7, 20.4,  18.0, 15.5,  12.8, 10.0,  7.2,  5.0,   3.1,  1.1,    //
    -0.3, -1.4,  -2.3, -3.0,  -3.2, -3.3,  -3.4, -3.45, -3.4, -3.3,   //
    -3.1, -2.9,  -2.8, -2.6,  -2.4, -2.2,  -2.1, -2.0,  -1.9, -1.8,   //
    -1.7, -1.65, -1.6, -1.55, -1.5, -1.45, -1.4, -1.35, -1.3, -1.25,  //
    -1.2, -1.15, -1.1, -1.05, -1.0, -0.95, -0.9, -0.85, -0.8, -0.75,
};

void FillFlatTrace(CroTrace& trace, double v, RandomGenerator& rng) {
    for (double& point : trace.samples) {
        point = v + RandomSpread(rng, kTraceNoise);
    }
}

// With vm = -70, vpeak = 40 and vahp = -80, a is 110 and b is 10. Before noise, index 28 gives 110
// - 70 = 40 and index 47 gives -10 - 70 = -80.
void FillActionPotential(CroTrace& trace, double vm, double vpeak, double vahp,
                         RandomGenerator& rng) {
    const double a = vpeak - vm;
    const double b = vm - vahp;
    for (std::size_t i = 0; i < 40; ++i) {
        trace.samples[i] =
            RandomSpread(rng, kTraceNoise) + a * APShapeTable[i] * kAPUpstrokeScale + vm;
    }
    // The table turns negative at index 40, so from here the depth b scales it instead of the
    // height a.
    for (std::size_t i = 40; i < kTraceSamples; ++i) {
        trace.samples[i] =
            RandomSpread(rng, kTraceNoise) + b * APShapeTable[i] * kAPAfterScale + vm;
    }
}

CroTrace AverageTraces(const std::vector<const CroTrace*>& traces) {
    CroTrace mean;
    for (const CroTrace* trace : traces) {
        for (std::size_t i = 0; i < kTraceSamples; ++i) {
            mean.samples[i] += trace->samples[i];
        }
    }
    for (double& point : mean.samples) {
        // The empty case is tested per point to avoid 0 / 0, which would give NaN.
        point = traces.empty() ? 0.0 : point / static_cast<double>(traces.size());
    }
    return mean;
}

GroupStatistics ComputeGroupStatistics(const std::vector<double>& values,
                                       const std::vector<double>& ahpValues) {
    GroupStatistics stats;
    stats.n = static_cast<int>(values.size());
    if (stats.n == 0) {
        return stats;
    }
    double sum = 0;
    double sumSq = 0;
    for (double v : values) {
        sum += v;
        sumSq += v * v;
    }
    const double n = static_cast<double>(stats.n);
    stats.mean = sum / n;
    // One value has no spread to estimate, and n - 1 would be a zero divisor. For -70, -72 and -74
    // the sample variance is (15560 - 15552) / 2 = 4, so sd is 2 and the SEM about 1.155.
    if (stats.n >= 2) {
        // The absolute value keeps rounding from taking the root of a tiny negative number.
        const double sd = std::sqrt(std::fabs((sumSq - sum * sum / n) / (n - 1.0)));
        stats.sem = sd / std::sqrt(n);
    }
    double sumAhp = 0;
    for (double v : ahpValues) {
        sumAhp += v;
    }
    // Divides by the number of values, so ahpValues needs one entry per cell; left empty, it gives
    // 0.
    stats.meanAhp = sumAhp / n;
    return stats;
}

}  // namespace zorvel
