#pragma once

// What a student does in one sitting, run on the program's real view and pages: the resting
// and the action experiment (several solutions, every cell pierced), the measured values typed
// into both graphs with a few curve-fitting trials, every report, back to the main menu. The
// dialogs answer from a script and the stimulus flash does not wait; everything else (pages,
// panes, images, tables, painting) is the program's own.

#include <QCoreApplication>
#include <QEventLoop>
#include <memory>
#include <optional>

#include "bench_app.h"
#include "core/autopilot.h"
#include "core/curve_fit.h"
#include "core/document.h"
#include "core/scripted_dialogs.h"
#include "drawing/command_ids.h"
#include "drawing/experiment_page.h"
#include "gui/application.h"
#include "gui/main_window.h"
#include "gui/page_view.h"

namespace zorvel::bench {

class NoWaitClock final : public FlashClock {
public:
    void WaitMilliseconds(int) override {}
};

// Puts an experiment page with scripted answers (`solutions` one after the other, then Cancel
// and Yes to finishing) in the mode's place on the real view, shows it and starts the
// experiment.
inline ExperimentPage& StartExperimentPage(Application& app, int mode,
                                           std::initializer_list<double> solutions) {
    PageView& view = *app.Frame()->View();
    auto dialogs = std::make_unique<testing::ScriptedDialogs>();
    for (const double c : solutions) dialogs->values.push_back(c);
    dialogs->values.push_back(std::nullopt);
    ExperimentServices services;
    services.random = &app.Random();
    services.dialogs = std::move(dialogs);
    services.clock = std::make_unique<NoWaitClock>();
    services.tone = app.Frame()->GetTonePlayer();
    std::unique_ptr<ExperimentPage> page;
    if (mode == kModeRestingExpt) {
        page = std::make_unique<RestingExperimentPage>(&view, std::move(services));
    } else {
        page = std::make_unique<ActionExperimentPage>(&view, std::move(services));
    }
    ExperimentPage* experiment = page.get();
    view.ReplacePage(mode, std::move(page));
    view.SwitchToMode(mode);
    Settle();
    experiment->OnStartExperiment();
    Settle();
    return *experiment;
}

// Runs one experiment to its end (StartExperimentPage), every cell pierced.
inline void RunExperiment(Application& app, int mode, std::initializer_list<double> solutions) {
    ExperimentPage& page = StartExperimentPage(app, mode, solutions);
    ExperimentSimulation& sim = *page.Simulation();
    Document& doc = *app.GetDocument();
    while (doc.experiment.active) {
        for (int i = 0; i < kCellsPerGroup && doc.experiment.active; ++i) {
            testing::EnterCellFromAbove(sim, i);
            Settle();
        }
    }
}

inline void RunStudentSession(Application& app) {
    PageView& view = *app.Frame()->View();
    Document& doc = *app.GetDocument();
    RunExperiment(app, kModeRestingExpt, {5, 10, 20, 40, 80, 150});
    RunExperiment(app, kModeActionExpt, {150, 120, 100, 75, 50, 25});

    // The averaged values typed into the graphs, then a few trials on each.
    doc.restingGraph.pointCount = 0;
    for (const auto& r : doc.resting.results) {
        if (doc.restingGraph.pointCount >= kMaxPoints) break;
        RestingPoint& p =
            doc.restingGraph.points[static_cast<std::size_t>(doc.restingGraph.pointCount++)];
        p = RestingPoint{r->ko, r->vm, r->sem, 0, 0, 0, 0, 0};
    }
    doc.actionGraph.pointCount = 0;
    for (const auto& r : doc.action.results) {
        if (doc.actionGraph.pointCount >= kMaxPoints) break;
        ActionPoint& p =
            doc.actionGraph.points[static_cast<std::size_t>(doc.actionGraph.pointCount++)];
        p = ActionPoint{r->nao, r->vap, r->sem, 0, 0, 0, 0, 0, 0};
    }
    for (const double p : {0.1, 0.05, 0.02, 0.01}) MakeTrial(doc, FitKind::Resting, p);
    for (const double p : {10.0, 15.0, 20.0, 25.0}) MakeTrial(doc, FitKind::Action, p);
    for (const int mode :
         {kModeRestingGraph, kModeActionGraph, kModeBilayerPage, kModeRestingReport,
          kModeActionReport, kModeRestingFitReport, kModeActionFitReport, kModeMainMenu}) {
        view.SwitchToMode(mode);
        Settle();
    }
}

}  // namespace zorvel::bench
