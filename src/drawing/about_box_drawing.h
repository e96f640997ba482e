#pragma once

#include "drawing/geometry.h"

namespace zorvel {

class Surface;

// The About box is 430 x 200 dialog units; its Close button lies at (370, 180), 50 x 14, and
// the apparatus picture at (10, 15), 199 x 172. In pixels for a resolution:
Size AboutBoxSize(int logPixelsX, int logPixelsY);
Rect AboutCloseButtonRect(int logPixelsX, int logPixelsY);
Rect AboutPictureRect(int logPixelsX, int logPixelsY);

// Paints the About box's client area (clientWidth x clientHeight): background, the thin
// border, the apparatus picture in `picture`, and the welcome texts on the right quarter
// line, in fonts made for the surface's resolution.
void DrawAboutBox(Surface& surface, int clientWidth, int clientHeight, const Rect& picture);

}  // namespace zorvel
