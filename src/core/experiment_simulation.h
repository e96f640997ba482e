#pragma once

#include <array>

#include "core/cell.h"
#include "core/dialog_rules.h"
#include "core/electrode.h"
#include "core/experiment_screen.h"
#include "core/random.h"
#include "core/student_dialogs.h"

namespace zorvel {

class TonePlayer;
class Document;

inline constexpr int kFlashMilliseconds = 400;

// One experiment (resting or action) as its cell pane runs it: the group of five cells, the
// internal electrode, the traces of the group and the experiment sequence. Each experiment
// page owns one, next to its cell pane; both work on the one document.
//
// What the page and its cell pane call:
//   - every 50 ms timer tick while the page is shown: Tick();
//   - buttons Up/Down/Left/Right and the arrow keys: StartMoving(direction);
//     button Stop and the End key: Stop();
//   - "Start Expt...": StartExperiment(); "Finish Expt...": FinishExperiment();
//     "Clear Data...": ClearData();
//   - the Sound menu after changing soundMode: SoundModeChanged();
//   - the pane's Reset: Reset(), a new group with the current solution;
//   - the document emptied under the page (File-New): ReturnToIdle(). The constructor lays
//     out intact cells with the electrode at its start and writes nothing to the document,
//     so a fresh page needs neither;
//   - every full drawing of the pane on the screen: SetPaneSize(W, H) first, then draw the
//     cells (Cells()) and the electrode (Electrode(): tip, broken) from this object.
// Everything asked of the student goes through StudentDialogs, everything drawn through
// ExperimentScreen, in the order the student must see it. While one of the operations above
// is running (a dialog, a notice or the stimulus flash is open) further commands, ticks and
// Reset are ignored, so a tick arriving during a modal dialog cannot move the electrode;
// SoundModeChanged and SetPaneSize still act, as they change no state of the group.
class ExperimentSimulation {
public:
    ExperimentSimulation(ExperimentKind kind, Document& doc, RandomGenerator& rng,
                         StudentDialogs& dialogs, ExperimentScreen& screen,
                         const SpeedSource& speed, FlashClock& clock, TonePlayer* tone);
    ExperimentSimulation(const ExperimentSimulation&) = delete;
    ExperimentSimulation& operator=(const ExperimentSimulation&) = delete;

    // Page-level commands.
    void StartExperiment();   // only while no experiment is active
    void FinishExperiment();  // only while an experiment is active
    void ClearData();         // only while no experiment is active

    // Pane-level input.
    void Tick();
    void StartMoving(ElectrodeMotion motion);  // ignored while no experiment is active
    void Stop();
    void SoundModeChanged();
    void Reset();  // a new group with the current solution
    // Fresh intact cells, the electrode back at its start and the tone silent, without drawing
    // a group: the document is left as it is (a new document keeps its initial values).
    void ReturnToIdle();

    // The pane's pixel size (right - left + 1, bottom - top + 1) of the last screen drawing;
    // lays out the cells and puts the bath floor at trunc(0.94 H). Until the first call the
    // pane is 361 x 421 pixels (the pane of an 800 x 600 window).
    void SetPaneSize(int width, int height);

    ExperimentKind Kind() const { return m_kind; }
    const CellGroup& Cells() const { return m_cells; }
    CellGroup& Cells() { return m_cells; }  // for tests
    const ElectrodeState& Electrode() const { return m_electrode; }
    ElectrodeState& Electrode() { return m_electrode; }  // for tests
    int PaneWidth() const { return m_width; }
    int PaneHeight() const { return m_height; }
    int FloorTop() const { return m_floorTop; }
    // Index in experiment.groupTraces of the trace made when cell i was entered, or -1.
    int OwnTraceIndex(int cell) const { return m_ownTrace[static_cast<std::size_t>(cell)]; }
    double CurrentKo() const;
    double CurrentNao() const;
    bool Busy() const { return m_busy; }

private:
    class BusyScope;

    void NewGroup(double ko, double nao);
    void ClearCellsAndElectrode();
    void ShowFreshGroup();
    void NewGroupWithCurrentSolution();
    void ImpalementCheck(double ko, double nao);
    void BreakHandling();
    // A pierced cell whose value the group records: in the action experiment only once its
    // action potential has been fired.
    bool IsMeasured(const Cell& cell) const;
    void RecordGroup();
    bool AskNextSolution();
    void StopExperiment();
    void ApplySolution(double value);
    void MakeCellTrace(int cell);
    void FireActionPotential(int cell);
    void UpdateTone();
    void StopTone();
    void MeanCellNernst(double ko, double nao);
    ValueRequest MakeRequest(const char* caption) const;
    Cell& GetCell(int i) { return m_cells[static_cast<std::size_t>(i)]; }

    ExperimentKind m_kind;
    Document& m_doc;
    RandomGenerator& m_rng;
    StudentDialogs& m_dialogs;
    ExperimentScreen& m_screen;
    const SpeedSource& m_speed;
    FlashClock& m_clock;
    TonePlayer* m_tone;

    CellGroup m_cells;
    ElectrodeState m_electrode;
    std::array<int, kCellsPerGroup> m_ownTrace{-1, -1, -1, -1, -1};
    int m_width = 361;
    int m_height = 421;
    int m_floorTop = 395;
    bool m_busy = false;
};

}  // namespace zorvel
