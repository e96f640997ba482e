/*
 * Draws a white page with a centred title, on screen or printer, and on screen also places a
 * button leading to the menu. The button is created once in the constructor and repositioned at
 * each screen draw, because its place depends on the client size.
 */
#include "app/placeholder_page.h"

#include "app/command_ids.h"
#include "app/shared_drawing_objects.h"
#include "platform/surface.h"

namespace zorvel {

CPlaceholderPage::CPlaceholderPage(ViewHost* host, std::string title)
    : CDisplayPage(host), title_(std::move(title)), menuButton_(&AddButton("Menu", cmd::kMenu)) {}

void CPlaceholderPage::Draw(Surface& surface) {
    MeasureClient();
    int w = clientWidth;
    int h = clientHeight;
    // A printed page takes its size from the view's print dimensions, not from the window.
    if (surface.IsPrinter()) {
        w = view->PrintWidth();
        h = view->PrintHeight();
    }
    CreateFonts(surface);
    surface.FillRect(Rect{0, 0, w, h}, brushWhite);
    const Font previous = surface.SelectFont(fontLarge);
    surface.SetBackgroundMode(BackgroundMode::Transparent);
    surface.SetTextColour(Rgb(0, 0, 0));
    surface.SetTextAlign(kAlignCentreTop);
    surface.TextOut(w / 2, static_cast<int>(0.1 * h), title_);
    // The old font goes back before DeleteFonts, so the surface is not left with a deleted font
    // selected.
    surface.SelectFont(previous);
    DeleteFonts();
    if (!surface.IsPrinter()) {
        // Where the exercise pages put their "Menu" button: bottom right.
        const int bw = static_cast<int>(0.12 * w);
        const int bh = static_cast<int>(0.06 * h);
        // On an 800 x 600 client area the button is 96 x 36 pixels at (688, 552).
        PlaceButton(*menuButton_, w - bw - static_cast<int>(0.02 * w),
                    h - bh - static_cast<int>(0.02 * h), bw, bh);
    }
}

}  // namespace zorvel
