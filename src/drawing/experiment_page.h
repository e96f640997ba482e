#pragma once

// The resting and the action experiment pages (view modes 0 and 1): the oscilloscope at the
// top left, the cell pane beside it, the results table on the right with its scroll bar, ten
// buttons and the title. The page turns the view's ticks, keys and commands into the
// experiment's operations and carries out what the experiment asks of the screen.

#include <memory>

#include "drawing/display_page.h"
#include "core/experiment_screen.h"
#include "core/experiment_simulation.h"

namespace zorvel {

class CCellPane;
class CDisplayPane;
class CTonePlayer;
class RandomGenerator;
class StudentDialogs;

// What a page needs beyond the view: the dialogs (owned by the page), the speed selector,
// the clock of the stimulus flash (owned), the one random generator and the tone.
struct ExperimentServices {
    RandomGenerator* random = nullptr;
    std::unique_ptr<StudentDialogs> dialogs;
    const SpeedSource* speed = nullptr;  // null: speed 5
    std::unique_ptr<FlashClock> clock;   // null: the steady clock
    CTonePlayer* tone = nullptr;
};

class CExperimentPage : public CDisplayPage, public ExperimentScreen {
public:
    ~CExperimentPage() override;

    void Draw(Surface& surface) override;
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
    // A fresh group of intact cells for the new document's solution, the electrode back at
    // its start and still, the tone silent and the buttons of an idle experiment.
    void OnDocumentReset() override;

    // ExperimentScreen: each draws at once on the view's picture.
    void InvalidateView() override;
    void RedrawPane() override;
    void RedrawElectrodeStrip() override;
    void DrawCell(int index) override;
    void DrawElectrode(bool highlighted) override;
    void RedrawOscilloscope() override;
    void RedrawResultsTable() override;
    void UpdateButtons() override;

    CDisplayPane* TracePane() const { return tracePane_.get(); }
    CCellPane* CellPane() const { return cellPane_.get(); }
    CDisplayPane* ResultsTable() const { return resultsTable_.get(); }
    ExperimentSimulation* Simulation() const { return sim_.get(); }
    PageButton* Button(int index) const;
    StudentDialogs* Dialogs() const { return services_.dialogs.get(); }

protected:
    CExperimentPage(ViewHost* view, ExperimentServices services, ExperimentKind kind);
    // The concrete pages: their panes (in this order) and the experiment, then a first group.
    void CreatePanes(std::unique_ptr<CDisplayPane> trace, std::unique_ptr<CCellPane> cells,
                     std::unique_ptr<CDisplayPane> table);
    // Draws the page's title (the concrete pages add it after the panes).
    void DrawTitle(Surface& surface, const char* title);
    // The layout size of the last drawing (the client or the printed size).
    int layoutWidth_ = 0;
    int layoutHeight_ = 0;

private:
    void RedrawOnView(CDisplayPane* pane);

    ExperimentKind kind_;
    ExperimentServices services_;
    SteadyFlashClock steadyClock_;
    std::unique_ptr<CDisplayPane> tracePane_;
    std::unique_ptr<CCellPane> cellPane_;
    std::unique_ptr<CDisplayPane> resultsTable_;
    std::unique_ptr<ExperimentSimulation> sim_;
};

inline constexpr char kRestingPageTitle[] = "Resting Potentials";
inline constexpr char kActionPageTitle[] = "Action Potentials";

class CRestingExperimentPage : public CExperimentPage {
public:
    CRestingExperimentPage(ViewHost* view, ExperimentServices services);
    void Draw(Surface& surface) override;
};

class CActionExperimentPage : public CExperimentPage {
public:
    CActionExperimentPage(ViewHost* view, ExperimentServices services);
    void Draw(Surface& surface) override;
};

}  // namespace zorvel
