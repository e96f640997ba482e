#include "drawing/main_menu_layout.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

TEST(MainMenuLayout, ThousandByFiveHundredClient) {
    const MainMenuLayout layout = ComputeMainMenuLayout(1000, 500);
    EXPECT_EQ(layout.titleX, 500);
    EXPECT_EQ(layout.titleY, 50);
    EXPECT_EQ(layout.subtitleX, 500);
    EXPECT_EQ(layout.subtitleY, 100);
    const int tops[] = {150, 200, 250, 300, 350, 400, 450};
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layout.buttons[i], (Rect{300, tops[i], 700, tops[i] + 40}));
    }
    // The Exit button ends at 98 % of the height.
    EXPECT_EQ(layout.buttons[6].bottom, 490);
}

TEST(MainMenuLayout, OddSizesTruncateEveryFraction) {
    // 0.3 x 7 = 2.1, 0.4 x 7 = 2.8, 0.1 x 333 = 33.3, 0.08 x 333 = 26.64, 0.9 x 333 = 299.7
    const MainMenuLayout layout = ComputeMainMenuLayout(7, 333);
    EXPECT_EQ(layout.titleX, 3);
    EXPECT_EQ(layout.titleY, 33);
    EXPECT_EQ(layout.subtitleY, 66);
    EXPECT_EQ(layout.buttons[0], (Rect{2, 99, 4, 125}));
    EXPECT_EQ(layout.buttons[6], (Rect{2, 299, 4, 325}));
    // 0.3 x 10 and 0.7 x 10 are not exact in binary: truncation must still give 3 and 7.
    const MainMenuLayout ten = ComputeMainMenuLayout(10, 10);
    EXPECT_EQ(ten.buttons[0].top, 3);
    EXPECT_EQ(ten.buttons[4].top, 7);
    EXPECT_EQ(ten.buttons[0].left, 3);
}

TEST(MainMenuLayout, EmptyClientGivesEmptyButtons) {
    const MainMenuLayout layout = ComputeMainMenuLayout(0, 0);
    for (const Rect& r : layout.buttons) EXPECT_EQ(r, (Rect{0, 0, 0, 0}));
}

TEST(MainMenuLayout, PrinterSizeByOrientation) {
    // 4800 x 6600 printable pixels, portrait: 40 % of the height; landscape: 90 %.
    EXPECT_EQ(MainMenuPrintSize(4800, 6600, true), (Size{4464, 2640}));
    EXPECT_EQ(MainMenuPrintSize(6600, 4800, false), (Size{6138, 4320}));
    // Rounded, not truncated: 0.93 x 1001 = 930.93, 0.4 x 1001 = 400.4, 0.9 x 1001 = 900.9
    EXPECT_EQ(MainMenuPrintSize(1001, 1001, true), (Size{931, 400}));
    EXPECT_EQ(MainMenuPrintSize(1001, 1001, false), (Size{931, 901}));
}

}  // namespace
}  // namespace zorvel
