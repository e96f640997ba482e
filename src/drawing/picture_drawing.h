#pragma once

#include "drawing/geometry.h"
#include "drawing/pictures.h"

namespace zorvel {

class Surface;

// Draws a vector picture scaled to fill `rect`. Leaves the surface's selections as it found
// them.
void DrawVectorPicture(Surface& surface, const VectorPicture& picture, const Rect& rect);

// The apparatus picture of the About box, scaled to `rect`.
void DrawApparatusPicture(Surface& surface, const Rect& rect);

// The equation picture of the fifth introduction page: white, with the equation in black at
// the largest size that fits `rect`.
void DrawEquationPicture(Surface& surface, const Rect& rect);

}  // namespace zorvel
