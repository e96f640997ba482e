/*
 * Pins down the stored introduction texts, whose line feeds, trailing spaces and subscript marks
 * steer wrapping and drawing. One test counts paragraphs by their line feeds, the other looks for
 * the mark bytes in front of lowered characters. An edit to the wording can break either.
 */
#include "drawing/intro_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zorvel {
namespace {

// Line feeds separate paragraphs, so "A\nB" gives 2 and an empty string still gives 1.
int CountParagraphs(const std::string& s) {
    return 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

TEST(IntroTexts, ParagraphsAndTrailingSpaces) {
    const int paragraphs[] = {2, 3, 2, 2, 1};
    for (int i = 0; i < kIntroPageCount; ++i) {
        const std::string text = kIntroPageTexts[static_cast<std::size_t>(i)];
        EXPECT_EQ(CountParagraphs(text), paragraphs[i]) << "page " << i + 1;
        EXPECT_EQ(text.find('\r'), std::string::npos);
        EXPECT_EQ(text.find("\n\n"), std::string::npos);
    }
    EXPECT_EQ(CountParagraphs(kIntroPage5SecondText), 2);
    // Page 3's first paragraph ends with two spaces; page 5's first text with one.
    EXPECT_NE(std::string(kIntroPageTexts[2]).find("enter the cell.  \nAs an"), std::string::npos);
    const std::string p5 = kIntroPageTexts[4];
    EXPECT_EQ(p5.substr(p5.size() - 2), ": ");
}

TEST(IntroTexts, SubscriptMarksAreSingleBytes) {
    // "\200" must come out as the one byte 0x80 in front of each lowered character.
    const std::string second = kIntroPage5SecondText;
    EXPECT_EQ(second.substr(0, 8), std::string("where V") + '\x80');
    EXPECT_EQ(second[8], 'm');
    // The mark is added as a separate char because a hex escape takes in following hex digits:
    // "\x80a" in one literal would not be a mark followed by an a.
    const std::string pnak =
        std::string("P") + '\x80' + "N" + '\x80' + "a" + '\x80' + "/" + '\x80' + "K is the Na/K";
    EXPECT_NE(second.find(pnak), std::string::npos);
    const std::string page2 = kIntroPageTexts[1];
    const std::string ko = std::string("[K]") + '\x80' + "o";
    const std::string nai = std::string("[Na]") + '\x80' + "i";
    EXPECT_NE(page2.find(ko + " or [Na]" + '\x80' + "o concentrations"), std::string::npos);
    EXPECT_NE(page2.find(nai + " concentrations are 150.0"), std::string::npos);
    EXPECT_EQ(std::count(page2.begin(), page2.end(), '\x80'), 7);
}

}  // namespace
}  // namespace zorvel
