/*
 * Pins the pixel geometry of the bilayer page for one client size, so that a changed proportion
 * shows up as a moved rectangle. The fixture computes one layout, which its tests read without
 * changing; the label functions get the frame from it. Two tests without the fixture cover an
 * empty client and the outline, pore and signs of a channel glyph at a place of their own.
 */
#include "drawing/bilayer_layout.h"

#include <gtest/gtest.h>

namespace zorvel::bilayer {
namespace {

// A 1000 x 700 client on a 96 dpi screen: the 18-point title font is 24 pixels high.
class BilayerLayoutTest : public testing::Test {
protected:
    BilayerLayout lay = ComputeBilayerLayout(1000, 700, 24);
};

TEST_F(BilayerLayoutTest, FrameInstructionsAndTracePane) {
    EXPECT_EQ(lay.panesTop, 31);
    EXPECT_EQ(lay.titleCentre, (Point{500, 4}));
    // 3, 70 and 84 percent of the client give 30, 700 and 588; the top is 1.3 title heights, 31.2
    // cut to 31.
    EXPECT_EQ(lay.frame, (Rect{30, 31, 700, 588}));
    EXPECT_EQ(lay.instructions, (Rect{720, 31, 970, 308}));
    EXPECT_EQ(lay.tracePane, (Rect{720, 322, 970, 672}));
    EXPECT_EQ(InstructionTextRect(lay.instructions, 6, 13), (Rect{726, 34, 964, 308}));
}

TEST_F(BilayerLayoutTest, MembraneBetweenTheTwoSolutions) {
    // The solutions share their inner edges with the membrane, 347 and 383, so no gap shows
    // between them.
    EXPECT_EQ(lay.membrane, (Rect{347, 42, 383, 577}));
    EXPECT_EQ(lay.outside, (Rect{63, 42, 347, 577}));
    EXPECT_EQ(lay.inside, (Rect{383, 42, 667, 577}));
}

TEST_F(BilayerLayoutTest, GlyphsAlternateDownTheMembraneKFirst) {
    // Centres alternate about 51 pixels apart; each glyph is 40 high and reaches 18 pixels past
    // the membrane on both sides, 347 - 18 = 329 and 383 + 18 = 401.
    const int kY[] = {75, 178, 280, 383, 485};
    const int naY[] = {126, 229, 331, 434, 536};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lay.kGlyphs[i], (GlyphPlace{{329, kY[i] - 20, 401, kY[i] + 20}, 347}));
        EXPECT_EQ(lay.naGlyphs[i], (GlyphPlace{{329, naY[i] - 20, 401, naY[i] + 20}, 347}));
    }
    // Legend glyphs keep the membrane edge 18 pixels in from their left edge.
    EXPECT_EQ(lay.kLegendGlyph, (GlyphPlace{{141, 453, 213, 493}, 159}));
    EXPECT_EQ(lay.naLegendGlyph, (GlyphPlace{{516, 453, 588, 493}, 534}));
}

TEST_F(BilayerLayoutTest, Buttons) {
    EXPECT_EQ(lay.menuButton, (Rect{30, 616, 240, 672}));
    EXPECT_EQ(lay.chooseButton, (Rect{280, 616, 700, 672}));
}

TEST_F(BilayerLayoutTest, LabelsInsideTheFrame) {
    const Rect& f = lay.frame;
    EXPECT_EQ(KLegendCentre(f), (Point{177, 515}));
    EXPECT_EQ(NaLegendCentre(f), (Point{552, 515}));
    const Rect text = CentredTextRect({177, 515}, 121, 13);
    EXPECT_EQ(text, (Rect{117, 509, 237, 523}));
    // Only the top moves, from 509 up to 454, which makes room for the legend glyph above the
    // text.
    EXPECT_EQ(LegendBox(text, f), (Rect{117, 454, 237, 523}));
    EXPECT_EQ(OutLabelAt(f, 13), (Point{197, 44}));
    EXPECT_EQ(InLabelAt(f, 13), (Point{532, 44}));
    EXPECT_EQ(OutsidePotentialAt(f), (Point{197, 198}));
    EXPECT_EQ(PotentialCentre(f, 13), (Point{532, 204}));
    // The width passed in centres the text: 197 - 101 / 2 = 147 in whole-number division.
    EXPECT_EQ(OutsideConcentrationAt(f, 101), (Point{147, 365}));
    EXPECT_EQ(InsideConcentrationAt(f, 100), (Point{482, 365}));
}

TEST(BilayerLayout, TinyClientDoesNotInvert) {
    const BilayerLayout tiny = ComputeBilayerLayout(0, 0, 0);
    EXPECT_EQ(tiny.frame, (Rect{}));
    EXPECT_LE(tiny.membrane.left, tiny.membrane.right);
}

TEST(GlyphShape, BlockBandPoreAndSigns) {
    const GlyphPlace place{{329, 55, 401, 95}, 347};
    const GlyphShape na = ComputeGlyphShape(ChannelKind::Na, place, 6, 13);
    // h = 40: band from 55 + 6 to 55 + 33.
    const std::array<Point, 9> outline = {{{329, 55},
                                           {347, 55},
                                           {347, 61},
                                           {401, 61},
                                           {401, 88},
                                           {347, 88},
                                           {347, 95},
                                           {329, 95},
                                           {329, 55}}};
    EXPECT_EQ(na.outline, outline);
    // The pore takes rows 55 + 12 to 55 + 28 and ends one pixel right of the outline.
    EXPECT_EQ(na.pore, (Rect{329, 67, 402, 83}));
    EXPECT_EQ(na.signTop, 69);
    // Signs stand two characters, 12 pixels, off the glyph: 401 + 12 and 329 - 12. The channel
    // kind only swaps their sides.
    EXPECT_EQ(na.plusX, 413);  // inside
    EXPECT_EQ(na.minusX, 317);
    const GlyphShape k = ComputeGlyphShape(ChannelKind::K, place, 6, 13);
    EXPECT_EQ(k.outline, outline);
    EXPECT_EQ(k.plusX, 317);  // outside
    EXPECT_EQ(k.minusX, 413);
}

}  // namespace
}  // namespace zorvel::bilayer
