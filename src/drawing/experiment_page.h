#pragma once

// The resting and the action experiment pages (m_view modes 0 and 1): the oscilloscope at the
// top left, the cell pane beside it, the results table on the right with its scroll bar, ten
// buttons and the title. The page turns the m_view's ticks, keys and commands into the
// experiment's operations and carries out what the experiment asks of the screen.

#include <memory>

#include "core/experiment_screen.h"
#include "core/experiment_simulation.h"
#include "drawing/display_page.h"

namespace zorvel {

class CellPane;
class DisplayPane;
class TonePlayer;
class RandomGenerator;
class StudentDialogs;

// What a page needs beyond the m_view: the dialogs (owned by the page), the speed selector,
// the clock of the stimulus flash (owned), the one random generator and the tone.
struct ExperimentServices {
    RandomGenerator* random = nullptr;
    std::unique_ptr<StudentDialogs> dialogs;
    const SpeedSource* speed = nullptr;  // null: speed 5
    std::unique_ptr<FlashClock> clock;   // null: the steady clock
    TonePlayer* tone = nullptr;
};

class ExperimentPage : public DisplayPage, public ExperimentScreen {
public:
    ~ExperimentPage() override;

    void Draw(Surface& surface) override;
    // Hidden, the page gives back its cell pane's images (a whole screen's worth of pixels).
    void Show(bool show) override;
    void OnTimer(int timerId) override;
    void OnGraphScaling() override;
    void OnUp() override;
    void OnDown() override;
    void OnLeft() override;
    void OnRight() override;
    void OnStop() override;
    void OnStartExperiment() override;
    void OnFinishExperiment() override;
    void OnClearData() override;
    void OnVScroll(ScrollCode code, int position, PageScrollBar* bar) override;
    void OnSoundModeChanged() override;
    // A fresh group of intact cells for the new m_document's solution, the electrode back at
    // its start and still, the tone silent and the buttons of an idle experiment.
    void OnDocumentReset() override;
    void OnDocumentReplaced() override;
    std::string AccessibleTitle() const override;
    std::vector<ReadablePart> ReadableParts() override;

    // ExperimentScreen: each draws at once on the view, through a paint of the part it changes.
    void InvalidateView() override;
    void RedrawPane() override;
    void RedrawElectrodeStrip() override;
    void DrawCell(int index) override;
    void DrawElectrode(bool highlighted) override;
    void RedrawOscilloscope() override;
    void RedrawResultsTable() override;
    void UpdateButtons() override;

    DisplayPane* GetTracePane() const { return m_tracePane.get(); }
    CellPane* GetCellPane() const { return m_cellPane.get(); }
    DisplayPane* ResultsTable() const { return m_resultsTable.get(); }
    ExperimentSimulation* Simulation() const { return m_sim.get(); }
    PageButton* Button(int index) const;
    StudentDialogs* Dialogs() const { return m_services.dialogs.get(); }

protected:
    ExperimentPage(ViewHost* m_view, ExperimentServices services, ExperimentKind kind);
    // The concrete pages: their panes (in this order) and the experiment, then a first group.
    void CreatePanes(std::unique_ptr<DisplayPane> trace, std::unique_ptr<CellPane> cells,
                     std::unique_ptr<DisplayPane> table);
    // Draws the page's title (the concrete pages add it after the panes).
    void DrawTitle(Surface& surface, const char* title);
    // The m_layout size of the last drawing (the client or the printed size).
    int m_layoutWidth = 0;
    int m_layoutHeight = 0;

private:
    void RedrawOnView(DisplayPane* pane);

    ExperimentKind m_kind;
    ExperimentServices m_services;
    SteadyFlashClock m_steadyClock;
    std::unique_ptr<DisplayPane> m_tracePane;
    std::unique_ptr<CellPane> m_cellPane;
    std::unique_ptr<DisplayPane> m_resultsTable;
    std::unique_ptr<ExperimentSimulation> m_sim;
};

inline constexpr char kRestingPageTitle[] = "Resting Potentials";
inline constexpr char kActionPageTitle[] = "Action Potentials";

class RestingExperimentPage : public ExperimentPage {
public:
    RestingExperimentPage(ViewHost* m_view, ExperimentServices services);
    void Draw(Surface& surface) override;
};

class ActionExperimentPage : public ExperimentPage {
public:
    ActionExperimentPage(ViewHost* m_view, ExperimentServices services);
    void Draw(Surface& surface) override;
};

}  // namespace zorvel
