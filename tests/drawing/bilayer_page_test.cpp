/*
 * Drives the bilayer page through a fake host and a scripted channel dialog, and checks what it
 * draws on a recording surface. A test queues an answer, lets the page ask for it, then draws and
 * searches the recorded calls by kind, rectangle, pen or text. The choice reaches the drawing
 * through the page's counts and the host's document, so several tests look at that state too. The
 * layout is read after a drawing, and the last test repeats the drawing with the surface set up as
 * a printer.
 */
#include "drawing/bilayer_page.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <tuple>

#include "core/document.h"
#include "drawing/command_ids.h"
#include "drawing/display_pane.h"
#include "drawing/fake_view_host.h"
#include "drawing/recorded_calls.h"
#include "drawing/recording_surface.h"
#include "drawing/shared_drawing_objects.h"

namespace zorvel {
namespace {

// Stands in for the dialog by handing out queued answers in order; nullopt plays a cancelled
// dialog. Each call needs an answer waiting, because front() on an empty deque is undefined.
class ScriptedChooser : public ChannelChooser {
public:
    std::deque<std::optional<ChannelChoice>> answers;
    int asked = 0;
    std::optional<ChannelChoice> ChooseChannels(const ChannelChoice&) override {
        ++asked;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

// The characters drawn with their reference point in r (marked characters sit a third of the
// font height above or below the line).
std::string DrawnTextIn(const RecordingSurface& s, const Rect& r) {
    std::string out;
    for (const RecordedCall& c : s.CallsOf(CallKind::TextOut)) {
        const Point p = c.points.at(0);
        // Only the reference point is tested, so text that starts in the rectangle counts even if
        // it runs out of it. The 5 extra pixels at the top take in raised characters, which sit 13
        // / 3 = 4 pixels higher. Pieces are joined in drawing order, without separators.
        if (p.x >= r.left && p.x < r.right && p.y >= r.top - 5 && p.y < r.bottom) out += c.text;
    }
    return out;
}

bool HasCall(const RecordingSurface& s, CallKind kind, const Rect& r) {
    for (const RecordedCall& c : s.CallsOf(kind)) {
        if (c.rect == r) return true;
    }
    return false;
}

// Returns the first call that matches exactly, or null, so callers assert on the result before
// reading pen or brush. The pointer refers to the surface's record and must not be used after the
// next Clear.
const RecordedCall* FindCall(const RecordingSurface& s, CallKind kind, const Rect& r) {
    for (const RecordedCall& c : s.Calls()) {
        if (c.kind == kind && c.rect == r) return &c;
    }
    return nullptr;
}

using RectKey = std::tuple<int, int, int, int>;
// Tuples compare element by element, which gives std::set the order it needs to hold rectangles.
RectKey Key(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// A 1000 x 700 client on a 96 dpi screen: page fonts 13 (10 pt) and 24 (18 pt) pixels high,
// 6 and 12 pixels per character on the recording surface.
class BilayerPageTest : public ::testing::Test {
protected:
    // Runs after the members are initialised, so the page is built before the client gets this
    // size.
    BilayerPageTest() { host.client = {0, 0, 1000, 700}; }

    void Choose(int k, int na) {
        // The answer has to be queued first, since the page fetches it during the next call.
        chooser.answers.push_back(ChannelChoice{k, na});
        page.OnChooseChannels();
    }
    void Draw() {
        // Without this the calls of earlier drawings would be found again by the searches.
        s.Clear();
        page.Draw(s);
    }
    // Rectangles of the open pores that were drawn.
    std::set<RectKey> PoresDrawn() const {
        std::set<RectKey> pores;
        for (const RecordedCall& c : s.CallsOf(CallKind::Rectangle)) {
            // The two solutions are rectangles with patterned brushes as well, but 535 pixels
            // high; the height of 16 singles out the pores.
            if (c.brush.style == BrushStyle::Pattern && c.rect.Height() == 16) {
                pores.insert(Key(c.rect));
            }
        }
        return pores;
    }
    static RectKey PoreOf(const bilayer::GlyphPlace& g) {
        // The pore of a 40 pixel glyph lies 12 to 28 rows below its top and ends one pixel past
        // its right edge.
        return {g.rect.left, g.rect.top + 12, g.rect.right + 1, g.rect.top + 28};
    }

    testing::FakeViewHost host;
    // The fixed seed keeps random draws the same from run to run.
    RandomGenerator rng{1};
    ScriptedChooser chooser;
    // Declared after the host, generator and chooser it is given, so they exist before it and
    // outlive it.
    BilayerPage page{&host, rng, chooser};
    RecordingSurface s;
};

TEST_F(BilayerPageTest, ButtonsAreCreatedHiddenAndShownWithThePage) {
    ASSERT_EQ(page.Buttons().size(), 2u);
    EXPECT_EQ(page.Buttons()[0]->Caption(), "Menu");
    EXPECT_EQ(page.Buttons()[0]->CommandId(), 1111);
    EXPECT_EQ(page.Buttons()[1]->Caption(), "Choose Numbers of Open Channels");
    EXPECT_EQ(page.Buttons()[1]->CommandId(), 1120);
    for (const auto& b : page.Buttons()) EXPECT_FALSE(b->IsVisible());
    page.Show(true);
    for (const auto& b : page.Buttons()) EXPECT_TRUE(b->IsVisible());
    page.Show(false);
    for (const auto& b : page.Buttons()) EXPECT_FALSE(b->IsVisible());
}

TEST_F(BilayerPageTest, FrameInstructionsMembraneAndTracePaneGeometry) {
    Draw();
    // Light cyan around the frame, the instructions and the trace pane, which paint over it.
    const bilayer::BilayerLayout& l = page.Layout();
    // Counts the pixels that light cyan leaves uncovered outside the three listed rectangles; 0
    // means no gap, however many fills the background is made of.
    EXPECT_EQ(testing::PixelsLeftBare(s, brushLightCyan, Rect{0, 0, 1000, 700},
                                      {l.frame, l.instructions, l.tracePane}),
              0);
    const auto titles = s.CallsOf(CallKind::TextOut);
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles[0].text, "Hypothetical Bilayer");
    EXPECT_EQ(titles[0].points[0], (Point{500, 4}));
    EXPECT_EQ(titles[0].font.height, -24);

    // The frame: a black outline, white inside around the solutions and the membrane, which
    // paint over the rest.
    const RecordedCall* frame = FindCall(s, CallKind::Rectangle, {30, 31, 700, 588});
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->pen, penBlack);
    // The area is the frame less its one pixel outline, and the exception runs from the left
    // solution's outer edge to the right one's, membrane included.
    EXPECT_EQ(testing::PixelsLeftBare(
                  s, brushWhite, Rect{31, 32, 699, 587},
                  {Rect{l.outside.left, l.outside.top, l.inside.right, l.inside.bottom}}),
              0);
    ASSERT_NE(FindCall(s, CallKind::Rectangle, {720, 31, 970, 308}), nullptr);
    // The instructions start one character in and a quarter line down, wrapped to the box.
    EXPECT_EQ(DrawnTextIn(s, {726, 34, 964, 52}).substr(0, 19), "Choose a variety of");

    const RecordedCall* membrane = FindCall(s, CallKind::Rectangle, {347, 42, 383, 577});
    ASSERT_NE(membrane, nullptr);
    EXPECT_EQ(membrane->pen, penRed);
    EXPECT_EQ(membrane->brush, SolidBrush(Rgb(192, 0, 0)));
    const RecordedCall* outside = FindCall(s, CallKind::Rectangle, {63, 42, 347, 577});
    const RecordedCall* inside = FindCall(s, CallKind::Rectangle, {383, 42, 667, 577});
    ASSERT_NE(outside, nullptr);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(outside->brush, bilayer::kOutsideBrush);
    EXPECT_EQ(inside->brush, bilayer::kInsideBrush);
    EXPECT_EQ(outside->brush.pattern[0], Rgb(0, 255, 0));
    EXPECT_EQ(inside->brush.pattern[36], Rgb(0, 255, 255));

    // Both agree after a screen drawing; the printing test checks that the second one survives a
    // print.
    EXPECT_EQ(page.GetTracePane().GetRect(), (Rect{720, 322, 970, 672}));
    EXPECT_EQ(page.GetTracePane().ScreenRect(), (Rect{720, 322, 970, 672}));

    EXPECT_EQ(page.Buttons()[0]->Geometry(), (Rect{30, 616, 240, 672}));
    EXPECT_EQ(page.Buttons()[1]->Geometry(), (Rect{280, 616, 700, 672}));
}

TEST_F(BilayerPageTest, StartUpShowsNoOpenChannelAndQuestionMarks) {
    Draw();
    const auto polygons = s.CallsOf(CallKind::Polygon);
    // Five glyphs of each kind in the membrane and one of each in the legends; the polygon is
    // drawn whether or not the channel is open.
    ASSERT_EQ(polygons.size(), 12u);
    // K+ and Na+ alternate down the membrane, then the two legend glyphs.
    const int tops[] = {55, 106, 158, 209, 260, 311, 363, 414, 465, 516};
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(polygons[i].points[0], (Point{329, tops[i]})) << i;
        EXPECT_EQ(polygons[i].brush, i % 2 == 0 ? brushCyan : brushGreen) << i;
    }
    EXPECT_EQ(polygons[10].points[0], (Point{141, 453}));
    EXPECT_EQ(polygons[10].points[1], (Point{159, 453}));
    EXPECT_EQ(polygons[11].points[0], (Point{516, 453}));
    EXPECT_TRUE(PoresDrawn().empty());

    // Both legends in the plural with the count 0, in white boxes framed in black.
    EXPECT_TRUE(HasCall(s, CallKind::FillRect, {114, 454, 240, 523}));
    EXPECT_TRUE(HasCall(s, CallKind::FrameRect, {114, 454, 240, 523}));
    EXPECT_EQ(DrawnTextIn(s, {114, 509, 240, 523}), "  0 K+ Channels Open");
    // "  0 Na+ Channels Open" is 22 characters wide.
    EXPECT_TRUE(HasCall(s, CallKind::FillRect, {486, 454, 618, 523}));
    EXPECT_EQ(DrawnTextIn(s, {486, 509, 618, 523}), "  0 Na+ Channels Open");

    // The potential box: black, 15 characters wide, centred on (532, 204).
    const RecordedCall* box = FindCall(s, CallKind::FillRect, {487, 198, 577, 212});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->brush, brushBlack);
    EXPECT_EQ(DrawnTextIn(s, {487, 198, 577, 212}), "  Em = ??? mV ");
}

TEST_F(BilayerPageTest, LabelsAndConcentrationsInTheirColours) {
    Draw();
    struct Expected {
        const char* text;
        Point at;
        Colour colour;
    };
    // The two halves of a concentration line are separate calls because their colours differ, and
    // the second starts where the first ends: 472 + 12 x 6 = 544.
    const Expected labels[] = {
        {"  OUT  ", {197, 44}, Rgb(255, 255, 255)},
        {"  IN  ", {532, 44}, Rgb(255, 255, 255)},
        {"  0.0 mV  ", {197, 198}, Rgb(255, 255, 255)},
        // "  5 mM K    150 Na  " is 20 characters: it starts 60 pixels left of 197.
        {"  5 mM K  ", {137, 365}, Rgb(0, 255, 255)},
        {"  150 Na  ", {197, 365}, Rgb(0, 255, 0)},
        {"  150 mM K  ", {472, 365}, Rgb(0, 255, 255)},
        {"  5 Na  ", {544, 365}, Rgb(0, 255, 0)},
    };
    const auto texts = s.CallsOf(CallKind::TextOut);
    for (const auto& e : labels) {
        SCOPED_TRACE(e.text);
        // The whole string has to match, padding blanks included, since with an opaque background
        // they widen the black box behind the text.
        auto it = std::find_if(texts.begin(), texts.end(),
                               [&](const RecordedCall& c) { return c.text == e.text; });
        ASSERT_NE(it, texts.end());
        EXPECT_EQ(it->points[0], e.at);
        EXPECT_EQ(it->textColour, e.colour);
        EXPECT_EQ(it->backgroundMode, BackgroundMode::Opaque);
        EXPECT_EQ(it->backgroundColour, Rgb(0, 0, 0));
    }
    // Labels switch to opaque and coloured text, so the drawing must restore both settings for
    // whatever is drawn next.
    EXPECT_EQ(s.GetBackgroundMode(), BackgroundMode::Transparent);
    EXPECT_EQ(s.TextColour(), Rgb(0, 0, 0));
}

// One choice of channel counts with the glyph indices, 0 at the top to 4 at the bottom, that must
// show a pore.
struct OpenCase {
    int k;
    int na;
    std::vector<int> kOpen;
    std::vector<int> naOpen;
};

TEST_F(BilayerPageTest, PoresShowForTheOpenChannelsFromTheMiddleOutwards) {
    // The middle glyph, 2, opens first, then 3, then 1. The cases run on one page, so each also
    // proves that pores of the case before are closed again: after five K+ channels, {0, 1} must
    // leave a single Na+ one.
    const OpenCase cases[] = {
        {1, 0, {2}, {}},
        {3, 0, {1, 2, 3}, {}},
        {5, 0, {0, 1, 2, 3, 4}, {}},
        {0, 1, {}, {2}},
        {0, 3, {}, {1, 2, 3}},
        {0, 5, {}, {0, 1, 2, 3, 4}},
        {2, 1, {2, 3}, {2}},
        {5, 5, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
        {0, 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.k << " K+, " << c.na << " Na+");
        Choose(c.k, c.na);
        Draw();
        const bilayer::BilayerLayout& lay = page.Layout();
        std::set<RectKey> expected;
        for (int i : c.kOpen) expected.insert(PoreOf(lay.kGlyphs[static_cast<std::size_t>(i)]));
        for (int i : c.naOpen) expected.insert(PoreOf(lay.naGlyphs[static_cast<std::size_t>(i)]));
        // A legend glyph shows its pore as soon as one channel of its kind is open, whatever the
        // count.
        if (c.k > 0) expected.insert(PoreOf(lay.kLegendGlyph));
        if (c.na > 0) expected.insert(PoreOf(lay.naLegendGlyph));
        // Comparing sets ignores the drawing order but fails on a surplus pore as well as on a
        // missing one.
        EXPECT_EQ(PoresDrawn(), expected);
        for (int i = 0; i < 5; ++i) {
            const bool kOpen = std::find(c.kOpen.begin(), c.kOpen.end(), i) != c.kOpen.end();
            EXPECT_EQ(page.KGlyph(i).open, kOpen ? 1 : 0) << "K " << i;
        }
        EXPECT_EQ(page.KLegendGlyph().open, c.k > 0 ? 1 : 0);
        EXPECT_EQ(page.NaLegendGlyph().open, c.na > 0 ? 1 : 0);
    }
}

TEST_F(BilayerPageTest, OneChannelGivesTheSingularLegend) {
    Choose(1, 1);
    Draw();
    // Dropping the plural s makes the text one character shorter, so the centred box loses 3
    // pixels on each side: 117 to 237 instead of 114 to 240.
    EXPECT_EQ(DrawnTextIn(s, {117, 509, 237, 523}), "  1 K+ Channel Open");
    EXPECT_TRUE(HasCall(s, CallKind::FrameRect, {117, 454, 237, 523}));
    EXPECT_EQ(DrawnTextIn(s, {489, 509, 615, 523}), "  1 Na+ Channel Open");
}

TEST_F(BilayerPageTest, ChosenPotentialIsShownAndBackToNoneShowsQuestionMarks) {
    Choose(2, 1);
    // One choice asks for exactly one redraw.
    EXPECT_EQ(host.invalidations, 1);
    Draw();
    // "  E\200m = -16.31 mV " is 18 characters, the mark included.
    EXPECT_TRUE(HasCall(s, CallKind::FillRect, {478, 198, 586, 212}));
    EXPECT_EQ(DrawnTextIn(s, {478, 198, 586, 212}), "  Em = -16.31 mV ");
    // Choosing open channels switches the reference lines on. Going back to none hides the
    // potential but leaves this flag set, as the checks below show.
    EXPECT_EQ(host.document.experiment.showEqLines, 1);

    Choose(0, 0);
    Draw();
    EXPECT_EQ(DrawnTextIn(s, {487, 198, 577, 212}), "  Em = ??? mV ");
    EXPECT_EQ(host.document.bilayer.vmShown, 0);
    EXPECT_EQ(host.document.experiment.showEqLines, 1);
}

TEST_F(BilayerPageTest, CancelledDialogChangesNothing) {
    Choose(5, 1);
    // Kept for an exact comparison: a cancelled dialog must not even recompute the potential.
    const double vm = host.document.bilayer.vm;
    chooser.answers.push_back(std::nullopt);
    page.OnChooseChannels();
    // The second question proves that the dialog did come up, so the unchanged state is due to the
    // cancelled answer.
    EXPECT_EQ(chooser.asked, 2);
    EXPECT_EQ(page.OpenKCount(), 5);
    EXPECT_EQ(page.OpenNaCount(), 1);
    EXPECT_EQ(host.document.bilayer.vm, vm);
    EXPECT_EQ(host.invalidations, 1);
}

TEST_F(BilayerPageTest, CommandReachesThePageThroughTheViewRouting) {
    chooser.answers.push_back(ChannelChoice{0, 5});
    // Goes by command id instead of calling the handler, so the test fails if the id no longer
    // leads to the dialog.
    EXPECT_TRUE(ForwardPageCommand(page, cmd::kChooseChannels));
    EXPECT_EQ(page.OpenNaCount(), 5);
}

// The lines of the trace pane: the 79 joined trace segments are solid black; the two
// reference lines dotted red.
int CountLines(const RecordingSurface& s, const Pen& pen) {
    int n = 0;
    for (const RecordedCall& c : s.CallsOf(CallKind::LineTo)) n += c.pen == pen ? 1 : 0;
    return n;
}

TEST_F(BilayerPageTest, TraceWhileOpenAndReferenceLinesWhileShown) {
    Draw();
    EXPECT_EQ(CountLines(s, penRedDot), 0);
    // The pane draws other black lines as well, so the trace is measured as a difference from this
    // count.
    const int blackAtStart = CountLines(s, penBlack);

    Choose(2, 1);
    Draw();
    EXPECT_EQ(CountLines(s, penBlack), blackAtStart + 80);
    EXPECT_EQ(CountLines(s, penRedDot), 2);

    Choose(0, 0);
    Draw();
    EXPECT_EQ(CountLines(s, penBlack), blackAtStart);  // the trace is gone
    EXPECT_EQ(CountLines(s, penRedDot), 2);            // the lines stay

    host.document.experiment.showEqLines = false;  // what the Menu command does
    // The flag is read from the document while drawing, so no new choice is needed for the lines
    // to go.
    Draw();
    EXPECT_EQ(CountLines(s, penRedDot), 0);
}

TEST_F(BilayerPageTest, PrintsInProportionToThePrintableAreaWithoutMovingButtons) {
    Draw();
    // Taken after a screen drawing, which has already placed the buttons; a print must add no
    // further move.
    const int moves = host.buttons[0]->Moves();
    s.Clear();
    s.SetPrinter(true);
    s.SetResolution(600, 600);
    s.SetPrintableArea({0, 0, 4800, 6600});
    page.Draw(s);
    EXPECT_EQ(host.buttons[0]->Moves(), moves);
    const auto fills = s.CallsOf(CallKind::FillRect);
    ASSERT_FALSE(fills.empty());
    // A portrait page takes 93 percent of the width and 40 percent of the height: 4800 x 0.93 =
    // 4464 and 6600 x 0.4 = 2640.
    EXPECT_EQ(fills[0].rect, (Rect{0, 0, 4464, 2640}));
    EXPECT_EQ(s.CallsOf(CallKind::TextOut).at(0).font.height, -150);  // 18 pt at 600 dpi
    // The screen proportions applied to the printed area: 3 percent of 4464 is 133, 84 percent of
    // 2640 is 2217, and 1.3 x 150 = 195 is the top.
    EXPECT_EQ(page.Layout().frame, (Rect{133, 195, 3124, 2217}));
    // The screen place of the pane stays for redrawing in place.
    EXPECT_EQ(page.GetTracePane().ScreenRect(), (Rect{720, 322, 970, 672}));

    // A landscape page uses nine tenths of its height.
    s.Clear();
    // Only the area changes; the printer mode and the 600 dpi set above still apply. The width
    // share stays the same, 6600 x 0.93 = 6138, and the height becomes 4800 x 0.9 = 4320.
    s.SetPrintableArea({0, 0, 6600, 4800});
    page.Draw(s);
    EXPECT_EQ(s.CallsOf(CallKind::FillRect).at(0).rect, (Rect{0, 0, 6138, 4320}));

    // The orientation is the paper's, not the pixel count's: 8 x 11 inches at 1200 x 600 dpi
    // is a portrait page although it is wider than high in pixels.
    s.Clear();
    s.SetResolution(1200, 600);
    s.SetPrintableArea({0, 0, 9600, 6600});
    page.Draw(s);
    // Comparing pixels, 9600 against 6600, would choose landscape and give a height of 5940;
    // dividing by the resolution first gives 8 against 11 and so 6600 x 0.4 = 2640.
    EXPECT_EQ(s.CallsOf(CallKind::FillRect).at(0).rect, (Rect{0, 0, 8928, 2640}));
}

}  // namespace
}  // namespace zorvel
