#pragma once

// The two experiment pages as the running program makes them: Qt dialogs over the view, the
// main frame's speed selector, a stimulus flash that keeps painting, the application's random
// generator and messages.

#include <memory>

namespace zorvel {

class CDisplayPage;
class ViewHost;

// Page of view mode 0 (resting) or 1 (action); null for any other mode.
std::unique_ptr<CDisplayPage> CreateExperimentPage(int mode, ViewHost& view);

}  // namespace zorvel
