#pragma once

#include "drawing/geometry.h"

namespace zorvel {

// Character height in device pixels of a font of `points` on a surface with `logPixels`
// pixels per inch: the negative of trunc(logPixels * points / 72), in integers (negative
// asks for a character height, not a cell height). 10 pt: 13 at 96 dpi, 83 at 600 dpi.
constexpr int FontHeightForPoints(int logPixels, int points) {
    return -(logPixels * points / 72);
}

// Arial of normal weight for a surface resolution; rotated fonts run bottom to top (take the
// horizontal resolution for them, the vertical one for upright fonts).
inline Font ArialFont(int points, int logPixels, bool rotated = false) {
    return Font{"Arial", FontHeightForPoints(logPixels, points), 400, false, rotated ? 900 : 0};
}

}  // namespace zorvel
