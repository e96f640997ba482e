#include "drawing/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zorvel {
namespace {

// Fixed metrics: every character is 6/10 of the font height wide, the cell 1.15 times high.
TextSize FixedMeasure(const std::string& text, int fontHeight) {
    return {static_cast<int>(text.size()) * fontHeight * 6 / 10, fontHeight * 115 / 100};
}

bool Overlap(const EquationText& a, const EquationText& b) {
    const TextSize sa = FixedMeasure(a.text, a.fontHeight);
    const TextSize sb = FixedMeasure(b.text, b.fontHeight);
    const bool apartX = a.x + sa.width <= b.x || b.x + sb.width <= a.x;
    const bool apartY = a.y + sa.height <= b.y || b.y + sb.height <= a.y;
    return !apartX && !apartY;
}

TEST(EquationPicture, FitsAndIsCentredInItsControl) {
    for (const auto& [w, h] : {std::pair{235, 53}, {470, 106}, {1958, 441}, {100, 53}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const EquationLayout eq = FitEquation(w, h, FixedMeasure);
        ASSERT_LE(eq.width, w);
        ASSERT_LE(eq.height, h);
        // No text leaves the rectangle; the largest fitting font is used (one more pixel
        // would not fit).
        for (const EquationText& t : eq.texts) {
            const TextSize s = FixedMeasure(t.text, t.fontHeight);
            EXPECT_GE(t.x, 0);
            EXPECT_GE(t.y, 0);
            EXPECT_LE(t.x + s.width, w);
            EXPECT_LE(t.y + s.height, h);
        }
        const int mainFont = eq.texts.front().fontHeight;
        const EquationLayout bigger = LayoutEquation(mainFont + 1, FixedMeasure);
        EXPECT_TRUE(bigger.width > w || bigger.height > h);
        // Centred: equal margins to within a pixel.
        const int left = eq.texts.front().x;
        EXPECT_NEAR(left, w - (left + eq.width), 1);
    }
}

TEST(EquationPicture, TextbookStructure) {
    const EquationLayout eq = LayoutEquation(20, FixedMeasure);
    // V, m, =, RT, F, ln and seven pieces in each of numerator and denominator.
    ASSERT_EQ(eq.texts.size(), 6u + 14u);
    ASSERT_EQ(eq.bars.size(), 2u);
    ASSERT_EQ(eq.parens.size(), 2u);
    auto find = [&](const std::string& s, std::size_t from = 0) {
        for (std::size_t i = from; i < eq.texts.size(); ++i)
            if (eq.texts[i].text == s) return i;
        return eq.texts.size();
    };
    const auto& rt = eq.texts[find("RT")];
    const auto& f = eq.texts[find("F")];
    EXPECT_LT(rt.y, eq.bars[0].y);  // RT above its bar, F below
    EXPECT_GT(f.y, eq.bars[0].y);
    const std::size_t ko = find("[K]");
    const std::size_t ki = find("[K]", ko + 1);
    EXPECT_LT(eq.texts[ko].y, eq.bars[1].y);
    EXPECT_GT(eq.texts[ki].y, eq.bars[1].y);
    EXPECT_EQ(eq.texts[ko + 1].text, "o");
    EXPECT_EQ(eq.texts[ki + 1].text, "i");
    // Subscripts are smaller and sit lower than the text they follow.
    EXPECT_LT(eq.texts[ko + 1].fontHeight, eq.texts[ko].fontHeight);
    EXPECT_GT(eq.texts[ko + 1].y, eq.texts[ko].y);
    // The big parentheses enclose the ratio and span the whole height.
    const auto [minX, maxX] =
        std::minmax_element(eq.parens[0].begin(), eq.parens[0].end(),
                            [](const UnitPoint& a, const UnitPoint& b) { return a.x < b.x; });
    EXPECT_LE(maxX->x, eq.bars[1].x1);
    EXPECT_LT(minX->x, maxX->x);
    EXPECT_GE(eq.parens[1].front().x, eq.bars[1].x2);
    for (std::size_t i = 0; i < eq.texts.size(); ++i)
        for (std::size_t j = i + 1; j < eq.texts.size(); ++j)
            EXPECT_FALSE(Overlap(eq.texts[i], eq.texts[j]))
                << eq.texts[i].text << " / " << eq.texts[j].text;
}

TEST(ApparatusPicture, DescribedContents) {
    const VectorPicture& pic = ApparatusPicture();
    EXPECT_NEAR(pic.aspect, 298.0 / 279.0, 1e-9);
    ASSERT_EQ(pic.polygons.size(), 2u);
    // Electrodes hang from the top edge, end in a tip about halfway down, about 30 % and
    // 85 % from the left.
    const double centres[] = {0.30, 0.85};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& pts = pic.polygons[i].points;
        const auto tip =
            std::max_element(pts.begin(), pts.end(), [](auto a, auto b) { return a.y < b.y; });
        EXPECT_NEAR(tip->y, 0.5, 0.05);
        EXPECT_NEAR(tip->x, centres[i], 1e-9);
        EXPECT_LE(
            std::min_element(pts.begin(), pts.end(), [](auto a, auto b) { return a.y < b.y; })->y,
            0.0);
        EXPECT_EQ(pic.polygons[i].fill, (PictureColor{0, 102, 102}));
        EXPECT_EQ(pic.polygons[i].outline, (PictureColor{0, 255, 255}));
    }
    // Five touching cells on the bar.
    ASSERT_EQ(pic.ellipses.size(), 5u);
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_DOUBLE_EQ(pic.ellipses[i].left, pic.ellipses[i - 1].right);
    EXPECT_DOUBLE_EQ(pic.ellipses[0].bottom, pic.rects[1].top);
    std::vector<std::string> texts;
    for (const auto& t : pic.texts) {
        texts.push_back(t.text);
        EXPECT_EQ(t.color, (PictureColor{255, 255, 0}));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Vm", "Internal", "Reference", "Electrode",
                                               "Electrode", "3M KCl", "3M KCl", "Cells"}));
}

}  // namespace
}  // namespace zorvel
