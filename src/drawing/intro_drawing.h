#pragma once

#include "drawing/geometry.h"

namespace zorvel {

class Surface;

// Size of an introduction page (332 x 215 dialog units) and the equation picture of the fifth
// page (at 85, 80, 157 x 33 units), in pixels for a resolution.
Size IntroPageSize(int logPixelsX, int logPixelsY);
Rect IntroEquationRect(int logPixelsX, int logPixelsY);

// Where an introduction page puts its parts, from the page's client size, the character
// height h of the large font, the character height h2 and average width a of the button
// font, and (page 5) where the equation picture lies.
struct IntroPageLayout {
    Point heading;    // centre-top
    Rect box;         // the white box
    Rect text;        // the page text
    Rect secondText;  // page 5: the text below the picture; empty otherwise
};
IntroPageLayout ComputeIntroPageLayout(int pageIndex, int clientWidth, int clientHeight, int h,
                                       int h2, int a, const Rect& picture);

// The two fonts of the introduction pages: the main frame's large font (Arial 14 pt) and its
// button font (Arial 10 pt), for the resolution of the surface they are drawn on.
struct IntroFonts {
    Font large;
    Font button;
};
IntroFonts IntroFontsFor(const Surface& surface);

// Paints introduction page `pageIndex` (0..4) over its whole client area; `picture` is the
// equation picture's rectangle in client coordinates (used by the fifth page only), which is
// drawn there too.
void DrawIntroPage(Surface& surface, int pageIndex, int clientWidth, int clientHeight,
                   const Rect& picture, const IntroFonts& fonts);

}  // namespace zorvel
