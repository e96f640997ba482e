/*
 * Tests the shared behaviour of display pages and panes: fonts, button visibility and placement,
 * command forwarding, drawing rectangles and hit tests. Small subclasses supply the drawing, a
 * fake view host records the controls they create, and recording surfaces stand in for screen and
 * printer. Controls are created in a page's constructor but get their geometry only when the page
 * is drawn on a screen.
 */
#include <gtest/gtest.h>

#include "drawing/command_ids.h"
#include "drawing/display_page.h"
#include "drawing/display_pane.h"
#include "drawing/fake_view_host.h"
#include "drawing/recording_surface.h"
#include "drawing/shared_drawing_objects.h"

namespace zorvel {
namespace {

using testing::FakeViewHost;

class TwoButtonPage : public DisplayPage {
public:
    explicit TwoButtonPage(ViewHost* v) : DisplayPage(v) {
        // Menu is added first, so it is host.buttons[0] for the first page on a host. The pointer
        // is kept across the next AddButton, so the page must not move its buttons in memory when
        // it adds one.
        menu = &AddButton("Menu", cmd::kMenu);
        start = &AddButton("Start Expt...", cmd::kStartExpt);
        CreateScrollBar();
    }
    void Draw(Surface& s) override {
        CreateFonts(s);
        MeasureClient();
        // Uses the client size, so MeasureClient has to run first. With the fake host's 1000 by
        // 500 client the button goes to (100, 250).
        if (!s.IsPrinter()) PlaceButton(*menu, m_clientWidth / 10, m_clientHeight / 2, 100, 30);
        DeleteFonts();
    }
    void OnStartExperiment() override { ++starts; }
    PageButton* menu;
    PageButton* start;
    int starts = 0;
};

TEST(DisplayPage, TakesDocumentAndPreferencesFromTheView) {
    FakeViewHost host;
    TwoButtonPage page(&host);
    page.MeasureClient();
    EXPECT_EQ(page.ClientWidth(), 1000);
    EXPECT_EQ(page.ClientHeight(), 500);
}

TEST(DisplayPage, ButtonsAreCreatedHiddenAndFollowShow) {
    FakeViewHost host;
    TwoButtonPage a(&host);
    TwoButtonPage b(&host);
    // Both pages put their controls on the same host, two buttons each, so showing one page must
    // leave the other's controls alone.
    ASSERT_EQ(host.buttons.size(), 4u);
    for (auto* button : host.buttons) EXPECT_FALSE(button->IsVisible());
    EXPECT_FALSE(host.scrollBars[0]->IsVisible());
    EXPECT_EQ(host.scrollBars[0]->CommandId(), 1200);

    a.Show(true);
    EXPECT_TRUE(a.menu->IsVisible());
    EXPECT_TRUE(a.start->IsVisible());
    EXPECT_TRUE(a.ScrollBar()->IsVisible());
    EXPECT_FALSE(b.menu->IsVisible());

    a.Show(false);
    b.Show(true);
    EXPECT_FALSE(a.menu->IsVisible());
    EXPECT_FALSE(a.ScrollBar()->IsVisible());
    EXPECT_TRUE(b.start->IsVisible());
}

TEST(DisplayPage, PrintingNeverMovesButtons) {
    FakeViewHost host;
    TwoButtonPage page(&host);
    RecordingSurface printer;
    printer.SetPrinter(true);
    printer.SetResolution(600, 600);
    // The printer comes first, so the single move counted after the screen drawing can only be the
    // screen's.
    page.Draw(printer);
    EXPECT_EQ(host.buttons[0]->Moves(), 0);
    RecordingSurface screen;
    page.Draw(screen);
    EXPECT_EQ(host.buttons[0]->Moves(), 1);
    EXPECT_EQ(host.buttons[0]->Geometry(), (Rect{100, 250, 200, 280}));
}

struct FontCase {
    int dpiX;
    int dpiY;
    int vertical;
    int normal;
    int large;
};

// Font heights follow the surface being drawn on: the rotated font from the horizontal
// resolution, the upright ones from the vertical.
TEST(DisplayPage, FontsComeFromTheSurfaceResolution) {
    // Heights are points * dpi / 72, truncated and negated: 10 points at 300 dpi is 41.67, giving
    // -41, and 18 points at 600 dpi gives -150. The case with unequal resolutions shows which axis
    // each font uses.
    for (FontCase c : {FontCase{96, 96, -13, -13, -24}, FontCase{600, 600, -83, -83, -150},
                       FontCase{300, 600, -41, -83, -150}}) {
        FakeViewHost host;
        DisplayPage page(&host);
        RecordingSurface s;
        s.SetResolution(c.dpiX, c.dpiY);
        page.CreateFonts(s);
        EXPECT_EQ(page.FontVertical().height, c.vertical) << c.dpiX;
        // Escapement is in tenths of a degree, so 900 is a quarter turn.
        EXPECT_EQ(page.FontVertical().escapement, 900);
        EXPECT_EQ(page.FontNormal().height, c.normal) << c.dpiY;
        EXPECT_EQ(page.FontNormal().escapement, 0);
        EXPECT_EQ(page.FontLarge().height, c.large) << c.dpiY;
        EXPECT_EQ(page.FontNormal().face, "Arial");
        EXPECT_EQ(page.FontNormal().weight, 400);
    }
}

TEST(DisplayPane, FontsAreNineAndFourteenPoints) {
    FakeViewHost host;
    DisplayPane pane(&host);
    RecordingSurface s;
    s.SetResolution(600, 96);
    pane.CreateFonts(s);
    EXPECT_EQ(pane.FontVertical().height, -75);
    EXPECT_EQ(pane.FontNormal().height, -12);
    // 14 * 96 / 72 = 18.67, truncated to 18.
    EXPECT_EQ(pane.FontLarge().height, -18);
}

TEST(DisplayPage, ForwardsOnlyPageCommands) {
    FakeViewHost host;
    TwoButtonPage page(&host);
    EXPECT_TRUE(ForwardPageCommand(page, 1110));
    EXPECT_EQ(page.starts, 1);
    // True means that the command belongs to pages, not that the page did something with it.
    EXPECT_TRUE(ForwardPageCommand(page, 32768));  // base hook: nothing happens
    EXPECT_FALSE(ForwardPageCommand(page, cmd::kMenu));
    EXPECT_FALSE(ForwardPageCommand(page, 1160));
}

class RectPane : public DisplayPane {
public:
    using DisplayPane::DisplayPane;
    // StoreDrawRect is what gives HitTest, GetRect and a later Draw their rectangle; the list
    // keeps each place drawn at, in order.
    void DrawIn(Surface& s, const Rect& r) override {
        StoreDrawRect(s, r);
        drawnAt.push_back(r);
    }
    std::vector<Rect> drawnAt;
};

TEST(DisplayPane, HitTestIncludesLeftTopAndExcludesRightBottom) {
    FakeViewHost host;
    RectPane pane(&host);
    RecordingSurface s;
    pane.DrawIn(s, {10, 20, 110, 70});
    struct Case {
        Point p;
        bool inside;
    };
    // The rectangle runs from (10, 20) to (110, 70), so (109, 69) is its last inside pixel.
    for (Case c : {Case{{10, 20}, true}, Case{{109, 69}, true}, Case{{110, 69}, false},
                   Case{{109, 70}, false}, Case{{110, 70}, false}, Case{{9, 20}, false}}) {
        EXPECT_EQ(pane.HitTest(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
}

// A printer drawing moves rect (for hit tests) but a later redraw in place goes back to the
// screen rectangle.
TEST(DisplayPane, RedrawInPlaceUsesTheLastScreenRectangle) {
    FakeViewHost host;
    RectPane pane(&host);
    RecordingSurface screen;
    RecordingSurface printer;
    printer.SetPrinter(true);
    pane.DrawIn(screen, {1, 2, 3, 4});
    pane.DrawIn(printer, {100, 200, 300, 400});
    EXPECT_EQ(pane.GetRect(), (Rect{100, 200, 300, 400}));
    pane.Draw(screen);
    EXPECT_EQ(pane.drawnAt.back(), (Rect{1, 2, 3, 4}));
}

}  // namespace
}  // namespace zorvel
