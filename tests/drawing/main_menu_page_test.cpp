/*
 * Drives the main menu page through a fake host and a recording surface. Constructing the page
 * creates its buttons in the host, Show toggles them, and Draw paints background and texts and
 * places the buttons. Drawing to a printer surface takes the size from the printable area instead
 * of the client and must leave the screen buttons where they are. Move counts on the fake buttons
 * tell the two paths apart.
 */
#include "drawing/main_menu_page.h"

#include <gtest/gtest.h>

#include "drawing/display_page.h"
#include "drawing/fake_view_host.h"
#include "drawing/recording_surface.h"

namespace zorvel {
namespace {

using testing::FakeViewHost;

class MainMenuPageTest : public ::testing::Test {
protected:
    FakeViewHost host;
    // Declared after host because the page is built with its address; the host is then also
    // destroyed after the page.
    MainMenuPage page{&host};
    RecordingSurface surface;
};

TEST_F(MainMenuPageTest, SevenHiddenButtonsInOrder) {
    const int ids[] = {1140, 1141, 1142, 1143, 1144, 1145, 1146};
    const char* captions[] = {"Introduction",
                              "Hypothetical Bilayer",
                              "Resting Potential Experiment",
                              "Action Potential Experiment",
                              "Graph Resting Potential Results",
                              "Graph Action Potential Results",
                              "Exit"};
    // Stops the test here on a wrong count, since the loop below indexes up to 6.
    ASSERT_EQ(host.buttons.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(host.buttons[i]->CommandId(), ids[i]);
        EXPECT_EQ(host.buttons[i]->Caption(), captions[i]);
        EXPECT_EQ(host.buttons[i]->FontKind(), ButtonFontKind::Button);
        EXPECT_FALSE(host.buttons[i]->IsVisible());
    }
    page.Show(true);
    for (auto* b : host.buttons) EXPECT_TRUE(b->IsVisible());
    page.Show(false);
    for (auto* b : host.buttons) EXPECT_FALSE(b->IsVisible());
}

TEST_F(MainMenuPageTest, ScreenGeometryForThousandByFiveHundred) {
    host.client = {0, 0, 1000, 500};
    page.Draw(surface);

    const auto fills = surface.CallsOf(CallKind::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (Rect{0, 0, 1000, 500}));
    EXPECT_EQ(fills[0].brush, SolidBrush(Rgb(192, 255, 255)));

    const auto texts = surface.CallsOf(CallKind::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Membrane Potential Simulations - Main Menu");
    EXPECT_EQ(texts[0].points[0], (Point{500, 50}));
    EXPECT_EQ(texts[0].align, kAlignCentreTop);
    // Font heights are negative pixel values: 18 x 96 / 72 = 24, and 10 x 96 / 72 = 13.3 becomes
    // 13 for the second text.
    EXPECT_EQ(texts[0].font.height, -24);  // 18 pt at 96 pixels per inch
    EXPECT_EQ(texts[1].text, "Choose the desired Option");
    EXPECT_EQ(texts[1].points[0], (Point{500, 100}));
    EXPECT_EQ(texts[1].font.height, -13);  // 10 pt
    for (const auto& t : texts) {
        EXPECT_EQ(t.backgroundMode, BackgroundMode::Transparent);
        EXPECT_EQ(t.backgroundColour, Rgb(192, 255, 255));
    }

    const int tops[] = {150, 200, 250, 300, 350, 400, 450};
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        // Left is 0.3 x 1000, width 0.4 x 1000 = 400 and height 0.08 x 500 = 40.
        EXPECT_EQ(host.buttons[i]->Geometry(), (Rect{300, tops[i], 700, tops[i] + 40}));
        EXPECT_EQ(host.buttons[i]->Moves(), 1);
    }
    EXPECT_EQ(page.ClientWidth(), 1000);
    EXPECT_EQ(page.ClientHeight(), 500);
    // The page leaves the surface as it found it (fonts deleted, default selected again).
    EXPECT_EQ(surface.CurrentFont(), Font{});
    EXPECT_EQ(surface.GetTextAlign(), kAlignLeftTop);
}

TEST_F(MainMenuPageTest, ResizedClientMovesTheButtonsAgain) {
    host.client = {0, 0, 1000, 500};
    page.Draw(surface);
    host.client = {0, 0, 1920, 1017};
    page.Draw(surface);
    // 0.3 x 1920 = 576, 0.4 x 1920 = 768; 0.9 x 1017 = 915.3, 0.08 x 1017 = 81.36
    EXPECT_EQ(host.buttons[6]->Geometry(), (Rect{576, 915, 576 + 768, 915 + 81}));
    EXPECT_EQ(host.buttons[6]->Moves(), 2);
}

// One print run. The area goes to the surface and the print width and height to the host, and both
// cases give the two the same size. The expected size is 0.93 of the width by 0.4 of the height in
// portrait, or 0.9 of it in landscape: 0.93 x 4800 = 4464 and 0.4 x 6600 = 2640.
struct PrintCase {
    const char* name;
    Rect area;  // printable area in printer pixels
    int printWidth, printHeight;
    Size expected;
};

// Takes over the host, page and surface of the plain fixture and adds the case as parameter.
class MainMenuPrintTest : public MainMenuPageTest,
                          public ::testing::WithParamInterface<PrintCase> {};

TEST_P(MainMenuPrintTest, LaysOutFromThePrintableAreaAndLeavesTheButtons) {
    const PrintCase& c = GetParam();
    host.client = {0, 0, 1000, 500};
    page.Draw(surface);  // on the screen first: buttons placed
    // A surface of its own keeps the calls of the screen drawing out of the counts below.
    RecordingSurface printer;
    printer.SetPrinter(true);
    printer.SetResolution(600, 600);
    printer.SetPrintableArea(c.area);
    host.printWidth = c.printWidth;
    host.printHeight = c.printHeight;
    page.Draw(printer);

    const auto fills = printer.CallsOf(CallKind::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (Rect{0, 0, c.expected.cx, c.expected.cy}));
    // The page now reports the printed size, no longer the 1000 x 500 of the screen drawing.
    EXPECT_EQ(page.ClientWidth(), c.expected.cx);
    EXPECT_EQ(page.ClientHeight(), c.expected.cy);
    const auto texts = printer.CallsOf(CallKind::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    // The title keeps its screen proportions: in portrait 4464 / 2 = 2232 and 0.1 x 2640 = 264.
    EXPECT_EQ(texts[0].points[0],
              (Point{c.expected.cx / 2, static_cast<int>(0.1 * c.expected.cy)}));
    EXPECT_EQ(texts[0].font.height, -150);  // 18 pt at 600 dpi
    EXPECT_EQ(texts[1].font.height, -83);   // 10 pt at 600 dpi
    // One move and a left edge of 300 both date from the screen drawing, so printing has not
    // touched the buttons.
    for (auto* b : host.buttons) {
        EXPECT_EQ(b->Moves(), 1);
        EXPECT_EQ(b->Geometry().left, 300);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, MainMenuPrintTest,
    ::testing::Values(PrintCase{"Portrait", {0, 0, 4800, 6600}, 4800, 6600, {4464, 2640}},
                      PrintCase{"Landscape", {0, 0, 6600, 4800}, 6600, 4800, {6138, 4320}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(MainMenuOrientation, ComparesInchesNotPixels) {
    RecordingSurface s;
    s.SetPrintableArea({0, 0, 1000, 1200});
    s.SetResolution(600, 600);
    // 1000 / 600 = 1.67 inches wide by 1200 / 600 = 2 inches high, hence portrait.
    EXPECT_TRUE(IsPortrait(s));
    // Same pixels, but a 300 x 600 dpi printer: 3.3 x 2 inches, landscape.
    s.SetResolution(300, 600);
    EXPECT_FALSE(IsPortrait(s));
}

}  // namespace
}  // namespace zorvel
