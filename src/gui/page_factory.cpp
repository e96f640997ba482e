/*
 * Turns a page mode into a newly built page owned by the caller, passing the experiment, graph,
 * bilayer and report modes to their own creation functions and building the main menu page
 * directly.
 */
#include "gui/page_factory.h"

#include "drawing/command_ids.h"
#include "drawing/main_menu_page.h"
#include "drawing/report_page.h"
#include "gui/bilayer_page_factory.h"
#include "gui/experiment_page_factory.h"
#include "gui/graph_page_factory.h"

namespace zorvel {

std::unique_ptr<DisplayPage> CreatePage(int mode, const PageContext& context) {
    switch (mode) {
        case kModeRestingExpt:
        case kModeActionExpt:
            return CreateExperimentPage(mode, context);
        case kModeRestingGraph:
        case kModeActionGraph:
            return CreateGraphPage(mode, context);
        case kModeMainMenu:
            return std::make_unique<MainMenuPage>(&context.view);
        case kModeBilayerPage:
            return CreateBilayerPage(context.view, context.rng, context.dialogParent);
        case kModeRestingReport:
        case kModeActionReport:
        case kModeRestingFitReport:
        case kModeActionFitReport:
            return CreateReportPage(mode, context.view);
        default:
            // A mode without a page gives null, so the caller has to test the result before using
            // it.
            return nullptr;
    }
}

}  // namespace zorvel
