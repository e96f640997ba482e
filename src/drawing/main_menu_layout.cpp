/*
 * Computes the main menu's text anchors and a centred column of seven equal buttons as fractions
 * of the page, for the screen or for the size MainMenuPrintSize returns.
 */
#include "drawing/main_menu_layout.h"

#include <cmath>

namespace zorvel {

namespace {

// Fractions of the page are truncated towards zero, as everywhere on the pages.
int Frac(double f, int extent) {
    return static_cast<int>(f * extent);
}

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int Rounded(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

}  // namespace

MainMenuLayout ComputeMainMenuLayout(int width, int height) {
    MainMenuLayout layout;
    layout.width = width;
    layout.height = height;
    layout.titleX = width / 2;
    layout.titleY = Frac(0.1, height);
    layout.subtitleX = width / 2;
    layout.subtitleY = Frac(0.2, height);

    const int buttonWidth = Frac(0.4, width);
    const int buttonHeight = Frac(0.08, height);
    const int left = Frac(0.3, width);
    // Tops lie 0.1 apart and buttons are 0.08 high: at height 500 the first spans 150 to 190 and
    // the second starts at 200.
    constexpr std::array<double, 7> kTops = {0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
    for (std::size_t i = 0; i < kTops.size(); ++i) {
        const int top = Frac(kTops[i], height);
        layout.buttons[i] = {left, top, left + buttonWidth, top + buttonHeight};
    }
    return layout;
}

Size MainMenuPrintSize(int printWidth, int printHeight, bool portrait) {
    return {Rounded(printWidth * 0.93), Rounded(printHeight * (portrait ? 0.4 : 0.9))};
}

}  // namespace zorvel
