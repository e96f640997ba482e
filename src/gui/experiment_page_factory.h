#pragma once

// The two experiment pages as the running program makes them: Qt dialogs over the view, the
// main frame's speed selector, a stimulus flash that keeps painting, the application's random
// generator and messages.

#include <memory>

namespace zorvel {

class DisplayPage;
struct PageContext;

// Page of view mode 0 (resting) or 1 (action); null for any other mode. The tone follows the
// main frame's tone player, which lives longer than the pages.
std::unique_ptr<DisplayPage> CreateExperimentPage(int mode, const PageContext& context);

}  // namespace zorvel
