#pragma once

#include <cmath>

#include "drawing/geometry.h"

namespace zorvel {

// The introduction pages and the About box are laid out in dialog units of an 8-point
// sans-serif dialog font: a horizontal unit is a quarter of its average character width and
// a vertical unit an eighth of its height, 6 x 13 pixels at 96 pixels per inch.
inline int DialogUnitsToPixelsX(int units, int logPixelsX) {
    return static_cast<int>(std::lround(units * 6.0 * logPixelsX / (4.0 * 96.0)));
}
inline int DialogUnitsToPixelsY(int units, int logPixelsY) {
    return static_cast<int>(std::lround(units * 13.0 * logPixelsY / (8.0 * 96.0)));
}
// A control at (x, y), width x height in dialog units, as a pixel rectangle.
inline Rect DialogUnitsRect(int x, int y, int width, int height, int logPixelsX, int logPixelsY) {
    const int left = DialogUnitsToPixelsX(x, logPixelsX);
    const int top = DialogUnitsToPixelsY(y, logPixelsY);
    return {left, top, left + DialogUnitsToPixelsX(width, logPixelsX),
            top + DialogUnitsToPixelsY(height, logPixelsY)};
}

}  // namespace zorvel
