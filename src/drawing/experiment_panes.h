#pragma once

// The oscilloscope and results-table panes of the two experiment pages, made where the graph
// panes' headers need not meet the experiment's.

#include <memory>

namespace zorvel {

class CDisplayPage;
class CDisplayPane;
class ViewHost;

std::unique_ptr<CDisplayPane> MakeExperimentTracePane(ViewHost* view, bool resting);
std::unique_ptr<CDisplayPane> MakeExperimentResultsTable(ViewHost* view, CDisplayPage* owner,
                                                         bool resting);

}  // namespace zorvel
