#pragma once

#include "app/display_pane.h"

namespace zorvel {

// The bilayer page's oscilloscope: a white pane with a cyan plot from -100 to +100 mV, grid
// lines every 50 mV, the bilayer's trace while a channel is open and the dotted E(K) and
// E(Na) lines while they are shown. A small local pane that stands in until the shared
// oscilloscope panes are merged.
class CBilayerScopePane : public CDisplayPane {
public:
    using CDisplayPane::CDisplayPane;
    void DrawIn(Surface& surface, const Rect& r) override;

    static constexpr double kYMin = -100.0;
    static constexpr double kYMax = 100.0;
};

}  // namespace zorvel
