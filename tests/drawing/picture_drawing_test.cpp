/*
 * Draws the apparatus and the equation into rectangles of different size and place and checks the
 * recorded calls. Both pictures must fill their rectangle, keep everything within it and scale
 * with it. ExpectAllInside does the containment check for both, while the tests add call counts,
 * colours and the state handed back to the caller. An empty rectangle must record nothing at all.
 */
#include "drawing/picture_drawing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "drawing/recording_surface.h"

namespace zorvel {
namespace {

// Shared edges count as inside, so a fill of the whole rectangle passes.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Everything a picture draws stays inside its rectangle, at every scale: it is drawn over a
// dialog, and nothing may spill onto the controls around it.
void ExpectAllInside(const RecordingSurface& s, const Rect& rect) {
    // Only these three kinds are judged by their rectangle; other calls, such as polygons, are
    // covered by the points below.
    for (const RecordedCall& c : s.Calls()) {
        if (c.kind == CallKind::TextOut || c.kind == CallKind::FillRect ||
            c.kind == CallKind::Ellipse) {
            EXPECT_TRUE(Inside(c.rect, rect))
                << static_cast<int>(c.kind) << " " << c.text << " " << c.rect.left << ","
                << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
        }
        // Each point is tested as a rectangle of no size, so one lying on the right or bottom edge
        // is accepted.
        for (const Point& p : c.points) EXPECT_TRUE(Inside(Rect{p.x, p.y, p.x, p.y}, rect));
    }
}

TEST(PictureDrawing, ApparatusScalesIntoItsRectangle) {
    // The second rectangle is five times the first, 298 x 279 against 1490 x 1395, and lies
    // elsewhere, so a fixed size or a forgotten offset shows up.
    for (const Rect& rect : {Rect{15, 24, 313, 303}, Rect{100, 50, 100 + 1490, 50 + 1395}}) {
        RecordingSurface s;
        // A font unlike the picture's own, so that the check at the end can see whether it was put
        // back.
        s.SelectFont(Font{"Arial", -13, 400, false, 0});
        DrawApparatusPicture(s, rect);
        ExpectAllInside(s, rect);
        const auto fills = s.CallsOf(CallKind::FillRect);
        ASSERT_FALSE(fills.empty());
        EXPECT_EQ(fills[0].rect, rect);  // black background first
        EXPECT_EQ(fills[0].brush, SolidBrush(Rgb(0, 0, 0)));
        EXPECT_EQ(s.CallsOf(CallKind::Ellipse).size(), 5u);
        EXPECT_EQ(s.CallsOf(CallKind::Polygon).size(), 2u);
        for (const RecordedCall& t : s.CallsOf(CallKind::TextOut))
            EXPECT_EQ(t.textColour, Rgb(255, 255, 0));
        // Text grows with the picture: 0.058 of its height.
        const auto texts = s.CallsOf(CallKind::TextOut);
        // Rounded to the nearest pixel: 0.058 x 279 = 16.2 gives 16 and 0.058 x 1395 = 80.9 gives
        // 81.
        EXPECT_EQ(texts.front().font.height, -static_cast<int>(std::lround(0.058 * rect.Height())));
        // The caller's font and text state come back unchanged.
        EXPECT_EQ(s.CurrentFont().height, -13);
        EXPECT_EQ(s.GetBackgroundMode(), BackgroundMode::Opaque);
        EXPECT_EQ(s.TextColour(), Rgb(0, 0, 0));
    }
}

TEST(PictureDrawing, EquationFillsItsControlWhiteAndStaysInside) {
    for (const Rect& rect : {Rect{128, 130, 364, 184}, Rect{10, 10, 1000, 230}}) {
        RecordingSurface s;
        DrawEquationPicture(s, rect);
        ExpectAllInside(s, rect);
        const auto fills = s.CallsOf(CallKind::FillRect);
        ASSERT_EQ(fills.size(), 3u);  // background and the two fraction bars
        EXPECT_EQ(fills[0].rect, rect);
        EXPECT_EQ(fills[0].brush, SolidBrush(Rgb(255, 255, 255)));
        const auto texts = s.Texts();
        EXPECT_EQ(texts.front(), "V");
        EXPECT_EQ(texts.size(), 20u);
        EXPECT_EQ(s.CallsOf(CallKind::Polygon).size(), 2u);
    }
}

TEST(PictureDrawing, EmptyRectangleDrawsNothing) {
    RecordingSurface s;
    // No width here and no height in the next call, so each dimension is tested alone.
    DrawApparatusPicture(s, Rect{10, 10, 10, 50});
    DrawEquationPicture(s, Rect{10, 10, 50, 10});
    EXPECT_TRUE(s.Calls().empty());
}

}  // namespace
}  // namespace zorvel
