/*
 * Checks what a student types into the number dialogs: parsing, range checks with their messages,
 * and the prompts, proposed values, placement and notices around them. Two tables feed texts
 * through the parser and through the start or concentration check, with limits taken from
 * ExperimentRange for the experiment kind. The start check tests a value twice and the
 * concentration check once, so the same text can be refused with different messages.
 */
#include "core/dialog_rules.h"

#include <gtest/gtest.h>

#include <clocale>

#include "core/document.h"
#include "core/preferences.h"
#include "core/student_dialogs.h"

namespace zorvel {
namespace {

// An empty value marks text the parser must refuse.
struct ParseCase {
    const char* text;
    std::optional<double> value;
};

class DialogNumber : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DialogNumber, WholeTextMustBeANumber) {
    const ParseCase& c = GetParam();
    const std::optional<double> v = ParseDialogNumber(c.text);
    // The assertion ends the test when just one side holds a value, so the dereferences below find
    // both filled.
    ASSERT_EQ(v.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (v) {
        EXPECT_DOUBLE_EQ(*v, *c.value) << c.text;
    }
}

// The refused rows are texts a lenient conversion would let through: a number with a tail (5abc),
// an unfinished exponent (1e), and the inf, nan and 0x10 forms that strtod accepts. Blanks around
// a number are allowed, blanks inside it are not.
INSTANTIATE_TEST_SUITE_P(
    Table, DialogNumber,
    ::testing::Values(ParseCase{"5", 5.0}, ParseCase{" 0.5 ", 0.5}, ParseCase{"+12", 12.0},
                      ParseCase{"-1.5", -1.5}, ParseCase{".5", 0.5}, ParseCase{"5.", 5.0},
                      ParseCase{"1e2", 100.0}, ParseCase{"2.5E-1", 0.25},
                      ParseCase{"", std::nullopt}, ParseCase{"  ", std::nullopt},
                      ParseCase{"abc", std::nullopt}, ParseCase{"5abc", std::nullopt},
                      ParseCase{"5 5", std::nullopt}, ParseCase{"1,5", std::nullopt},
                      ParseCase{".", std::nullopt}, ParseCase{"1e", std::nullopt},
                      ParseCase{"inf", std::nullopt}, ParseCase{"nan", std::nullopt},
                      ParseCase{"0x10", std::nullopt}, ParseCase{"--1", std::nullopt}));

TEST(DialogNumber, IgnoresTheUsersLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns storage that a later call may overwrite, so the name is copied before the
    // locale changes.
    const std::string saved = old != nullptr ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no German locale installed";
    }
    EXPECT_EQ(ParseDialogNumber("2.5"), 2.5);
    EXPECT_FALSE(ParseDialogNumber("2,5").has_value());
    EXPECT_EQ(FormatDialogNumber(0.5), "0.5");
    // The locale belongs to the whole process and would otherwise stay German for later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(DialogNumber, HugeIsStillANumber) {
    // 1e999 exceeds the largest double, about 1.8e308, yet it must get the range message and not
    // the one for text that is no number.
    const ValueCheck c = CheckConcentrationDialogValue("1e999", 5, 150);
    EXPECT_FALSE(c.accepted);
    EXPECT_EQ(c.message, "Please enter a number between 5 and 150.");
}

struct CheckCase {
    bool start;  // start dialog (two checks) or concentration dialog (one)
    ExperimentKind kind;
    const char* text;
    bool accepted;
    const char* message;
};

class DialogCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(DialogCheck, MessagesOfTheFirstFailingCheck) {
    const CheckCase& c = GetParam();
    const ValueRange r = ExperimentRange(c.kind);
    const ValueCheck check = c.start ? CheckStartDialogValue(c.text, r.low, r.high)
                                     : CheckConcentrationDialogValue(c.text, r.low, r.high);
    EXPECT_EQ(check.accepted, c.accepted) << c.text;
    EXPECT_EQ(check.message, c.message) << c.text;
}

const ExperimentKind kRest = ExperimentKind::Resting;
const ExperimentKind kAct = ExperimentKind::Action;

// In the start dialog an action value of 3 passes the wider check from 0.5 to 150 and fails the
// second, so the message quotes 5; 0.2 already fails the first, so it quotes 0.5. The
// concentration dialog has one check and quotes 5 for 0.2.
INSTANTIATE_TEST_SUITE_P(
    Table, DialogCheck,
    ::testing::Values(
        CheckCase{true, kRest, "0.5", true, ""}, CheckCase{true, kRest, "150", true, ""},
        CheckCase{true, kRest, "151", false, "Please enter a number between 0.5 and 150."},
        CheckCase{true, kRest, "0.4", false, "Please enter a number between 0.5 and 150."},
        CheckCase{true, kRest, "abc", false, "Please enter a number."},
        CheckCase{true, kAct, "3", false, "Please enter a number between 5 and 150."},
        CheckCase{true, kAct, "0.2", false, "Please enter a number between 0.5 and 150."},
        CheckCase{true, kAct, "5", true, ""},
        CheckCase{false, kAct, "4.9", false, "Please enter a number between 5 and 150."},
        CheckCase{false, kAct, "0.2", false, "Please enter a number between 5 and 150."},
        CheckCase{false, kRest, "150.5", false, "Please enter a number between 0.5 and 150."},
        CheckCase{false, kRest, "x", false, "Please enter a number."},
        CheckCase{false, kRest, "12.5", true, ""}));

TEST(DialogTexts, PromptsAndNumbers) {
    // An octal escape ends after three digits, so the o behind \200 is a plain letter. The prompt
    // writes whole limits with one decimal, 150.0, where the range message writes 150.
    EXPECT_EQ(FormatPrompt(kRest, 0.5, 150),
              "Enter the value of [K]\200o in mM (Values between 0.5 and 150.0) :");
    EXPECT_EQ(FormatPrompt(kAct, 5, 150),
              "Enter the value of [Na]\200o in mM (Values between 5.0 and 150.0) :");
    EXPECT_EQ(FormatDialogNumber(0.5), "0.5");
    EXPECT_EQ(FormatDialogNumber(150), "150");
    EXPECT_EQ(FormatDialogNumber(0.1 + 0.2), "0.3");  // 15 digits hide the binary tail
    EXPECT_EQ(FormatDialogNumber(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(RangeMessage(0.5, 150), "Please enter a number between 0.5 and 150.");
}

TEST(DialogProposal, CurrentValueOrLowEnd) {
    Preferences prefs{};
    SetDefaultPreferences(prefs);
    Document doc(prefs);
    doc.resting.ko = 20;
    doc.action.nao = 80;
    EXPECT_EQ(ProposedValue(kRest, doc), 20);
    EXPECT_EQ(ProposedValue(kAct, doc), 80);
    doc.resting.ko = 200;  // from a file
    doc.action.nao = 4;
    EXPECT_EQ(ProposedValue(kRest, doc), 0.5);
    EXPECT_EQ(ProposedValue(kAct, doc), 5);
    // NaN compares false with both limits, so testing for too low or too high alone would let it
    // through.
    doc.resting.ko = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ProposedValue(kRest, doc), 0.5);
}

TEST(DialogPlacement, UnderThePane) {
    // The centre is (100 + 460) / 2 = 280 and the top is 470 + 1 = 471. A dialog 200 wide then
    // starts at 280 - 200 / 2 = 180.
    const DialogPlacement p = PlacementUnderPane(100, 50, 460, 470);
    EXPECT_EQ(p.top, 471);
    EXPECT_EQ(p.centreX, 280);
    EXPECT_EQ(DialogLeft(p, 200), 180);
}

TEST(NoticeTexts, CaptionsAndLines) {
    // The captions are C strings; EXPECT_EQ would compare their addresses instead of their
    // characters.
    EXPECT_STREQ(GetNoticeText(Notice::ElectrodeBroken).caption, "Oops...");
    EXPECT_EQ(GetNoticeText(Notice::ElectrodeBroken).lines.size(), 4u);
    EXPECT_FALSE(GetNoticeText(Notice::ElectrodeBroken).centred);
    EXPECT_STREQ(GetNoticeText(Notice::AllCellsPiercedPartOne).lines[2],
                 "Then click OK to see the Averaged Trace.");
    EXPECT_STREQ(GetNoticeText(Notice::AllCellsPiercedPartTwo).caption,
                 "All Cells Pierced - Part Two");
    EXPECT_STREQ(GetNoticeText(Notice::InitiateActionPotential).lines[1],
                 "Click OK to initiate the Action Potential.");
}

}  // namespace
}  // namespace zorvel
