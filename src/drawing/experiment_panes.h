#pragma once

// The oscilloscope and results-table panes of the two experiment pages, made where the graph
// panes' headers need not meet the experiment's.

#include <memory>

namespace zorvel {

class DisplayPage;
class DisplayPane;
class ViewHost;

std::unique_ptr<DisplayPane> MakeExperimentTracePane(ViewHost* m_view, bool resting);
std::unique_ptr<DisplayPane> MakeExperimentResultsTable(ViewHost* m_view, DisplayPage* owner,
                                                        bool resting);

}  // namespace zorvel
