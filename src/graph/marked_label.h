#pragma once

// Draws a short marked-up label (bytes 0x80 / 0x81 lower / raise the next character by a third
// of the font height) at the top-left of a rectangle, unjustified, as the marked-up text
// drawing does for a text that fits on one line. The graph and table labels all do.

#include <string_view>

#include "platform/geometry.h"

namespace zorvel {

class Surface;

void DrawMarkedLabel(Surface& surface, std::string_view text, const Rect& rect);

}  // namespace zorvel
