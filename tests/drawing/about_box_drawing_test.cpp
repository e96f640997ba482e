/*
 * Checks the About box geometry at given resolutions, then draws the whole box on a recording
 * surface and inspects the recorded calls. The picture rectangle computed by the geometry code is
 * passed into the drawing, so the second test ties both halves together. Background, welcome texts
 * and picture are told apart by call order and text colour.
 */
#include "drawing/about_box_drawing.h"

#include <gtest/gtest.h>

#include "drawing/recording_surface.h"

namespace zorvel {
namespace {

TEST(AboutBoxDrawing, DialogUnitsAtNinetySixDpi) {
    EXPECT_EQ(AboutBoxSize(96, 96), (Size{645, 325}));
    EXPECT_EQ(AboutCloseButtonRect(96, 96), (Rect{555, 293, 630, 316}));
    EXPECT_EQ(AboutPictureRect(96, 96), (Rect{15, 24, 314, 304}));
    // Twice the resolution, twice the size.
    EXPECT_EQ(AboutBoxSize(192, 192), (Size{1290, 650}));
}

TEST(AboutBoxDrawing, TextsOnTheRightQuarterLine) {
    RecordingSurface s;
    const Rect picture = AboutPictureRect(96, 96);
    DrawAboutBox(s, 645, 325, picture);

    const auto fills = s.CallsOf(CallKind::FillRect);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].rect, (Rect{0, 0, 645, 325}));
    EXPECT_EQ(fills[0].brush, SolidBrush(Rgb(255, 255, 192)));
    ASSERT_EQ(s.CallsOf(CallKind::FrameRect).size(), 1u);

    std::vector<RecordedCall> welcome;
    for (const RecordedCall& t : s.CallsOf(CallKind::TextOut))
        if (t.textColour != Rgb(255, 255, 0)) welcome.push_back(t);  // not the picture's
    ASSERT_EQ(welcome.size(), 3u);
    // 18 pt is 24 pixels at 96 dpi: h = 24; 10 pt: h2 = 13.
    EXPECT_EQ(welcome[0].text, "Welcome to");
    // Three quarters of the width is 645 x 3 / 4 = 483.75, cut to 483; the next line starts one
    // title height lower, at 24 + 24 = 48.
    EXPECT_EQ(welcome[0].points[0], (Point{483, 24}));
    EXPECT_EQ(welcome[0].textColour, Rgb(0, 0, 0));
    EXPECT_EQ(welcome[1].text, "Zorvel for Windows");
    EXPECT_EQ(welcome[1].points[0], (Point{483, 48}));
    EXPECT_EQ(welcome[1].textColour, Rgb(255, 0, 0));
    EXPECT_EQ(welcome[2].text, "Version 1.2");
    // This line is placed from the bottom, 15 small line heights up: 325 - 195 = 130.
    EXPECT_EQ(welcome[2].points[0], (Point{483, 325 - 15 * 13}));
    EXPECT_EQ(welcome[2].textColour, Rgb(0, 0, 0));
    EXPECT_EQ(welcome[2].font.height, -13);
    for (const auto& t : welcome) {
        EXPECT_EQ(t.align, kAlignCentreTop);
        EXPECT_EQ(t.backgroundMode, BackgroundMode::Transparent);
    }
    // The picture lies in its control.
    EXPECT_EQ(fills[1].rect, picture);
    // Red and yellow were used in between, so the drawing has to set the colour back.
    EXPECT_EQ(s.TextColour(), Rgb(0, 0, 0));
}

}  // namespace
}  // namespace zorvel
