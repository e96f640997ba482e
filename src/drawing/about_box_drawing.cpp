/*
 * Sizes and paints a captionless box. The size and rectangle functions convert fixed dialog units
 * to pixels at a given resolution, while DrawAboutBox works from the client size and picture
 * rectangle its caller passes. It paints from back to front, so the picture and the texts land on
 * the filled background.
 */
#include "drawing/about_box_drawing.h"

#include "drawing/dialog_units.h"
#include "drawing/fonts.h"
#include "drawing/intro_texts.h"
#include "drawing/picture_drawing.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/surface.h"

namespace zorvel {

Size AboutBoxSize(int logPixelsX, int logPixelsY) {
    return {DialogUnitsToPixelsX(430, logPixelsX), DialogUnitsToPixelsY(200, logPixelsY)};
}

Rect AboutCloseButtonRect(int logPixelsX, int logPixelsY) {
    return DialogUnitsRect(370, 180, 50, 14, logPixelsX, logPixelsY);
}

Rect AboutPictureRect(int logPixelsX, int logPixelsY) {
    return DialogUnitsRect(10, 15, 199, 172, logPixelsX, logPixelsY);
}

void DrawAboutBox(Surface& surface, int clientWidth, int clientHeight, const Rect& picture) {
    const Rect client{0, 0, clientWidth, clientHeight};
    surface.FillRect(client, brushLightYellow);
    // The box has no caption, only a thin border.
    surface.FrameRect(client, brushBlack);
    const BackgroundMode oldMode = surface.SetBackgroundMode(BackgroundMode::Transparent);
    // Fonts for this surface's resolution, made afresh for every painting.
    const Font large = ArialFont(18, surface.LogPixelsY());
    const Font normal = ArialFont(10, surface.LogPixelsY());

    DrawApparatusPicture(surface, picture);

    const Font oldFont = surface.SelectFont(large);
    const TextAlign oldAlign = surface.SetTextAlign(kAlignCentreTop);
    // Text is centred at three quarters of the width: on a box 860 pixels wide x is 645, to the
    // right of a picture ending near 418.
    const int x = static_cast<int>(0.75 * clientWidth);
    const int h = surface.GetTextMetrics().tmHeight;
    surface.TextOut(x, h, kAboutWelcome);
    const Colour oldColour = surface.SetTextColour(Rgb(255, 0, 0));
    surface.TextOut(x, 2 * h, kAboutProgramName);
    surface.SetTextColour(oldColour);

    surface.SelectFont(normal);
    // Metrics follow the selected font, so the height is read again; with a client height of 400
    // and h2 = 16 the line starts at 400 - 240 = 160.
    const int h2 = surface.GetTextMetrics().tmHeight;
    surface.TextOut(x, clientHeight - 15 * h2, kAboutVersion);

    surface.SetTextAlign(oldAlign);
    surface.SelectFont(oldFont);
    surface.SetBackgroundMode(oldMode);
}

}  // namespace zorvel
