#pragma once

// Steers the electrode as a careful student would: up to the top limit, across to a cell,
// down until the tip enters it, then Stop. Used by the experiment tests and the benchmark.

#include <cmath>

#include "core/experiment_simulation.h"

namespace zorvel::testing {

// Ticks until the electrode stops by itself or `done` holds; returns the ticks used.
template <typename Done>
int TickUntil(ExperimentSimulation& sim, Done done, int maxTicks = 2000) {
    int ticks = 0;
    while (sim.Electrode().motion != ElectrodeMotion::None && !done() && ticks < maxTicks) {
        sim.Tick();
        ++ticks;
    }
    return ticks;
}

inline void RaiseToTop(ExperimentSimulation& sim) {
    sim.StartMoving(ElectrodeMotion::Up);
    TickUntil(sim, [] { return false; });
}

// Moves across (at the current height) until the tip is within one step of pixel x, then
// stops without Stop (a new movement command follows).
inline void MoveAcrossTo(ExperimentSimulation& sim, int x) {
    const int tip = sim.Electrode().tipX;
    if (tip == x) {
        return;
    }
    const bool right = tip < x;
    sim.StartMoving(right ? ElectrodeMotion::Right : ElectrodeMotion::Left);
    TickUntil(sim, [&] {
        const int now = sim.Electrode().tipX;
        return right ? now >= x : now <= x;
    });
}

// Enters cell i moving down with the tip at centre + offset x semi-axis: offset 0 pierces,
// offset 0.75 damages. Returns false if the electrode never got there. With stop = false the
// student goes on with the next movement without pressing Stop.
inline bool EnterCellFromAbove(ExperimentSimulation& sim, int i, double offset = 0.0,
                               bool stop = true) {
    RaiseToTop(sim);
    const Cell& cell = sim.Cells()[static_cast<std::size_t>(i)];
    const int x = cell.CentreX() +
                  static_cast<int>(std::lround(offset * static_cast<double>(cell.SemiAxisX())));
    MoveAcrossTo(sim, x);
    sim.StartMoving(ElectrodeMotion::Down);
    // Entering the last cell completes the group inside the tick and stops the electrode.
    const int ticks = TickUntil(sim, [&] { return sim.Electrode().insideNow != 0; });
    if (stop) {
        sim.Stop();
    }
    return ticks < 2000;
}

}  // namespace zorvel::testing
