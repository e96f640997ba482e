#pragma once

namespace zorvel {

// What the experiment asks of the screen. The page and its cell pane implement it; the calls
// come in the order the student must see them, and each draws at once (the strip and single
// cells are repainted from the pane's off-screen images).
class ExperimentScreen {
public:
    virtual ~ExperimentScreen() = default;

    // The whole view is to be repainted later (new group, start, clear data).
    virtual void InvalidateView() = 0;
    // The whole cell pane now; its drawing calls ExperimentSimulation::SetPaneSize.
    virtual void RedrawPane() = 0;
    // The strip around the internal electrode (on every step).
    virtual void RedrawElectrodeStrip() = 0;
    // One cell on the screen and into both off-screen images.
    virtual void DrawCell(int index) = 0;
    // The internal electrode on the screen, normal or highlighted (the stimulus flash).
    virtual void DrawElectrode(bool highlighted) = 0;
    virtual void RedrawOscilloscope() = 0;
    virtual void RedrawResultsTable() = 0;
    // Enable the page's buttons for the current experiment.active.
    virtual void UpdateButtons() = 0;
};

// Holds the stimulus flash. An implementation on the screen must let the highlighted
// electrode be painted and must deliver no student input meanwhile (deferring it, as a busy
// wait would); timer ticks that arrive are ignored by the simulation.
class FlashClock {
public:
    virtual ~FlashClock() = default;
    virtual void WaitMilliseconds(int milliseconds) = 0;
};

// Blocks the calling thread on the steady clock: enough where nothing has to repaint.
class SteadyFlashClock final : public FlashClock {
public:
    void WaitMilliseconds(int milliseconds) override;
};

// The electrode speed 1..9, read on every tick (the main frame's current speed).
class SpeedSource {
public:
    virtual ~SpeedSource() = default;
    virtual int CurrentSpeed() const = 0;
};

}  // namespace zorvel
