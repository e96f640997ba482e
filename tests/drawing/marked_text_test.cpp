/*
 * Tests text in which a byte \200 lowers and \201 raises the character after it. WrapMarkedText
 * breaks a text into lines with a paragraph flag for each, DrawMarkedLine puts one line out
 * character by character, and DrawMarkedText joins the two and reports where it stopped. The fixed
 * character width of the recording surface lets positions be worked out by hand. Marks must take
 * no room in any of these steps.
 */
#include "drawing/marked_text.h"

#include <gtest/gtest.h>

#include "drawing/recording_surface.h"

namespace zorvel {
namespace {

// On the recording surface a -10 font gives tmHeight 10 and 5 pixels for every character,
// marks included: widths in characters are easy to read off.
class MarkedTextTest : public ::testing::Test {
protected:
    void SetUp() override { s.SelectFont(Font{"Arial", -10}); }
    // Room for n characters a line, and 1000 pixels high so that the height does not limit the
    // short texts used with it.
    static Rect Chars(int n) { return Rect{0, 0, 5 * n, 1000}; }
    std::vector<RecordedCall> Outs() const { return s.CallsOf(CallKind::TextOut); }
    RecordingSurface s;
};

// Expected lines and, at the same index, 1 where a line ends its paragraph or 0 where it was
// merely wrapped. The 1 later exempts the line from justification.
struct WrapCase {
    const char* name;
    std::string text;
    int widthChars;
    std::vector<std::string> lines;
    std::vector<std::int16_t> ends;
};

TEST_F(MarkedTextTest, WrapsAtBreaksSpacesAndWidth) {
    // A wrap swallows one space, so in "aaa  bbb" the second space starts the next line. CR and LF
    // each end a line, which is why CR LF yields an empty line between A and B. With no space in
    // reach the word is cut at the width: "abcdefgh" at 3 gives "abc", "def", "gh".
    const std::vector<WrapCase> cases = {
        {"empty", "", 10, {}, {}},
        {"fits", "aaa bbb", 10, {"aaa bbb"}, {1}},
        {"breaks at the last space", "aaa bbb ccc", 8, {"aaa bbb", "ccc"}, {0, 1}},
        {"two spaces leave one", "aaa  bbb", 4, {"aaa", " bbb"}, {0, 1}},
        {"LF ends a paragraph", "A\nB", 40, {"A", "B"}, {1, 1}},
        {"CR LF adds an empty line", "A\r\nB", 40, {"A", "", "B"}, {1, 1, 1}},
        {"trailing LF adds nothing", "A\n", 40, {"A"}, {1}},
        {"lone LF", "\n", 40, {""}, {1}},
        {"two LFs", "A\n\nB", 40, {"A", "", "B"}, {1, 1, 1}},
        {"break found past the fit", "aaaa\nb", 4, {"aaaa", "b"}, {1, 1}},
        {"leading space kept", " abc", 40, {" abc"}, {1}},
        {"space at the start of the reach", "ab  cd", 2, {"ab", "", "cd"}, {0, 0, 1}},
        {"word cut", "abcdefgh ij", 3, {"abc", "def", "gh", "ij"}, {0, 0, 0, 1}},
        {"cut at a space skips it",
         "abcdef ghij",
         2,
         {"ab", "cd", "ef", "gh", "ij"},
         {0, 0, 0, 0, 1}},
        {"marks take no room", "[K]\200o is", 5, {"[K]\200o", "is"}, {0, 1}},
        {"marks take no room, all fit", "Na\201+ K\201+", 6, {"Na\201+ K\201+"}, {1}},
        {"many marks", "P\200N\200a\200/\200K x", 5, {"P\200N\200a\200/\200K", "x"}, {0, 1}},
    };
    for (const WrapCase& c : cases) {
        const WrappedText w = WrapMarkedText(s, c.text, Chars(c.widthChars));
        EXPECT_EQ(w.lines, c.lines) << c.name;
        EXPECT_EQ(w.paragraphEnd, c.ends) << c.name;
    }
}

TEST_F(MarkedTextTest, NarrowerThanOneCharacterStillAdvances) {
    // Three pixels hold no 5-pixel character. One is taken per line all the same, otherwise
    // wrapping would never end.
    const WrappedText w = WrapMarkedText(s, "abc", Rect{0, 0, 3, 100});
    EXPECT_EQ(w.lines, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(w.paragraphEnd.size(), 3u);
}

TEST_F(MarkedTextTest, FailedMeasurementStopsWrapping) {
    s.SetMeasureFails(true);
    EXPECT_TRUE(WrapMarkedText(s, "anything at all", Chars(5)).lines.empty());
    // A failed measurement returns -1, the same value as a finished text, so a caller that
    // continues while it gets an index stops too.
    EXPECT_EQ(DrawMarkedText(s, "anything at all", Chars(5)), -1);
    EXPECT_TRUE(Outs().empty());
}

TEST_F(MarkedTextTest, OverlongLinesAreCapped) {
    const std::string text(1200, 'x');
    // The width would hold 100000 / 5 = 20000 characters, so it is the cap of 511 that cuts: 511 +
    // 511 + 178 = 1200.
    const WrappedText w = WrapMarkedText(s, text, Rect{0, 0, 100000, 100});
    ASSERT_EQ(w.lines.size(), 3u);
    EXPECT_EQ(w.lines[0].size(), 511u);
    EXPECT_EQ(w.lines[1].size(), 511u);
    EXPECT_EQ(w.lines[2].size(), 178u);
    EXPECT_EQ(w.paragraphEnd, (std::vector<std::int16_t>{0, 0, 1}));
}

TEST_F(MarkedTextTest, SuperscriptStartsWhereThePreviousCharacterEnds) {
    DrawMarkedLine(s, "Na\201+", 100, 50, 200, true);
    const auto outs = Outs();
    ASSERT_EQ(outs.size(), 3u);
    EXPECT_EQ(outs[0].text, "N");
    EXPECT_EQ(outs[0].rect.left, 100);
    EXPECT_EQ(outs[0].rect.top, 50);
    EXPECT_EQ(outs[1].rect.left, 105);
    EXPECT_EQ(outs[1].rect.top, 50);
    EXPECT_EQ(outs[2].text, "+");
    EXPECT_EQ(outs[2].rect.left, 110);
    // Raised by a third of the font height: 50 - 3 = 47. The horizontal position still advances by
    // the full 5 pixels of the character before.
    EXPECT_EQ(outs[2].rect.top, 50 - 10 / 3);
    EXPECT_EQ(outs[2].align, kAlignLeftTop);
}

TEST_F(MarkedTextTest, SubscriptIsLoweredAndAMarkAtTheEndIsIgnored) {
    DrawMarkedLine(s, "[K]\200o\200", 0, 20, 200, true);
    // The last mark has no character to act on and produces no output of its own.
    EXPECT_EQ(s.Texts(), (std::vector<std::string>{"[", "K", "]", "o"}));
    EXPECT_EQ(Outs()[3].rect.top, 23);
    EXPECT_EQ(Outs()[3].rect.left, 15);
}

// Justified lines end exactly at the width, marked or not; the extra goes to the spaces only.
TEST_F(MarkedTextTest, JustificationFillsTheWidthWhateverTheMarks) {
    struct Case {
        std::string line;
        int width;
    };
    // The line "Ko is Na" is 40 pixels wide, so 17 extra pixels go to two spaces; they do not
    // divide evenly, yet the edge must be exact. The marked twin must come out the same. With "aaa
    // bbb" the line is 35 wide for a width of 30, so its space shrinks by 5.
    for (Case c : {Case{"Ko is Na", 57}, Case{"K\200o is Na", 57}, Case{"a b c d", 38},
                   Case{"a  b", 33}, Case{"aaa bbb", 30}}) {
        s.Clear();
        DrawMarkedLine(s, c.line, 7, 0, c.width, false);
        const auto outs = Outs();
        ASSERT_FALSE(outs.empty());
        EXPECT_EQ(outs.back().rect.right, 7 + c.width) << c.line;
        for (const auto& o : outs)
            if (o.text != " ") {
                EXPECT_EQ(o.justification, 0) << c.line;
            }
    }
    EXPECT_EQ(s.GetTextExtent(" ").cx, 5);  // justification cleared afterwards
}

TEST_F(MarkedTextTest, LinesWithoutSpacesOrEndingParagraphsKeepNaturalSpacing) {
    // Without a space there is nothing to stretch, so the line stays at 3 x 5 = 15 although it
    // does not end a paragraph.
    DrawMarkedLine(s, "abc", 0, 0, 100, false);
    EXPECT_EQ(Outs().back().rect.right, 15);
    s.Clear();
    DrawMarkedLine(s, "a b", 0, 0, 100, true);
    EXPECT_EQ(Outs().back().rect.right, 15);
}

TEST_F(MarkedTextTest, ShortParagraphUnjustifiedLongOneStretchedButItsLastLine) {
    EXPECT_EQ(DrawMarkedText(s, "aa bb", Chars(20)), -1);
    EXPECT_EQ(Outs().back().rect.right, 25);
    s.Clear();
    // "aaa bb" + "cc": the first line stretches to 8 characters, the last stays natural.
    EXPECT_EQ(DrawMarkedText(s, "aaa bb cc", Chars(8)), -1);
    const auto outs = Outs();
    // Six characters of "aaa bb", its space included, and two of "cc". The one space takes the 40
    // - 30 = 10 extra pixels.
    ASSERT_EQ(outs.size(), 8u);
    EXPECT_EQ(outs[5].text, "b");
    EXPECT_EQ(outs[5].rect.right, 40);
    EXPECT_EQ(outs[6].rect.left, 0);
    EXPECT_EQ(outs[6].rect.top, 13);
    EXPECT_EQ(outs[7].rect.right, 10);
}

TEST_F(MarkedTextTest, ParagraphsGetHalfALineMore) {
    EXPECT_EQ(DrawMarkedText(s, "A\nB", Rect{10, 100, 400, 400}), -1);
    const auto outs = Outs();
    ASSERT_EQ(outs.size(), 2u);
    EXPECT_EQ(outs[0].rect.top, 100);
    // The line step is 13, and a new paragraph adds half the font height, 10 / 2 = 5.
    EXPECT_EQ(outs[1].rect.top, 100 + 13 + 5);
    EXPECT_EQ(outs[1].rect.left, 10);
}

TEST_F(MarkedTextTest, FullRectangleReturnsWhereToContinue) {
    // Four broken lines "aa", "bb", "cc", "dd"; 30 pixels hold two lines of 13.
    const std::string text = "aa bb cc dd";
    // Two lines take 26 of the 30 pixels and a third would need 39. The result is the index of the
    // first line not drawn, to be passed as the start for the next rectangle.
    EXPECT_EQ(DrawMarkedText(s, text, Rect{0, 0, 10, 30}), 2);
    EXPECT_EQ(s.Texts(), (std::vector<std::string>{"a", "a", "b", "b"}));
    s.Clear();
    // Full again just as the text ends: the index equals the line count.
    EXPECT_EQ(DrawMarkedText(s, text, Rect{0, 500, 10, 530}, 2), 4);
    EXPECT_EQ(s.Texts(), (std::vector<std::string>{"c", "c", "d", "d"}));
    EXPECT_EQ(Outs()[0].rect.top, 500);
}

TEST_F(MarkedTextTest, FirstLineIsDrawnEvenWhenNothingFits) {
    // Even in 5 pixels one line is drawn, so a caller working through several rectangles moves on
    // with each call.
    EXPECT_EQ(DrawMarkedText(s, "aa bb", Rect{0, 0, 10, 5}), 1);
    EXPECT_EQ(s.Texts(), (std::vector<std::string>{"a", "a"}));
    s.Clear();
    EXPECT_EQ(DrawMarkedText(s, "aa bb", Rect{0, 0, 10, 100}), -1);
}

TEST_F(MarkedTextTest, EmptyTextDrawsNothingAndLeavesLeftTop) {
    s.SetTextAlign(kAlignCentreTop);
    s.SetTextJustification(10, 2);
    EXPECT_EQ(DrawMarkedText(s, "", Chars(10)), -1);
    EXPECT_TRUE(s.Calls().empty());
    EXPECT_EQ(s.GetTextAlign(), kAlignLeftTop);
    EXPECT_EQ(s.GetTextExtent(" ").cx, 5);  // a caller's pending justification is cleared too
    // Set again because the call above has already cleared it; the early return for a start index
    // past the end has to clear it as well.
    s.SetTextJustification(10, 2);
    EXPECT_EQ(DrawMarkedText(s, "aa bb", Chars(10), 5), -1);  // past the last line
    EXPECT_EQ(s.GetTextExtent(" ").cx, 5);
}

TEST_F(MarkedTextTest, StripMarksDropsEveryHighByte) {
    EXPECT_EQ(StripMarks("P\200N\200a E\201x"), "PNa Ex");
}

}  // namespace
}  // namespace zorvel
