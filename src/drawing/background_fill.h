#pragma once

// A page's background is filled only where nothing opaque is drawn over it later in the same
// drawing: filling the whole page and then covering most of it with panes would write most
// pixels twice, which is most of a full repaint's cost on a large screen.

#include <vector>

#include "drawing/geometry.h"

namespace zorvel {

class Surface;

// Fills `area` with the brush except inside the holes (left and top inclusive, right and bottom
// exclusive, as FillRect). Every hole must be painted over completely afterwards. Overlapping
// holes and holes reaching outside the area are allowed.
void FillAround(Surface& surface, const Rect& area, const std::vector<Rect>& holes,
                const Brush& brush);

// The rectangles FillAround fills, top to bottom (bands) and left to right within a band.
std::vector<Rect> AreaAround(const Rect& area, const std::vector<Rect>& holes);

}  // namespace zorvel
