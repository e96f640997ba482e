/*
 * Picks the resting or action class of the oscilloscope and results-table panes and returns it as
 * a DisplayPane, so that callers need not include the headers of the concrete panes.
 */
#include "drawing/experiment_panes.h"

#include "drawing/table_pane.h"
#include "drawing/trace_pane.h"

namespace zorvel {

std::unique_ptr<DisplayPane> MakeExperimentTracePane(ViewHost* m_view, bool resting) {
    if (resting) return std::make_unique<RestingTracePane>(m_view);
    return std::make_unique<ActionTracePane>(m_view);
}

std::unique_ptr<DisplayPane> MakeExperimentResultsTable(ViewHost* m_view, DisplayPage* owner,
                                                        bool resting) {
    if (resting) return std::make_unique<RestingResultsPane>(m_view, owner);
    return std::make_unique<ActionResultsPane>(m_view, owner);
}

}  // namespace zorvel
