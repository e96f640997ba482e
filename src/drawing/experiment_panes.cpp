#include "drawing/experiment_panes.h"

#include "drawing/table_pane.h"
#include "drawing/trace_pane.h"

namespace zorvel {

std::unique_ptr<CDisplayPane> MakeExperimentTracePane(ViewHost* view, bool resting) {
    if (resting) return std::make_unique<CRestingTracePane>(view);
    return std::make_unique<CActionTracePane>(view);
}

std::unique_ptr<CDisplayPane> MakeExperimentResultsTable(ViewHost* view, CDisplayPage* owner,
                                                         bool resting) {
    if (resting) return std::make_unique<CRestingResultsPane>(view, owner);
    return std::make_unique<CActionResultsPane>(view, owner);
}

}  // namespace zorvel
