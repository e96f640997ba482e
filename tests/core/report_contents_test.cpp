/*
 * Builds small documents by hand and compares the report lines generated from them with expected
 * lists, either in full or at fixed indexes. Experiment reports print the stored results, while
 * fit reports first work out concentrations, potentials and the best trial. BuildReport writes
 * those derived values back into the document, so several tests inspect the points and bestTrial
 * after the call; BuildReportWithBest takes the trial from its caller and leaves the document
 * unchanged. The later tests compare number formatting with snprintf over thousands of values and
 * under a locale with a decimal comma.
 */
#include "core/report_contents.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "core/curve_fit.h"
#include "core/report_test_support.h"

namespace zorvel {
namespace {

using namespace report_test;

// The full-report expectations start with these five lines, indexes 0 to 4, so the first line that
// depends on the report kind is index 5. The mark byte is written in octal because an octal escape
// ends after three digits; a hexadecimal one would swallow a following letter such as the a in
// "V\200a".
std::vector<ReportLine> Header(int computerId) {
    return {ReportTextLine{"Report from Zorvel for Windows", 14, kReportBlack},
            T("Computer ID = " + std::to_string(computerId)), Blank(), Red("Internal Cations"),
            T("[K]\200i = 150.0          [Na]\200i = 15.0")};
}

// Takes the first list by value, so a temporary can be extended and handed on without copying its
// lines, and calls can be chained to build a report section by section.
std::vector<ReportLine> Join(std::vector<ReportLine> a, const std::vector<ReportLine>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Shared by the resting and action fit paragraphs, which differ only in the words before it. It
// starts with a space because it is appended directly to those words, and its line break stays
// inside one paragraph rather than starting a new report line.
const char kFitParagraphTail[] =
    " for different [K]\200o and [Na]\200o concentrations. You then fitted these values to the "
    "predictions of the Goldman-Hodgkin-Katz Equation, by trying different relative Na/K "
    "permeability ratios, in a trial-and-error fashion, minimising the sums of the squares of "
    "the differences between predicted and measured points (optionally, corrected for "
    "SEMs).\nNow, you should plot both the experimental and fitted points on "
    "semi-logarithmic graph paper. Plot 'experimental' values with SEMs.";

// googletest creates a new fixture object for each test, so points, trials and preferences changed
// in one test never reach the next.
struct ReportFixture : ::testing::Test {
    Document doc{DefaultPreferences()};

    // Pins the ID that Header(7) expects. Tests that need another ID overwrite it before building.
    void SetUp() override { doc.prefs.computerId = 7; }

    // The arguments follow the field order of RestingResult, which is also the column order after
    // N. Nothing is derived here: the experiment report prints these numbers as given, even when
    // they are not physically consistent.
    void AddRestResult(double ko, double vm, double sem, int n, double ek, double ena, double nao) {
        doc.resting.results.push_back(
            std::make_unique<RestingResult>(RestingResult{ko, vm, sem, n, ek, ena, nao}));
    }
    // Appends at pointCount and raises it, with no bounds check, so callers must stay within the
    // fixed array.
    void AddRestPoint(double ko, double vexp, double sem) {
        RestingPoint& p =
            doc.restingGraph.points[static_cast<std::size_t>(doc.restingGraph.pointCount++)];
        // The calculated potential starts at 999.0 and the sodium concentration at 0, values the
        // reports under test would not produce for these points. A test can therefore tell whether
        // a build wrote the field or left it alone.
        p = RestingPoint{ko, vexp, sem, 0, 999.0, 0, 0, 0};
    }
    void AddActionPoint(double nao, double vexp, double sem) {
        ActionPoint& p =
            doc.actionGraph.points[static_cast<std::size_t>(doc.actionGraph.pointCount++)];
        p = ActionPoint{nao, vexp, sem, 0, 999.0, 0, 0, 0, 0};
    }
    // The list owns the trial and the returned pointer only refers to it, so it can serve as
    // bestTrial until the list is cleared. The second and third numbers are the scores without and
    // with SEM correction.
    CurveFitTrial* AddTrial(RecordList<CurveFitTrial>& list, double p, double plain,
                            double weighted) {
        list.push_back(std::make_unique<CurveFitTrial>(CurveFitTrial{p, plain, weighted, 1.0}));
        return list.back().get();
    }
};

// Rows keep the order in which results were added, 5.0 before 0.5, and are numbered from 1. The
// value 58.25 is an exact binary tie at one decimal and rounds to the even digit, giving 58.2 and
// not 58.3.
TEST_F(ReportFixture, RestingExperimentReport) {
    AddRestResult(5.0, -77.04, 0.96, 5, -85.92, 58.25, 150.5);
    AddRestResult(0.5, -101.86, 2.449, 4, -144.1, 58.5, 155.0);
    const std::vector<ReportLine> expected = Join(
        Header(7),
        {Blank(), Red("External Cations"), T("[K]\200o + [Na]\200o = 155.5"), Blank(),
         Red("Average Resting Potentials"),
         Heads({"N", "[K]\200o", "V\200m(mV)", "SEM", "n", "E(K)", "E(Na)", "[Na]\200o"}),
         Row({"1", "5.0", "-77.0", "1.0", "5", "-85.9", "58.2", "150.5"}),
         Row({"2", "0.5", "-101.9", "2.4", "4", "-144.1", "58.5", "155.0"}), Blank(),
         T("V\200m = average 'experimental' value of the resting potential."),
         T("SEM = standard error of the mean of the 'experimental' value."),
         T("E(K) and E(Na) represent the K and Na equilibrium potentials."),
         T("Current temperature set at 20.0 C"), Blank(),
         Para("Now that you have measured a simulated series of measurements of averaged "
              "resting potentials for different [K]\200o and [Na]\200o concentrations, you can "
              "use the Graph Plotting/Curve Fitting part of the program to fit a Na/K "
              "permeability ratio interactively.")});
    EXPECT_EQ(BuildReport(doc, ReportKind::Resting), expected);
}

// With no results the column headings are followed directly by the blank line that normally comes
// after the last row. The resting report has five header lines, six up to and including the
// headings, and seven after the rows, hence 18. The action report has one more concentration line
// and one more note, hence 20.
TEST_F(ReportFixture, ExperimentReportsWithoutResultsKeepHeadingsAndNotes) {
    const ReportLines resting = BuildReport(doc, ReportKind::Resting);
    ASSERT_EQ(resting.size(), 18u);
    EXPECT_EQ(resting[10],
              Heads({"N", "[K]\200o", "V\200m(mV)", "SEM", "n", "E(K)", "E(Na)", "[Na]\200o"}));
    EXPECT_EQ(resting[11], Blank());
    const ReportLines action = BuildReport(doc, ReportKind::Action);
    ASSERT_EQ(action.size(), 20u);
    EXPECT_EQ(action[11], Heads({"N", "[Na]\200o", "V\200a\200p(mV)", "SEM", "n", "V\200a\200h(mV)",
                                 "E(Na)", "E(K)", "[chol]\200o"}));
    EXPECT_EQ(action[12], Blank());
    EXPECT_TRUE(std::holds_alternative<ReportParagraph>(action.back()));
}

TEST_F(ReportFixture, ActionExperimentReport) {
    // The fields are in column order. 1.25 is an exact tie and becomes 1.2, whereas 47.55 has no
    // exact binary form and its nearest double lies just below the half, so it becomes 47.5.
    doc.action.results.push_back(std::make_unique<ActionResult>(
        ActionResult{150.0, 47.55, 1.25, 5, -80.04, 58.17, -85.92, 0.5}));
    // Replaces the ID from SetUp to show that a negative number is printed with its sign.
    doc.prefs.computerId = -12;
    const std::vector<ReportLine> expected =
        Join(Header(-12),
             {Blank(), Red("External Cations"), T("[K]\200o + [Na]\200o + [chol]\200o = 155.5"),
              T("[K]\200o = 5.0"), Blank(), Red("Average Action Potential Peaks"),
              Heads({"N", "[Na]\200o", "V\200a\200p(mV)", "SEM", "n", "V\200a\200h(mV)", "E(Na)",
                     "E(K)", "[chol]\200o"}),
              Row({"1", "150.0", "47.5", "1.2", "5", "-80.0", "58.2", "-85.9", "0.5"}), Blank(),
              T("V\200a\200p = 'experimental' value of the action potential peak."),
              T("SEM = standard error of the mean of the 'experimental' value."),
              T("E(Na) and E(K) represent the Na and K equilibrium potentials."),
              T("[Na]\200o and [chol]\200o represent external Na and choline concentrations."),
              T("Current temperature set at 20.0 C"), Blank(),
              Para("Now that you have measured a simulated series of measurements of averaged "
                   "action potentials for different [K]\200o and [Na]\200o concentrations, you can "
                   "use the Graph Plotting/Curve Fitting part of the program to fit a Na/K "
                   "permeability ratio interactively.")});
    EXPECT_EQ(BuildReport(doc, ReportKind::Action), expected);
}

// The caller supplies the parts that vary. bestFit holds one line when no trial exists and two
// when there is one, which moves the first table row from index 14 to index 15.
std::vector<ReportLine> RestingFitLines(const std::vector<ReportLine>& bestFit,
                                        const std::vector<ReportLine>& rows) {
    std::vector<ReportLine> lines =
        Join(Header(7), {Blank(), Red("External Cations"), T("[K]\200o + [Na]\200o = 155.5"),
                         Blank(), Red("Curve-Fitting Results")});
    lines = Join(lines, bestFit);
    lines = Join(lines, {Blank(), Red("Average Resting Potentials"),
                         Heads({"N", "[K]\200o", "V\200m(exp.)", "SEM", "V\200m(calc.)", "E(K)",
                                "E(Na)", "[Na]\200o"})});
    lines = Join(lines, rows);
    return Join(
        lines, {Blank(), T("V\200m(exp.) = average 'experimental' value of the resting potential."),
                T("SEM = standard error of the mean of the 'experimental' value."),
                T("V\200m(calc.) = the calculated value of the resting potential"),
                T("with the above best-fit P\200N\200a / P\200K ratio"),
                T("E(K) and E(Na) represent the K and Na equilibrium potentials."),
                T("Current temperature set at 20.0 C"), Blank(),
                Para(std::string("So far you have measured a simulated series of measurements of "
                                 "averaged resting potentials") +
                     kFitParagraphTail)});
}

// Without a trial only the calculated column reads N.A.; the other derived columns are still
// worked out. Sodium is the fixed total less potassium: 155.5 - 5.0 = 150.5 and 155.5 - 50.0 =
// 105.5.
TEST_F(ReportFixture, RestingFitReportWithoutBestTrialIsNotAvailable) {
    AddRestPoint(5.0, -76.96, 1.04);
    AddRestPoint(50.0, -27.2, 0.5);
    const std::vector<ReportLine> expected =
        RestingFitLines({T("Best-Fit results, from Curve-Fitting, were not available")},
                        {Row({"1", "5.0", "-77.0", "1.0", "N.A.", "-85.9", "58.3", "150.5"}),
                         Row({"2", "50.0", "-27.2", "0.5", "N.A.", "-27.8", "49.3", "105.5"})});
    EXPECT_EQ(BuildReport(doc, ReportKind::RestingFit), expected);

    // The derived fields are stored; Vcalc is left as it was.
    const RestingPoint& p = doc.restingGraph.points[0];
    // Exact comparison works here because 155.5, 5.0 and 150.5 are all exact in binary. The
    // potentials are compared within 0.005, half a unit in the last digit of the two-decimal
    // expectations.
    EXPECT_EQ(p.nao, 150.5);
    EXPECT_NEAR(p.ek, -85.92, 0.005);
    EXPECT_NEAR(p.ena, 58.25, 0.005);
    EXPECT_EQ(p.vcalc, 999.0);
    EXPECT_EQ(doc.restingGraph.points[1].nao, 105.5);
}

TEST_F(ReportFixture, RestingFitReportWithBestTrialStoresVcalc) {
    AddRestPoint(5.0, -76.96, 1.04);
    AddRestPoint(50.0, -27.2, 0.5);
    AddTrial(doc.restingGraph.trials, 0.02, 9.0, 8.0);
    // This trial has the lower score of the two both with and without SEM correction, so it stays
    // the best when the preference is switched below and only the sum-of-squares line changes.
    doc.restingGraph.bestTrial = AddTrial(doc.restingGraph.trials, 0.014, 0.012345, 0.054321);
    const std::vector<ReportLine> rows = {
        Row({"1", "5.0", "-77.0", "1.0", "-77.1", "-85.9", "58.3", "150.5"}),
        Row({"2", "50.0", "-27.2", "0.5", "-27.1", "-27.8", "49.3", "105.5"})};

    doc.prefs.allowForSem = 0;
    EXPECT_EQ(BuildReport(doc, ReportKind::RestingFit),
              RestingFitLines({T("Best Value of P\200N\200a / P\200K = 0.01400"),
                               T("Average Sum of Squares (not corrected for SEM) = 0.0123")},
                              rows));
    EXPECT_NEAR(doc.restingGraph.points[0].vcalc, -77.07, 0.005);
    // Checks the stored value against the prediction function itself, so the report must use the
    // full ratio 0.014 and store the unrounded potential, not the -27.1 shown in the table.
    EXPECT_NEAR(doc.restingGraph.points[1].vcalc,
                PredictedPotential(293.16, FitKind::Resting, 50.0, 0.014), 1e-12);

    // Switching the preference switches the line on the next build.
    doc.prefs.allowForSem = 1;
    EXPECT_EQ(BuildReport(doc, ReportKind::RestingFit),
              RestingFitLines({T("Best Value of P\200N\200a / P\200K = 0.01400"),
                               T("Average Sum of Squares (corrected for SEM) = 0.0543")},
                              rows));
}

TEST_F(ReportFixture, FitReportsChooseTheBestTrialThemselves) {
    // The first trial has the smaller plain score, the second the smaller weighted one. The
    // reference is none (just opened) or the one chosen under the other rule.
    struct Case {
        ReportKind kind;
        bool allowForSem;
        // True points bestTrial at the trial that wins under the opposite setting; false leaves it
        // null. The build must end with the same winner from either start.
        bool staleReference;
        const char* bestLine;
    };
    const Case cases[] = {
        {ReportKind::RestingFit, false, false, "Best Value of P\200N\200a / P\200K = 0.02000"},
        {ReportKind::RestingFit, true, false, "Best Value of P\200N\200a / P\200K = 0.01400"},
        {ReportKind::RestingFit, true, true, "Best Value of P\200N\200a / P\200K = 0.01400"},
        {ReportKind::ActionFit, false, true, "Best Value of P\200N\200a / P\200K = 20.00000"},
        {ReportKind::ActionFit, true, false, "Best Value of P\200N\200a / P\200K = 14.00000"},
    };
    for (const Case& c : cases) {
        // Each case gets its own document, because trials left from an earlier case would move the
        // indexes used below.
        Document d{DefaultPreferences()};
        const bool resting = c.kind == ReportKind::RestingFit;
        // Resting ratios are a thousandth of the action ones here, so the same pair of trials
        // reads 0.02000 and 0.01400 in one report and 20.00000 and 14.00000 in the other.
        const double scale = resting ? 0.001 : 1.0;
        d.prefs.allowForSem = c.allowForSem ? 1 : 0;
        // Generic because the resting and action graphs are separate members whose trials and
        // bestTrial are used in the same way.
        const auto check = [&](auto& graph) {
            // Scores are 1.0 plain and 5.0 weighted here, against 2.0 and 3.0 for the next trial.
            // Without SEM correction 1.0 beats 2.0 and the first wins; with it 3.0 beats 5.0 and
            // the second wins.
            graph.trials.push_back(
                std::make_unique<CurveFitTrial>(CurveFitTrial{20.0 * scale, 1.0, 5.0, 1.0}));
            graph.trials.push_back(
                std::make_unique<CurveFitTrial>(CurveFitTrial{14.0 * scale, 2.0, 3.0, 1.0}));
            graph.bestTrial =
                c.staleReference ? graph.trials[c.allowForSem ? 0 : 1].get() : nullptr;
            const ReportLines lines = BuildReport(d, c.kind);
            // The best-value line comes one place later in the action report because of its extra
            // "[K]\200o = 5.0" line.
            EXPECT_EQ(lines[resting ? 10 : 11], T(c.bestLine)) << c.bestLine;
            // Choosing the trial is also a side effect: the build stores the winner in the graph,
            // replacing a null or outdated reference.
            EXPECT_EQ(graph.bestTrial, graph.trials[c.allowForSem ? 1 : 0].get()) << c.bestLine;
        };
        if (resting) {
            check(d.restingGraph);
        } else {
            check(d.actionGraph);
        }
    }
}

TEST_F(ReportFixture, ActionFitReportStoresDerivedFields) {
    AddActionPoint(50.0, 21.0, 2.0);
    AddActionPoint(150.0, 47.9, 1.0);
    doc.actionGraph.bestTrial = AddTrial(doc.actionGraph.trials, 20.0, 1.5, 2.5);
    doc.prefs.allowForSem = 1;
    std::vector<ReportLine> expected =
        Join(Header(7), {Blank(),
                         Red("External Cations"),
                         T("[K]\200o + [Na]\200o + [chol]\200o = 155.5"),
                         T("[K]\200o = 5.0"),
                         Blank(),
                         Red("Curve-Fitting Results"),
                         T("Best Value of P\200N\200a / P\200K = 20.00000"),
                         T("Average Sum of Squares (corrected for SEM) = 2.5000"),
                         Blank(),
                         Red("Average Action Potential Peaks"),
                         Heads({"N", "[Na]\200o", "V\200a\200p(exp.)", "SEM", "V\200a\200p(calc.)",
                                "E(Na)", "E(K)", "[chol]\200o"}),
                         Row({"1", "50.0", "21.0", "2.0", "20.3", "30.4", "-85.9", "100.5"}),
                         Row({"2", "150.0", "47.9", "1.0", "48.0", "58.2", "-85.9", "0.5"}),
                         Blank(),
                         T("V\200a\200p = 'experimental' value of the action potential peak."),
                         T("SEM = standard error of the mean of the 'experimental' value."),
                         T("V\200a\200p(calc.) = calculated value of the action potential peak"),
                         T("with the above best-fit P\200N\200a / P\200K ratio"),
                         T("E(Na) and E(K) represent the Na and K equilibrium potentials."),
                         T("[Na]\200o and [chol]\200o represent external Na and choline "
                           "concentrations."),
                         T("Current temperature set at 20.0 C"),
                         Blank(),
                         Para(std::string("So far you have measured a simulated series of "
                                          "measurements of averaged action potentials") +
                              kFitParagraphTail)});
    EXPECT_EQ(BuildReport(doc, ReportKind::ActionFit), expected);

    // Looks at the second point to show that the build fills every point it prints, not just the
    // first. Potassium is stored as well, although AddActionPoint was not given it.
    const ActionPoint& p = doc.actionGraph.points[1];
    EXPECT_EQ(p.ko, 5.0);
    EXPECT_EQ(p.cholo, 0.5);
    EXPECT_NEAR(p.ek, -85.92, 0.005);
    EXPECT_NEAR(p.ena, 58.17, 0.005);
    EXPECT_NEAR(p.vcalc, 47.97, 0.005);
    EXPECT_EQ(doc.actionGraph.points[0].cholo, 100.5);
}

TEST_F(ReportFixture, ActionFitWithoutTrialsReadsNotAvailableEverywhere) {
    AddActionPoint(50.0, 21.0, 2.0);
    // Sets a best trial first so that the clearing has something to undo. The graph's pointer
    // refers to an object owned by the list, and would dangle if it outlived the trials.
    doc.actionGraph.bestTrial = AddTrial(doc.actionGraph.trials, 20.0, 1.5, 2.5);
    doc.ClearActionTrials();  // clearing leaves no best trial
    const ReportLines lines = BuildReport(doc, ReportKind::ActionFit);
    // One line replaces the usual two, so the blank follows at index 12 and the first table row is
    // at index 15 instead of 16.
    EXPECT_EQ(lines[11], T("Best-Fit results, from Curve-Fitting, were not available"));
    EXPECT_EQ(lines[12], Blank());
    EXPECT_EQ(lines[15], Row({"1", "50.0", "21.0", "2.0", "N.A.", "30.4", "-85.9", "100.5"}));
    EXPECT_EQ(doc.actionGraph.points[0].vcalc, 999.0);
}

// The trial lives on the stack and belongs to no list, and the document has none of its own, so
// the ratio printed must come from the argument. The row shows derived values, yet the stored
// point keeps its starting 0.0 and 999.0.
TEST_F(ReportFixture, WithBestLeavesTheDocumentAlone) {
    AddRestPoint(5.0, -76.96, 1.04);
    CurveFitTrial best{0.014, 0.5, 0.25, 0.7};
    const ReportLines lines = BuildReportWithBest(doc, ReportKind::RestingFit, &best);
    EXPECT_EQ(lines[10], T("Best Value of P\200N\200a / P\200K = 0.01400"));
    EXPECT_EQ(lines[15], Row({"1", "5.0", "-77.0", "1.0", "-77.1", "-85.9", "58.3", "150.5"}));
    EXPECT_EQ(doc.restingGraph.points[0].nao, 0.0);
    EXPECT_EQ(doc.restingGraph.points[0].vcalc, 999.0);
}

TEST_F(ReportFixture, HugeAndOutOfRangeValuesAreSafe) {
    // Experiment results are printed in full whatever their size: no exponent form, no shortening
    // and no fixed-width cell that could cut a long number.
    AddRestResult(1e300, -1e300, 0, 2147483647, 0, 0, 0);
    const ReportLines lines = BuildReport(doc, ReportKind::Resting);
    const auto& row = std::get<ReportTableRow>(lines[11]);
    EXPECT_EQ(row.cells[1].size(), 303u);  // 1 followed by 300 digits, ".0"
    EXPECT_EQ(row.cells[4], "2147483647");

    doc.restingGraph.pointCount = 5000;  // from a damaged editor state: stops at the array's end
    // 23 is the number of lines around the table when there is no best trial: 14 up to the
    // headings and 9 after the rows. The other 100 are one row for each element of the points
    // array, so the count of 5000 is cut to the array's size.
    EXPECT_EQ(BuildReport(doc, ReportKind::RestingFit).size(), 23u + 100u);
}

// Every number of a report reads as printf writes it in the C locale: halves of the exact
// binary value rounded to even, negative zero keeping its sign, the full digits of huge
// values, nan and inf spelled the same.
// "%1.<decimals>lf"
std::string Printf(int decimals, double v) {
    // The longest value tested is the negative of the largest double: 309 digits, a sign, a point
    // and at most five decimals make 316 characters. A buffer that was too small would make
    // snprintf cut the expected text.
    std::array<char, 400> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%1.*lf", decimals, v);
    return buffer.data();
}

// Returns 4097 values: 30 chosen by hand, 2001 multiples of 1/64, 2000 random bit patterns and 66
// scaled fractions. Order matters only in that the caller matches row i with value i.
std::vector<double> AwkwardValues() {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.25,
                                  -0.25,
                                  0.75,
                                  0.05,
                                  -0.05,
                                  -0.04,
                                  0.15,
                                  0.35,
                                  -85.95,
                                  58.25,
                                  0.015625,  // a tie at five decimals
                                  0.03125,   // a tie at four decimals
                                  0.00005,
                                  -0.000005,
                                  99999.95,
                                  1e15 + 0.25,
                                  1e22,
                                  1e300,
                                  -1e300,
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  -std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity()};
    for (int k = -1000; k <= 1000; ++k) {
        values.push_back(k / 64.0);  // exact ties at one, four and five decimals
    }
    // The seed is fixed and the standard defines this generator's sequence, so a failing value
    // turns up again on the next run.
    std::mt19937_64 bits(20240613);
    for (int i = 0; i < 2000; ++i) {
        // Reinterprets the raw bits instead of scaling a random number, which spreads the values
        // over the whole exponent range and both signs, and can also give subnormals and NaNs.
        values.push_back(std::bit_cast<double>(bits()));
    }
    for (int e = -12; e <= 20; ++e) {  // ordinary magnitudes with long fractions
        values.push_back(std::pow(10.0, e) / 3.0);
        values.push_back(-std::pow(10.0, e) * 0.7);
    }
    return values;
}

TEST_F(ReportFixture, NumbersMatchPrintfInTheCLocale) {
    const std::vector<double> values = AwkwardValues();
    for (double v : values) {
        AddRestResult(v, v, v, 1, v, v, v);
    }
    const ReportLines resting = BuildReport(doc, ReportKind::Resting);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto& row = std::get<ReportTableRow>(resting[11 + i]);
        const std::string expected = Printf(1, values[i]);
        // Cells 0 and 4 are skipped because they hold the row number and the integer count.
        // Comparing text rather than doubles lets NaN match itself and keeps -0.0 distinct from
        // 0.0. On a mismatch the value is shown in hexadecimal, which identifies the exact double.
        for (std::size_t c : {1u, 2u, 3u, 5u, 6u, 7u}) {
            ASSERT_EQ(row.cells[c], expected) << std::hexfloat << values[i];
        }
    }

    for (double v : values) {
        // Both scores are the same value, so this loop checks the label and the digits for each
        // setting, not which score is picked. Passing the trial directly also avoids ranking by
        // score, where NaN would compare false with everything.
        const CurveFitTrial best{v, v, v, v};
        for (std::int32_t allow : {0, 1}) {
            doc.prefs.allowForSem = allow;
            const ReportLines fit = BuildReportWithBest(doc, ReportKind::RestingFit, &best);
            ASSERT_EQ(fit[10], T("Best Value of P\200N\200a / P\200K = " + Printf(5, v)))
                << std::hexfloat << v;
            const std::string sumOfSquares =
                allow != 0 ? "Average Sum of Squares (corrected for SEM) = "
                           : "Average Sum of Squares (not corrected for SEM) = ";
            ASSERT_EQ(fit[11], T(sumOfSquares + Printf(4, v))) << std::hexfloat << v;
        }
    }
}

TEST_F(ReportFixture, IntegersMatchPrintf) {
    // The smallest 32-bit integer is written as a subtraction because 2147483648 does not fit in
    // an int. As a plain literal it would have a wider type, and the braced list could not deduce
    // one element type.
    for (std::int32_t n : {0, 1, -1, 5, 2147483647, -2147483647 - 1}) {
        doc.prefs.computerId = n;
        AddRestResult(1.0, 1.0, 1.0, n, 1.0, 1.0, 1.0);
        const ReportLines lines = BuildReport(doc, ReportKind::Resting);
        std::array<char, 32> id{};
        std::snprintf(id.data(), id.size(), "Computer ID = %1li", static_cast<long>(n));
        EXPECT_EQ(lines[1], T(id.data()));
        std::array<char, 32> cell{};
        std::snprintf(cell.data(), cell.size(), "%1.1i", n);
        // Results pile up over the loop, so the newest row is the last one. Rows start at index
        // 11, so after k additions it is at 10 + k.
        EXPECT_EQ(std::get<ReportTableRow>(lines.at(10 + doc.resting.results.size())).cells[4],
                  cell.data());
    }
}

TEST_F(ReportFixture, NumbersIgnoreTheUsersLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because the text setlocale returns may be overwritten by the next call
    // to it.
    const std::string saved = old != nullptr ? old : "C";
    // The French locale is tried only if the German one is missing. A failed setlocale changes
    // nothing, so the skip below needs no restoring.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    AddRestPoint(5.0, -76.96, 1.04);
    const CurveFitTrial best{0.014, 0.5, 0.25, 0.7};
    const ReportLines lines = BuildReportWithBest(doc, ReportKind::RestingFit, &best);
    // Restored before the checks, so that the expectations and later tests, whose snprintf calls
    // follow the process locale, run with the original decimal point.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(lines[4], T("[K]\200i = 150.0          [Na]\200i = 15.0"));
    EXPECT_EQ(lines[10], T("Best Value of P\200N\200a / P\200K = 0.01400"));
    // The test leaves allowForSem alone, so this line also relies on the default preferences
    // having SEM correction on: it shows the weighted 0.25, not 0.5.
    EXPECT_EQ(lines[11], T("Average Sum of Squares (corrected for SEM) = 0.2500"));
    EXPECT_EQ(lines[15], Row({"1", "5.0", "-77.0", "1.0", "-77.1", "-85.9", "58.3", "150.5"}));
}

// Each kind has its own title, kept apart from the report lines: the first line of a report is the
// program heading from Header.
TEST(ReportTitle, NamesEachReport) {
    EXPECT_STREQ(ReportTitle(ReportKind::Resting), "Report on Resting Potential Experiments");
    EXPECT_STREQ(ReportTitle(ReportKind::Action), "Report on Action Potential Experiments");
    EXPECT_STREQ(ReportTitle(ReportKind::RestingFit), "Report on Resting Potential Curve Fitting");
    EXPECT_STREQ(ReportTitle(ReportKind::ActionFit), "Report on Action Potential Curve Fitting");
}

// The bytes just below and above the two marks, 0x7f and 0x82, must survive, as must tabs and line
// breaks. A filter that dropped all control or non-ASCII bytes would fail here.
TEST(RemoveMarkBytes, DropsOnlyTheTwoMarkBytes) {
    EXPECT_EQ(RemoveMarkBytes("P\200N\200a / P\200K"), "PNa / PK");
    EXPECT_EQ(RemoveMarkBytes("Na\201+\n\t\x7f\x82"), "Na+\n\t\x7f\x82");
    EXPECT_EQ(RemoveMarkBytes(""), "");
}

}  // namespace
}  // namespace zorvel
