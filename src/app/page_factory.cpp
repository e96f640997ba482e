#include "app/page_factory.h"

#include "app/command_ids.h"
#include "app/main_menu_page.h"
#include "app/placeholder_page.h"
#include "expt/experiment_page_factory.h"

namespace zorvel {

std::unique_ptr<CDisplayPage> CreatePage(int mode, ViewHost& view) {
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
    if (mode == kModeRestingExpt || mode == kModeActionExpt) {
        return CreateExperimentPage(mode, view);
    }
    if (mode == kModeMainMenu) {
        return std::make_unique<CMainMenuPage>(&view);
    }
    return std::make_unique<CPlaceholderPage>(&view, kTitles[mode]);
}

}  // namespace zorvel
