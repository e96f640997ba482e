/*
 * Sets up one experiment for tests: student, screen, clock and tone player write to a single event
 * log, so a test can check the order of events across them.
 */
#pragma once

#include <memory>

#include "core/document.h"
#include "core/experiment_simulation.h"
#include "core/preferences.h"
#include "core/random.h"
#include "core/recording_wave_output.h"
#include "core/sim_fakes.h"

namespace zorvel::testing {

inline Preferences TestPreferences(int soundMode) {
    Preferences prefs{};
    SetDefaultPreferences(prefs);
    prefs.soundMode = static_cast<std::int16_t>(soundMode);
    return prefs;
}

// One experiment wired to scripted stand-ins, on a pane of 361 x 421 pixels.
struct ExperimentRig {
    explicit ExperimentRig(ExperimentKind kind, std::uint32_t seed = 1, int soundMode = 2)
        : doc(TestPreferences(soundMode)),
          rng(seed),
          student(log),
          screen(log),
          clock(log),
          tone(&device, log),
          sim(kind, doc, rng, student, screen, speed, clock, &tone) {
        sim.SetPaneSize(361, 421);
        sim.Reset();
        // Drops anything logged during set-up, so a test sees only events it causes itself.
        log.events.clear();
    }

    // Members are built in this order: log must precede the parts that take it, and sim comes
    // last, so it is destroyed first.
    Document doc;
    RandomGenerator rng;
    EventLog log;
    ScriptedStudent student;
    RecordingScreen screen;
    FixedSpeed speed;
    RecordingClock clock;
    RecordingWaveOutput device;
    RecordingTonePlayer tone;
    ExperimentSimulation sim;
};

}  // namespace zorvel::testing
