/*
 * Turns a view mode into a newly built page that the caller owns. Experiment, graph and bilayer
 * modes go to their own factories, and the main menu is built here. Modes without a case, the
 * reports among them, get a placeholder page showing their title.
 */
#include "app/page_factory.h"

#include "app/command_ids.h"
#include "app/main_menu_page.h"
#include "app/placeholder_page.h"
#include "bilayer/bilayer_page_factory.h"
#include "expt/experiment_page_factory.h"
#include "graph/graph_page_factory.h"

namespace zorvel {

std::unique_ptr<CDisplayPage> CreatePage(int mode, const PageContext& context) {
    // Indexed by mode number, so the order must follow the mode constants. Titles of modes with a
    // case below are not read but keep the later entries in place.
    static constexpr const char* kTitles[kPageCount] = {
        "Resting Potential Experiment",
        "Action Potential Experiment",
        "Graph Resting Potential Results",
        "Graph Action Potential Results",
        "Hypothetical Bilayer",
        "Membrane Potential Simulations - Main Menu",
        "Resting Potential Experiment - Report",
        "Action Potential Experiment - Report",
        "Resting Potential Curve Fit - Report",
        "Action Potential Curve Fit - Report",
    };
    switch (mode) {
        case kModeRestingExpt:
        case kModeActionExpt:
            return CreateExperimentPage(mode, context);
        case kModeRestingGraph:
        case kModeActionGraph:
            return CreateGraphPage(mode, context);
        case kModeMainMenu:
            return std::make_unique<CMainMenuPage>(&context.view);
        case kModeBilayerPage:
            return CreateBilayerPage(context.view, context.rng, context.dialogParent);
        default:
            // The mode is used directly as the index, so it must lie in 0..kPageCount - 1.
            return std::make_unique<CPlaceholderPage>(&context.view, kTitles[mode]);
    }
}

}  // namespace zorvel
