/*
 * Checks the introduction pages from the calls they leave on a recording surface. Layout is tested
 * first as plain arithmetic, then each page is drawn whole, and Draw sorts the recorded calls into
 * heading, body text and box for the assertions. Body text is told apart by its font height, which
 * must therefore differ from the other heights on the page. The last test swaps in a larger body
 * font to force an overflow.
 */
#include "drawing/intro_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "drawing/intro_texts.h"
#include "drawing/recording_surface.h"

namespace zorvel {
namespace {

// Visible characters in order: marks, spaces and line breaks left out.
std::string Visible(const std::string& text) {
    std::string out;
    // The cast matters where char is signed: the byte 0x80 would be negative there, pass the
    // comparison and stay in the result.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x80 && c != ' ' && c != '\n' && c != '\r') out += c;
    return out;
}

struct DrawnPage {
    std::vector<RecordedCall> texts;  // without the heading
    RecordedCall heading;
    std::vector<RecordedCall> boxes;
};

// Needs a surface with no earlier text on it, because the first TextOut is taken as the heading.
// Text in a height other than the button font is dropped, so letters of the equation picture do
// not mix with the body text.
DrawnPage Draw(RecordingSurface& s, int page, int w, int h, const Rect& picture) {
    DrawIntroPage(s, page, w, h, picture, IntroFontsFor(s));
    DrawnPage d;
    auto texts = s.CallsOf(CallKind::TextOut);
    d.heading = texts.front();
    for (std::size_t i = 1; i < texts.size(); ++i)
        if (texts[i].font.height == IntroFontsFor(s).button.height) d.texts.push_back(texts[i]);
    d.boxes = s.CallsOf(CallKind::Rectangle);
    return d;
}

// The layout and page tests below repeat these pixel values by hand, so a changed size has to be
// changed there too.
TEST(IntroDrawing, PageSizeAndPictureInDialogUnits) {
    EXPECT_EQ(IntroPageSize(96, 96), (Size{498, 349}));
    EXPECT_EQ(IntroEquationRect(96, 96), (Rect{128, 130, 364, 184}));
}

TEST(IntroDrawing, LayoutOfPagesOneToFourAndFive) {
    // h = 18 (14 pt at 96 dpi), h2 = 13 and a = 6 (10 pt).
    const Rect picture{128, 130, 364, 184};
    // Pages count from 0. The values agree with a heading at 498 / 2 = 249 and 18 / 2 = 9, a box
    // top of 2 x 18 = 36, a bottom of 0.9 x 349 = 314.1 cut to 314, and text set in by a = 6 at
    // the left, top and right but not at the bottom.
    const IntroPageLayout p1 = ComputeIntroPageLayout(0, 498, 349, 18, 13, 6, picture);
    EXPECT_EQ(p1.heading, (Point{249, 9}));
    EXPECT_EQ(p1.box, (Rect{24, 36, 473, 314}));
    EXPECT_EQ(p1.text, (Rect{30, 42, 467, 314}));
    EXPECT_TRUE(p1.secondText.IsEmpty());
    const IntroPageLayout p5 = ComputeIntroPageLayout(4, 498, 349, 18, 13, 6, picture);
    EXPECT_EQ(p5.box, (Rect{24, 36, 473, 331}));  // 0.95 of the height on the last page
    EXPECT_EQ(p5.secondText, (Rect{30, 190, 467, 331}));
    // The second text follows the picture wherever it lies.
    const IntroPageLayout moved =
        ComputeIntroPageLayout(4, 498, 349, 18, 13, 6, Rect{128, 150, 364, 204});
    EXPECT_EQ(moved.secondText.top, 210);
}

TEST(IntroDrawing, EveryPageDrawsItsHeadingBoxAndWholeText) {
    for (int page = 0; page < kIntroPageCount; ++page) {
        SCOPED_TRACE(page + 1);
        RecordingSurface s;
        const Rect picture = IntroEquationRect(96, 96);
        const DrawnPage d = Draw(s, page, 498, 349, picture);
        const auto idx = static_cast<std::size_t>(page);
        EXPECT_EQ(d.heading.text, "Introduction - Page " + std::to_string(page + 1) + " of 5");
        EXPECT_EQ(d.heading.points[0], (Point{249, 9}));
        EXPECT_EQ(d.heading.align, kAlignCentreTop);
        EXPECT_EQ(d.heading.backgroundMode, BackgroundMode::Transparent);
        ASSERT_EQ(d.boxes.size(), 1u);
        EXPECT_EQ(d.boxes[0].brush, SolidBrush(Rgb(255, 255, 255)));
        EXPECT_EQ(d.boxes[0].pen, SolidPen(Rgb(0, 0, 0)));

        std::string drawn;
        // Spaces at line breaks are lost in wrapping, so the joined pieces can be compared with
        // the source text by visible characters only.
        for (const auto& t : d.texts) drawn += t.text;
        std::string expected = kIntroPageTexts[idx];
        if (page == 4) expected += kIntroPage5SecondText;
        EXPECT_EQ(Visible(drawn), Visible(expected));
        for (const auto& t : d.texts) {
            EXPECT_GE(t.rect.left, d.boxes[0].rect.left);
            EXPECT_LE(t.rect.right, d.boxes[0].rect.right);
            // A lowered character may hang below the box by a third of the 13-pixel line, 13 / 3 =
            // 4.
            EXPECT_LE(t.rect.bottom, d.boxes[0].rect.bottom + 13 / 3);
        }
        const auto fills = s.CallsOf(CallKind::FillRect);
        EXPECT_EQ(fills[0].rect, (Rect{0, 0, 498, 349}));
        EXPECT_EQ(fills[0].brush, SolidBrush(Rgb(255, 255, 192)));
        if (page == 4) {
            // The equation picture, then the second text half a line below it.
            ASSERT_GE(fills.size(), 2u);
            EXPECT_EQ(fills[1].rect, picture);
            // Finds the first body text at or below the picture, which has to be the start of the
            // second text.
            const auto where = std::find_if(d.texts.begin(), d.texts.end(), [&](const auto& t) {
                return t.points[0].y >= picture.bottom;
            });
            ASSERT_NE(where, d.texts.end());
            EXPECT_EQ(where->text, "w");
            EXPECT_EQ(where->points[0], (Point{30, picture.bottom + 13 / 2}));
        }
        // The surface is left as it was found.
        EXPECT_EQ(s.CurrentFont(), Font{});
        EXPECT_EQ(s.GetBackgroundMode(), BackgroundMode::Opaque);
    }
}

TEST(IntroDrawing, TextThatDoesNotFitStopsAtTheBottomOfTheBox) {
    // A large system font: 28-pixel button font on a page of the usual size.
    RecordingSurface s;
    IntroFonts fonts = IntroFontsFor(s);
    fonts.button.height = -28;
    DrawIntroPage(s, 3, 498, 349, Rect{}, fonts);
    const auto box = s.CallsOf(CallKind::Rectangle).at(0).rect;
    int lowest = 0;
    std::size_t count = 0;
    for (const auto& t : s.CallsOf(CallKind::TextOut))
        if (t.font.height == -28) {
            // The y of a call is the top of its character, so the height of 28 is added before
            // comparing with the box.
            lowest = std::max(lowest, t.points[0].y);
            ++count;
        }
    EXPECT_GT(count, 0u);
    EXPECT_LE(lowest + 28, box.bottom + 28 / 3);  // a lowered character may hang below
    std::string drawn;
    for (const auto& t : s.CallsOf(CallKind::TextOut))
        if (t.font.height == -28) drawn += t.text;
    // Fewer visible characters than the source proves that the text was cut, not merely squeezed
    // in.
    EXPECT_LT(Visible(drawn).size(), Visible(kIntroPageTexts[3]).size());
}

}  // namespace
}  // namespace zorvel
