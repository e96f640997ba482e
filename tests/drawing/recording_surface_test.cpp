/*
 * Checks the recording surface that other drawing tests rely on: its made-up font metrics, where
 * text lands, how justification is shared out, and what each recorded call stores. Each test
 * builds a fresh surface, sets its state, draws, then reads the calls back by index, so the order
 * of drawing matters. Measuring and drawing have to agree, since layout code measures first and
 * draws afterwards.
 */
#include "drawing/recording_surface.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

TEST(RecordingSurface, FixedMetricsFollowTheFontHeight) {
    RecordingSurface s;
    s.SelectFont(Font{"Arial", -20});
    TextMetrics m = s.GetTextMetrics();
    EXPECT_EQ(m.tmHeight, 20);
    EXPECT_EQ(m.tmAscent, 16);
    EXPECT_EQ(m.tmDescent, 4);
    EXPECT_EQ(m.tmAveCharWidth, 10);
    EXPECT_EQ(s.GetTextExtent("abc"), (Size{30, 20}));
    // Only whole characters count: three take 30 of the 35 pixels and a fourth would need 40.
    EXPECT_EQ(s.GetTextFitCount("abcdef", 35), 3);
    EXPECT_EQ(s.GetTextFitCount("abcdef", 1000), 6);
    s.SetCharWidth('i', 3);
    EXPECT_EQ(s.GetTextExtent("ii").cx, 6);
    s.SetMeasureFails(true);
    EXPECT_FALSE(s.GetTextFitCount("abc", 100).has_value());
}

TEST(RecordingSurface, TextIsPlacedByTheAlignmentAndMovesTheCurrentPosition) {
    RecordingSurface s;
    s.SelectFont(Font{"Arial", -10});  // 5 pixels a character, ascent 8
    s.SetTextAlign({HAlign::Centre, VAlign::Baseline, false});
    // Four characters are 20 wide, so centring on 100 gives 90 to 110; the baseline at 50 less the
    // ascent of 8 puts the top at 42.
    s.TextOut(100, 50, "abcd");
    s.SetTextAlign({HAlign::Left, VAlign::Top, true});
    s.MoveTo(10, 20);
    // With the last alignment field true the coordinates passed are ignored: text starts at the
    // current position, 10, and advances it to 20, then 25.
    s.TextOut(999, 999, "ab");
    s.TextOut(999, 999, "c");
    ASSERT_EQ(s.Calls().size(), 3u);
    EXPECT_EQ(s.Calls()[0].rect, (Rect{90, 42, 110, 52}));
    EXPECT_EQ(s.Calls()[1].rect, (Rect{10, 20, 20, 30}));
    EXPECT_EQ(s.Calls()[2].rect, (Rect{20, 20, 25, 30}));
    EXPECT_EQ(s.GetCurrentPosition(), (Point{25, 20}));
    EXPECT_EQ(s.Texts(), (std::vector<std::string>{"abcd", "ab", "c"}));
}

// The extra pixels spread over exactly the announced spaces, also across several TextOuts
// and when the extra is negative.
TEST(RecordingSurface, JustificationSpreadsExactlyOverTheSpaces) {
    struct Case {
        int extra;
        int spaces;
    };
    for (Case k : {Case{7, 3}, Case{-5, 2}, Case{1, 4}, Case{12, 4}, Case{-1, 3}}) {
        RecordingSurface s;
        s.SelectFont(Font{"Arial", -10});
        s.SetTextJustification(k.extra, k.spaces);
        int total = 0;
        for (int i = 0; i < k.spaces; ++i) {
            // Measured before the output, because the share can differ from one space to the next:
            // 7 over 3 cannot be split evenly.
            const int predicted = s.GetTextExtent(" ").cx;
            s.TextOut(0, 0, " ");
            EXPECT_EQ(s.Calls().back().justification + 5, predicted);
            total += s.Calls().back().justification;
        }
        EXPECT_EQ(total, k.extra) << k.extra << " over " << k.spaces;
        s.SetTextJustification(0, 0);
        EXPECT_EQ(s.GetTextExtent(" ").cx, 5);
    }
}

TEST(RecordingSurface, RecordsStateWithEachCall) {
    RecordingSurface s;
    s.SelectPen(SolidPen(Rgb(255, 0, 0)));
    s.SelectBrush(HollowBrush());
    s.SetWindowOrg({-5, -6});
    s.Rectangle(1, 2, 3, 4);
    s.MoveTo(0, 0);
    s.LineTo(10, 0);
    s.FillRect({0, 0, 5, 5}, SolidBrush(Rgb(0, 0, 255)));
    auto image = s.CreateCompatibleImage(40, 30);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetSize(), (Size{40, 30}));
    image->GetSurface().Ellipse(0, 0, 4, 4);
    s.BitBlt(1, 2, 3, 4, *image, 5, 6);
    // Rectangle, LineTo, FillRect and BitBlt; MoveTo adds no call, and the ellipse goes to the
    // image's own recorder.
    ASSERT_EQ(s.Calls().size(), 4u);
    EXPECT_EQ(s.Calls()[0].pen.colour, Rgb(255, 0, 0));
    EXPECT_EQ(s.Calls()[0].brush.style, BrushStyle::Hollow);
    EXPECT_EQ(s.Calls()[0].windowOrg, (Point{-5, -6}));
    EXPECT_EQ(s.Calls()[1].points, (std::vector<Point>{{0, 0}, {10, 0}}));
    EXPECT_EQ(s.Calls()[2].brush.colour, Rgb(0, 0, 255));
    EXPECT_EQ(s.Calls()[3].source, image.get());
    EXPECT_EQ(s.Calls()[3].rect, (Rect{1, 2, 4, 6}));
    auto& imageRecorder = static_cast<RecordingImage&>(*image).Recorder();
    EXPECT_EQ(imageRecorder.CallsOf(CallKind::Ellipse).size(), 1u);
    s.SetImageCreationFails(true);
    EXPECT_EQ(s.CreateCompatibleImage(10, 10), nullptr);
}

TEST(RecordingSurface, OnlyPrintersStartNewPages) {
    RecordingSurface s;
    EXPECT_FALSE(s.NewPage());
    s.SetPrinter(true);
    EXPECT_TRUE(s.NewPage());
    // The refused request before SetPrinter is not counted.
    EXPECT_EQ(s.PagesStarted(), 1);
}

}  // namespace
}  // namespace zorvel
