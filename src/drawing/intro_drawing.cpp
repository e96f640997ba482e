/*
 * Sizes, lays out and paints the introduction pages. IntroPageSize and IntroEquationRect convert
 * dialog units to pixels, IntroFontsFor makes the fonts for a resolution, and DrawIntroPage
 * measures those fonts, passes the metrics to ComputeIntroPageLayout and paints the result.
 * Positions therefore follow both the client size and the font in use.
 */
#include "drawing/intro_drawing.h"

#include "drawing/dialog_units.h"
#include "drawing/fonts.h"
#include "drawing/intro_texts.h"
#include "drawing/marked_text.h"
#include "drawing/picture_drawing.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/surface.h"

namespace zorvel {

Size IntroPageSize(int logPixelsX, int logPixelsY) {
    return {DialogUnitsToPixelsX(332, logPixelsX), DialogUnitsToPixelsY(215, logPixelsY)};
}

Rect IntroEquationRect(int logPixelsX, int logPixelsY) {
    return DialogUnitsRect(85, 80, 157, 33, logPixelsX, logPixelsY);
}

// On a 600 x 400 client area with h = 20, the box runs from 30 to 570 across and from 40 to 360
// down; on the last page it reaches 380, giving room for the picture and second text.
IntroPageLayout ComputeIntroPageLayout(int pageIndex, int clientWidth, int clientHeight, int h,
                                       int h2, int a, const Rect& picture) {
    const bool last = pageIndex == kIntroPageCount - 1;
    IntroPageLayout layout;
    layout.heading = {clientWidth / 2, h / 2};
    layout.box = {static_cast<int>(0.05 * clientWidth), 2 * h, static_cast<int>(0.95 * clientWidth),
                  static_cast<int>((last ? 0.95 : 0.9) * clientHeight)};
    layout.text = {layout.box.left + a, layout.box.top + h2 / 2, layout.box.right - a,
                   layout.box.bottom};
    // Starts half a button-font line below the picture, so the picture must lie in the same client
    // coordinates as the box.
    if (last)
        layout.secondText = {layout.text.left, picture.bottom + h2 / 2, layout.text.right,
                             layout.box.bottom};
    return layout;
}

IntroFonts IntroFontsFor(const Surface& surface) {
    return {ArialFont(14, surface.LogPixelsY()), ArialFont(10, surface.LogPixelsY())};
}

void DrawIntroPage(Surface& surface, int pageIndex, int clientWidth, int clientHeight,
                   const Rect& picture, const IntroFonts& fonts) {
    // The index selects entries in the heading and text arrays, so a page outside the range paints
    // nothing.
    if (pageIndex < 0 || pageIndex >= kIntroPageCount) return;
    const auto index = static_cast<std::size_t>(pageIndex);
    surface.FillRect(Rect{0, 0, clientWidth, clientHeight}, brushLightYellow);
    const BackgroundMode oldMode = surface.SetBackgroundMode(BackgroundMode::Transparent);
    // Each font is selected once just to be measured, because the layout needs both heights before
    // any text can be placed.
    const Font oldFont = surface.SelectFont(fonts.large);
    const TextAlign oldAlign = surface.SetTextAlign(kAlignCentreTop);
    const int h = surface.GetTextMetrics().tmHeight;

    surface.SelectFont(fonts.button);
    const TextMetrics buttonMetrics = surface.GetTextMetrics();
    const IntroPageLayout layout =
        ComputeIntroPageLayout(pageIndex, clientWidth, clientHeight, h, buttonMetrics.tmHeight,
                               buttonMetrics.tmAveCharWidth, picture);

    surface.SelectFont(fonts.large);
    surface.TextOut(layout.heading, kIntroPageHeadings[index]);

    const Brush oldBrush = surface.SelectBrush(brushWhite);
    const Pen oldPen = surface.SelectPen(penBlack);
    surface.Rectangle(layout.box);

    surface.SelectFont(fonts.button);
    DrawMarkedText(surface, kIntroPageTexts[index], layout.text, 0);
    if (pageIndex == kIntroPageCount - 1) {
        DrawEquationPicture(surface, picture);
        DrawMarkedText(surface, kIntroPage5SecondText, layout.secondText, 0);
    }

    // Puts back what the caller had selected; a new exit after the first selection would have to
    // do the same.
    surface.SelectPen(oldPen);
    surface.SelectBrush(oldBrush);
    surface.SetTextAlign(oldAlign);
    surface.SelectFont(oldFont);
    surface.SetBackgroundMode(oldMode);
}

}  // namespace zorvel
