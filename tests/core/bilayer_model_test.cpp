/*
 * Checks how counts of open K+ and Na+ channels in a bilayer become a membrane potential, glyph
 * flags, legend texts and a noisy trace. The plain functions are compared with tables first.
 * ApplyBilayerChoice then runs on a fresh Document with a seeded generator, so that both its
 * writes to the bilayer and experiment state and its random draws can be followed. BilayerExercise
 * sits on top: it takes counts from a ChannelChooser and passes them on to the document. The last
 * test sends that state through serialisation and back.
 */
#include "core/bilayer_model.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <deque>

#include "core/document.h"
#include "core/document_file.h"
#include "core/ionic_model.h"
#include "core/preferences.h"

namespace zorvel {
namespace {

// Rounds to two decimals, so expected values read as the user sees them. The text also shows the
// sign of a negative zero, which comparing doubles would miss.
std::string Shown(double vm) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%1.2f", vm);
    return buffer;
}

struct PotentialCase {
    int k;
    int na;
    const char* shown;
};

// With only one ion open the count makes no difference: 1, 3 and 5 K+ channels all give -85.97.
// Swapping the counts flips the sign, as in 5:1 giving -36.95 and 1:5 giving 36.95.
TEST(BilayerPotential, ShownForTypicalChoices) {
    const PotentialCase cases[] = {
        {1, 0, "-85.97"}, {3, 0, "-85.97"}, {5, 0, "-85.97"}, {0, 1, "85.97"},
        {0, 5, "85.97"},  {1, 1, "0.00"},   {4, 4, "0.00"},   {5, 5, "0.00"},
        {2, 1, "-16.31"}, {5, 1, "-36.95"}, {1, 5, "36.95"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.k << " K+, " << c.na << " Na+");
        EXPECT_EQ(Shown(BilayerPotential(c.k, c.na)), c.shown);
    }
    // Equal numbers give exactly zero, never "-0.00".
    EXPECT_EQ(BilayerPotential(2, 2), 0.0);
}

TEST(BilayerPotential, ReferenceLinesLieJustInsideTheExtremes) {
    const double ek = BilayerEK(293.16);
    const double ena = BilayerENa(293.16);
    EXPECT_EQ(Shown(ek), "-85.92");
    EXPECT_EQ(Shown(ena), "85.92");
    EXPECT_DOUBLE_EQ(ek, -ena);
    EXPECT_GT(ek, BilayerPotential(1, 0));
    EXPECT_LT(ena, BilayerPotential(0, 1));
}

struct FlagsCase {
    int n;
    // K+ and Na+ need separate arrays because they open in a different order: at n = 2 glyphs 2
    // and 3 are open for K+, but 1 and 2 for Na+.
    std::array<bool, 5> k;
    std::array<bool, 5> na;
    bool legend;
};

TEST(BilayerOpenFlags, ChannelsOpenFromTheMiddleOutwards) {
    // Glyph 0 is the topmost. K+ opens 2, 3, 1, 4, 0; Na+ opens 2, 1, 3, 0, 4.
    const FlagsCase cases[] = {
        {0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, false}, {1, {0, 0, 1, 0, 0}, {0, 0, 1, 0, 0}, true},
        {2, {0, 0, 1, 1, 0}, {0, 1, 1, 0, 0}, true},  {3, {0, 1, 1, 1, 0}, {0, 1, 1, 1, 0}, true},
        {4, {0, 1, 1, 1, 1}, {1, 1, 1, 1, 0}, true},  {5, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " open");
        const ChannelOpenFlags kOnly = BilayerOpenFlags(c.n, 0);
        EXPECT_EQ(kOnly.k, c.k);
        EXPECT_EQ(kOnly.kLegend, c.legend);
        EXPECT_EQ(kOnly.na, (std::array<bool, 5>{}));
        EXPECT_FALSE(kOnly.naLegend);
        const ChannelOpenFlags naOnly = BilayerOpenFlags(0, c.n);
        EXPECT_EQ(naOnly.na, c.na);
        EXPECT_EQ(naOnly.naLegend, c.legend);
        EXPECT_EQ(naOnly.k, (std::array<bool, 5>{}));
        EXPECT_FALSE(naOnly.kLegend);
    }
}

TEST(BilayerTexts, LegendsAreSingularOnlyForOne) {
    EXPECT_EQ(BilayerKLegendText(0), "  0 K\201+ Channels Open");
    EXPECT_EQ(BilayerKLegendText(1), "  1 K\201+ Channel Open");
    EXPECT_EQ(BilayerKLegendText(5), "  5 K\201+ Channels Open");
    EXPECT_EQ(BilayerNaLegendText(0), "  0 Na\201+ Channels Open");
    EXPECT_EQ(BilayerNaLegendText(1), "  1 Na\201+ Channel Open");
    EXPECT_EQ(BilayerNaLegendText(3), "  3 Na\201+ Channels Open");
}

TEST(BilayerTexts, PotentialOrQuestionMarks) {
    // The flag alone decides: 12.0 is passed here but must not appear, while a true flag with 0.0
    // prints 0.00 and not question marks.
    EXPECT_EQ(BilayerPotentialText(false, 12.0), "  E\200m = ??? mV ");
    EXPECT_EQ(BilayerPotentialText(true, BilayerPotential(2, 1)), "  E\200m = -16.31 mV ");
    EXPECT_EQ(BilayerPotentialText(true, BilayerPotential(0, 5)), "  E\200m = 85.97 mV ");
    EXPECT_EQ(BilayerPotentialText(true, 0.0), "  E\200m = 0.00 mV ");
}

// A Qt program runs with the user's locale: a German desktop must still read "-16.31".
TEST(BilayerTexts, PotentialIgnoresTheUsersLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string that the query
    // returned.
    const std::string saved = old != nullptr ? old : "C";
    // A failed call leaves the locale as it was, so skipping here needs no restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no German locale installed";
    }
    const std::string text = BilayerPotentialText(true, BilayerPotential(2, 1));
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "  E\200m = -16.31 mV ");
}

class BilayerDoc : public testing::Test {
protected:
    // Declared before doc, whose initialiser uses it; members are built in order of declaration.
    Preferences prefs{};
    Document doc{prefs};
    RandomGenerator rng{1};
};

TEST_F(BilayerDoc, ChoiceSetsPotentialTraceAndLines) {
    ApplyBilayerChoice(doc, rng, 2, 1);
    EXPECT_EQ(doc.bilayer.vmShown, 1);
    EXPECT_DOUBLE_EQ(doc.bilayer.vm, BilayerPotential(2, 1));
    double lo = 1e9;
    double hi = -1e9;
    // Samples hold the potential plus noise, so vm is subtracted to leave the noise, which must
    // stay within 2 mV either side.
    for (double s : doc.bilayer.trace.samples) {
        lo = std::min(lo, s - doc.bilayer.vm);
        hi = std::max(hi, s - doc.bilayer.vm);
    }
    EXPECT_GE(lo, -2.0);
    EXPECT_LE(hi, 2.0);
    EXPECT_LT(hi - lo, 4.0);
    EXPECT_GT(hi - lo, 1.0);  // really noisy, not a flat line
    EXPECT_EQ(doc.experiment.showEqLines, 1);
    EXPECT_EQ(Shown(doc.experiment.ek), "-85.92");
    EXPECT_EQ(Shown(doc.experiment.ena), "85.92");
}

TEST_F(BilayerDoc, TraceNoiseComesFromTheGeneratorInSampleOrder) {
    // A second generator with the same seed replays the draws, one RandomSpread per sample in
    // index order. An extra draw in ApplyBilayerChoice would break the match.
    RandomGenerator replay{7};
    rng.Seed(7);
    ApplyBilayerChoice(doc, rng, 0, 1);
    for (int i = 0; i < kTraceSamples; ++i) {
        const double expected = BilayerPotential(0, 1) + RandomSpread(replay, 2.0);
        ASSERT_DOUBLE_EQ(doc.bilayer.trace.samples[static_cast<std::size_t>(i)], expected)
            << "sample " << i;
    }
}

TEST_F(BilayerDoc, BackToNoneHidesPotentialButKeepsLinesAndSamples) {
    ApplyBilayerChoice(doc, rng, 5, 1);
    const CroTrace before = doc.bilayer.trace;
    // Draws from a copy, so the peek does not advance rng itself.
    const int drawnBefore = RandomGenerator(rng).Next();
    ApplyBilayerChoice(doc, rng, 0, 0);
    EXPECT_EQ(doc.bilayer.vmShown, 0);
    EXPECT_EQ(doc.bilayer.vm, 0.0);
    EXPECT_EQ(doc.bilayer.trace.samples, before.samples);
    EXPECT_EQ(rng.Next(), drawnBefore);  // no noise drawn for an empty choice
    EXPECT_EQ(doc.experiment.showEqLines, 1);
    EXPECT_EQ(Shown(doc.experiment.ek), "-85.92");
}

TEST_F(BilayerDoc, ReferenceLinesFollowTheDocumentTemperature) {
    // The Nernst potential grows with absolute temperature: -85.92 mV at 293.16 K becomes about
    // -90.86 mV at 310 K, hence the lower value below.
    doc.temperature = 310.0;
    ApplyBilayerChoice(doc, rng, 1, 0);
    EXPECT_DOUBLE_EQ(doc.experiment.ek, BilayerEK(310.0));
    EXPECT_LT(doc.experiment.ek, BilayerEK(293.16));
}

TEST_F(BilayerDoc, StateSurvivesDeleteContents) {
    ApplyBilayerChoice(doc, rng, 2, 1);
    const CroTrace trace = doc.bilayer.trace;
    doc.DeleteContents();
    EXPECT_EQ(doc.bilayer.vmShown, 1);
    EXPECT_DOUBLE_EQ(doc.bilayer.vm, BilayerPotential(2, 1));
    EXPECT_EQ(doc.bilayer.trace.samples, trace.samples);
}

// Scripted answers for the channel dialog.
class ScriptedChooser : public ChannelChooser {
public:
    std::deque<std::optional<ChannelChoice>> answers;
    std::vector<ChannelChoice> asked;
    // Records the counts offered, then hands out the next answer; nullopt plays a cancelled
    // dialog. front() on an empty deque is undefined, so a test must queue one answer per call.
    std::optional<ChannelChoice> ChooseChannels(const ChannelChoice& current) override {
        asked.push_back(current);
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

TEST_F(BilayerDoc, ExerciseAsksWithCurrentCountsAndIgnoresCancel) {
    BilayerExercise ex;
    ScriptedChooser chooser;
    chooser.answers = {ChannelChoice{2, 1}, std::nullopt, ChannelChoice{0, 0}};

    EXPECT_TRUE(ex.Choose(chooser, doc, rng));
    EXPECT_EQ(ex.OpenKCount(), 2);
    EXPECT_EQ(ex.OpenNaCount(), 1);
    EXPECT_TRUE(ex.flags().k[2] && ex.flags().k[3] && ex.flags().na[2]);
    const double vm = doc.bilayer.vm;

    EXPECT_FALSE(ex.Choose(chooser, doc, rng));  // cancelled: nothing changes
    EXPECT_EQ(ex.OpenKCount(), 2);
    EXPECT_EQ(doc.bilayer.vm, vm);

    EXPECT_TRUE(ex.Choose(chooser, doc, rng));
    EXPECT_EQ(ex.OpenKCount(), 0);
    EXPECT_FALSE(ex.flags().kLegend);
    EXPECT_EQ(doc.bilayer.vmShown, 0);

    // The cancelled call was recorded too, and the last entry shows that it left the K+ count at
    // 2.
    ASSERT_EQ(chooser.asked.size(), 3u);
    EXPECT_EQ(chooser.asked[0].openK, 0);
    EXPECT_EQ(chooser.asked[1].openK, 2);
    EXPECT_EQ(chooser.asked[1].openNa, 1);
    EXPECT_EQ(chooser.asked[2].openK, 2);
}

TEST_F(BilayerDoc, OutOfRangeAnswersAreClamped) {
    BilayerExercise ex;
    // 9 becomes 5 and -3 becomes 0, so the result is the 5:0 potential from the table.
    ex.Set(doc, rng, 9, -3);
    EXPECT_EQ(ex.OpenKCount(), 5);
    EXPECT_EQ(ex.OpenNaCount(), 0);
    EXPECT_TRUE(std::isfinite(doc.bilayer.vm));
    EXPECT_EQ(Shown(doc.bilayer.vm), "-85.97");
}

TEST_F(BilayerDoc, StateIsSavedAndRestoredWithTheDocument) {
    ApplyBilayerChoice(doc, rng, 2, 1);
    const std::vector<std::uint8_t> bytes = SerializeDocument(doc);

    Document loaded{prefs};
    ASSERT_FALSE(ParseDocument(bytes, loaded).has_value());
    EXPECT_EQ(loaded.bilayer.vmShown, 1);
    // Compared for equality and not within a tolerance: saving must keep doubles exactly.
    EXPECT_EQ(loaded.bilayer.vm, doc.bilayer.vm);
    EXPECT_EQ(loaded.bilayer.trace.samples, doc.bilayer.trace.samples);
    EXPECT_EQ(loaded.experiment.ek, doc.experiment.ek);
    EXPECT_EQ(loaded.experiment.ena, doc.experiment.ena);
    EXPECT_EQ(loaded.experiment.showEqLines, 1);
    EXPECT_EQ(BilayerPotentialText(loaded.bilayer.vmShown, loaded.bilayer.vm),
              "  E\200m = -16.31 mV ");
}

}  // namespace
}  // namespace zorvel
