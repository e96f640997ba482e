/*
 * Checks the exact drawing calls that the K and Na channel glyphs make, by drawing them on a
 * surface that records calls instead of painting. The tests share one box and membrane position
 * from the fixture, which gtest builds anew, SetUp included, for each test. The recording grows
 * with each draw, so a test that draws more than once clears it in between.
 */
#include "drawing/channel_glyph.h"

#include <gtest/gtest.h>

#include "drawing/recording_surface.h"

namespace zorvel {
namespace {

// 10-point font at 96 dpi on the recording surface: 13 pixels high, 6 wide per character.
class GlyphTest : public testing::Test {
protected:
    void SetUp() override { s.SelectFont(Font{"Arial", -13}); }
    RecordingSurface s;
    const Rect box{329, 55, 401, 95};
    const int membraneX = 347;
};

TEST_F(GlyphTest, ClosedGlyphIsTheBodyOnly) {
    KChannelGlyph k;
    k.Draw(s, box, membraneX, false);
    ASSERT_EQ(s.Calls().size(), 1u);
    const RecordedCall& body = s.Calls()[0];
    EXPECT_EQ(body.kind, CallKind::Polygon);
    EXPECT_EQ(body.points.size(), 9u);
    EXPECT_EQ(body.points[1], (Point{347, 55}));
    EXPECT_EQ(body.points[3], (Point{401, 61}));
    EXPECT_EQ(body.pen, SolidPen(Rgb(255, 0, 0)));
    EXPECT_EQ(body.brush, SolidBrush(Rgb(0, 255, 255)));
    NaChannelGlyph na;
    // Without this the K polygon would still be at index 0 and the count below would be 2.
    s.Clear();
    na.Draw(s, box, membraneX, false);
    EXPECT_EQ(s.Calls().at(0).brush, SolidBrush(Rgb(0, 255, 0)));
    EXPECT_EQ(s.Calls().size(), 1u);
}

struct SignCase {
    bool na;
    bool legend;
    int plusX;
    Colour plus;
    int minusX;
    Colour minus;
    Colour pore;
};

TEST_F(GlyphTest, OpenGlyphShowsPoreAndSigns) {
    // The glyphs mirror each other: plus stands at 329 - 12 = 317 for K and at 401 + 12 = 413 for
    // Na. With legend set, plus drops to half brightness and minus turns from white to black,
    // while the pore keeps its colour.
    const SignCase cases[] = {
        {false, false, 317, Rgb(0, 255, 255), 413, Rgb(255, 255, 255), Rgb(0, 255, 255)},
        {false, true, 317, Rgb(0, 128, 128), 413, Rgb(0, 0, 0), Rgb(0, 255, 255)},
        {true, false, 413, Rgb(0, 255, 0), 317, Rgb(255, 255, 255), Rgb(0, 255, 0)},
        {true, true, 413, Rgb(0, 128, 0), 317, Rgb(0, 0, 0), Rgb(0, 255, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.na ? "Na" : "K") << (c.legend ? " legend" : ""));
        s.Clear();
        KChannelGlyph k;
        NaChannelGlyph na;
        // The cast makes the base class the common type of both branches, so g can refer to either
        // glyph.
        ChannelGlyph& g = c.na ? static_cast<ChannelGlyph&>(na) : k;
        g.open = true;
        g.Draw(s, box, membraneX, c.legend);
        const auto rects = s.CallsOf(CallKind::Rectangle);
        ASSERT_EQ(rects.size(), 1u);
        // The box's middle height is 75: the pore reaches 8 pixels either side of it, and the
        // signs start at 75 - 13 / 2 = 69.
        EXPECT_EQ(rects[0].rect, (Rect{329, 67, 402, 83}));
        EXPECT_EQ(rects[0].pen, SolidPen(Rgb(0, 0, 0)));
        ASSERT_EQ(rects[0].brush.style, BrushStyle::Pattern);
        EXPECT_EQ(rects[0].brush.pattern[0], c.pore);
        EXPECT_EQ(rects[0].brush.pattern[36], c.pore);
        EXPECT_EQ(rects[0].brush.pattern[1], Rgb(0, 0, 0));
        const auto texts = s.CallsOf(CallKind::TextOut);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "+");
        EXPECT_EQ(texts[0].points.at(0), (Point{c.plusX, 69}));
        EXPECT_EQ(texts[0].textColour, c.plus);
        EXPECT_EQ(texts[0].align, kAlignCentreTop);
        EXPECT_EQ(texts[1].text, "-");
        EXPECT_EQ(texts[1].points.at(0), (Point{c.minusX, 69}));
        EXPECT_EQ(texts[1].textColour, c.minus);
        EXPECT_EQ(s.TextColour(), Rgb(0, 0, 0));
    }
}

TEST_F(GlyphTest, DrawingLeavesPenAndBrushAsTheyWere) {
    // Neither glyph is expected to use these colours, so a pen or brush left behind by Draw would
    // show.
    s.SelectPen(SolidPen(Rgb(1, 2, 3)));
    s.SelectBrush(SolidBrush(Rgb(4, 5, 6)));
    NaChannelGlyph na;
    na.open = true;
    na.Draw(s, box, membraneX, false);
    EXPECT_EQ(s.CurrentPen(), SolidPen(Rgb(1, 2, 3)));
    EXPECT_EQ(s.CurrentBrush(), SolidBrush(Rgb(4, 5, 6)));
}

}  // namespace
}  // namespace zorvel
