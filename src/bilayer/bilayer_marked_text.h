#pragma once

#include <string_view>

#include "platform/geometry.h"

namespace zorvel {
class Surface;
}

namespace zorvel::bilayer {

// Stand-in for the shared marked-text drawing until it is merged: wraps the text to the
// rectangle's width and draws it top-down, lowering (0x80) or raising (0x81) the one character
// after a mark by a third of the font height, with word-space justification of wrapped lines.
// Returns the first line not drawn for lack of room, or -1.
int DrawMarkedText(Surface& s, std::string_view text, const Rect& rect, int firstLine);

}  // namespace zorvel::bilayer
