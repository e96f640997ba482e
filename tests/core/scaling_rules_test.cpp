/*
 * Pins down how the scaling dialog turns text into axis limits and back. FormatScalingField and
 * ParseScalingField are tested on single fields, then CheckScalingFields on four texts in the
 * order xMin, xMax, yMin, yMax. A check gives either limits or the index of the field to correct
 * with a message.
 */
#include "core/scaling_rules.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

TEST(ScalingFields, ShownWithSixSignificantDigits) {
    EXPECT_EQ(FormatScalingField(-150.0F), "-150");
    EXPECT_EQ(FormatScalingField(100.0F), "100");
    EXPECT_EQ(FormatScalingField(0.0F), "0");
    // The nearest float to 0.1 is about 0.1000000015; six digits hide that tail.
    EXPECT_EQ(FormatScalingField(0.1F), "0.1");
    EXPECT_EQ(FormatScalingField(-12.345678F), "-12.3457");
}

TEST(ScalingFields, ReadsDecimalNumbersOnly) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const Case cases[] = {
        {"-150", true, -150.0F},
        {" 12.5 ", true, 12.5F},
        {"+3", true, 3.0F},
        {".5", true, 0.5F},
        {"5.", true, 5.0F},
        {"1e2", true, 100.0F},
        {"-2.5E-1", true, -0.25F},
        // Not numbers for the dialog: empty, words, a decimal comma, hex, special values,
        // beyond single precision, trailing garbage, a lone sign or exponent.
        {"", false, 0},
        {"abc", false, 0},
        {"1,5", false, 0},
        {"0x10", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"1e39", false, 0},
        {"12abc", false, 0},
        {"-", false, 0},
        {"1e", false, 0},
        {"--1", false, 0},
        {".", false, 0},
    };
    for (const auto& c : cases) {
        const auto value = ParseScalingField(c.text);
        EXPECT_EQ(value.has_value(), c.ok) << '"' << c.text << '"';
        // A failed EXPECT_EQ does not end the test, so the optional is tested again before it is
        // read.
        if (c.ok && value) {
            EXPECT_FLOAT_EQ(*value, c.value) << c.text;
        }
    }
}

TEST(ScalingCheck, ValidLimitsAreStoredAsEntered) {
    const auto check = CheckScalingFields({"0", "100", "-150", "100"});
    // This must be an ASSERT, as the lines below read through the optional.
    ASSERT_TRUE(check.limits);
    EXPECT_EQ(check.limits->xMin, 0.0F);
    EXPECT_EQ(check.limits->xMax, 100.0F);
    EXPECT_EQ(check.limits->yMin, -150.0F);
    EXPECT_EQ(check.limits->yMax, 100.0F);
    // The widest accepted range: 200 grid lines.
    EXPECT_TRUE(CheckScalingFields({"0", "1", "-5000", "5000"}).limits);
}

TEST(ScalingCheck, RefusesWithTheFieldToCorrect) {
    struct Case {
        std::array<std::string, 4> fields;
        // Index from 0 to 3. A wrong order points at the minimum of the pair (0 or 2), and equal
        // limits count as wrong order; too wide a y range points at yMax (3).
        int badField;
        const char* message;
    };
    // Each row has a single mistake, so the table does not settle which of two is reported first.
    // In the last row both limits fit a float, but their difference of 6e38 exceeds its maximum of
    // about 3.4e38 and must still be refused as too wide.
    const Case cases[] = {
        {{"0", "x", "-150", "100"}, 1, kNotANumberMessage},
        {{"0", "100", "-150", ""}, 3, kNotANumberMessage},
        {{"100", "100", "-150", "100"}, 0, kXOrderMessage},
        {{"200", "100", "-150", "100"}, 0, kXOrderMessage},
        {{"0", "100", "100", "-150"}, 2, kYOrderMessage},
        {{"0", "100", "50", "50"}, 2, kYOrderMessage},
        {{"0", "100", "-5000", "5000.01"}, 3, kYSpanMessage},
        {{"0", "100", "-3e38", "3e38"}, 3, kYSpanMessage},
    };
    for (const auto& c : cases) {
        const auto check = CheckScalingFields(c.fields);
        EXPECT_FALSE(check.limits);
        EXPECT_EQ(check.badField, c.badField);
        EXPECT_EQ(check.message, c.message);
    }
}

}  // namespace
}  // namespace zorvel
