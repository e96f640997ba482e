/*
 * Checks the plain-text reports by rendering a small document into a string and comparing it with
 * the expected wording, numbers and tab-separated rows. Render is the one route from a Document to
 * text here, and Prefs gives the documents the same starting preferences. The resting report is
 * compared in full, while the fit reports are searched for the passages under test. The fit cases
 * cover how the best trial is chosen, with and without SEM correction, and what is printed when
 * there are no trials.
 */
#include "core/report_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "core/document.h"
#include "core/preferences.h"

namespace zorvel {
namespace {

Preferences Prefs() {
    Preferences p = DefaultPreferences();
    // The id is fixed because the full comparison below expects "Computer ID = 3" in the heading.
    p.computerId = 3;
    return p;
}

std::string Render(const Document& doc, ReportKind kind) {
    std::ostringstream out;
    WriteReportText(doc, kind, out);
    return out.str();
}

TEST(WriteReportText, RestingReportAsPlainText) {
    Document doc(Prefs());
    // The values stand in the order of the printed columns after N. Potentials are rounded to one
    // decimal: -77.04 becomes -77.0, and the tie 58.25 becomes 58.2.
    doc.resting.results.push_back(
        std::make_unique<RestingResult>(RestingResult{5.0, -77.04, 0.96, 5, -85.92, 58.25, 150.5}));
    EXPECT_EQ(Render(doc, ReportKind::Resting),
              "Report from Zorvel for Windows\n"
              "Computer ID = 3\n"
              "\n"
              "Internal Cations\n"
              "[K]i = 150.0          [Na]i = 15.0\n"
              "\n"
              "External Cations\n"
              "[K]o + [Na]o = 155.5\n"
              "\n"
              "Average Resting Potentials\n"
              "N\t[K]o\tVm(mV)\tSEM\tn\tE(K)\tE(Na)\t[Na]o\n"
              "1\t5.0\t-77.0\t1.0\t5\t-85.9\t58.2\t150.5\n"
              "\n"
              "Vm = average 'experimental' value of the resting potential.\n"
              "SEM = standard error of the mean of the 'experimental' value.\n"
              "E(K) and E(Na) represent the K and Na equilibrium potentials.\n"
              "Current temperature set at 20.0 C\n"
              "\n"
              "Now that you have measured a simulated series of measurements of averaged resting "
              "potentials for different [K]o and [Na]o concentrations, you can use the Graph "
              "Plotting/Curve Fitting part of the program to fit a Na/K permeability ratio "
              "interactively.\n");
}

TEST(WriteReportText, ParagraphKeepsItsLineBreak) {
    Document doc(Prefs());
    const std::string text = Render(doc, ReportKind::ActionFit);
    EXPECT_NE(text.find("(optionally, corrected for SEMs).\nNow, you should plot both"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("Plot 'experimental' values with SEMs.\n"));
    EXPECT_EQ(text.find('\200'), std::string::npos);
}

// The tool chooses the best trial as the trials table would, by the file's own preference,
// even though nothing in the file names it; the document is not changed.
struct BestCase {
    std::int32_t allowForSem;
    const char* bestLine;
    const char* sumLine;
    const char* row;
};

class ToolBestTrial : public ::testing::TestWithParam<BestCase> {};

TEST_P(ToolBestTrial, FollowsAllowForSem) {
    const BestCase& c = GetParam();
    Document doc(Prefs());
    doc.prefs.allowForSem = c.allowForSem;
    // The 999.0 and the zero [Na]o are marks: the row must show a computed Vm and 150.5 instead,
    // and the checks at the end expect both marks to be still in the document.
    doc.restingGraph.points[0] = RestingPoint{5.0, -76.96, 1.04, 0, 999.0, 0, 0, 0};
    doc.restingGraph.pointCount = 1;
    // The second value is the plain sum of squares, the third the corrected one. Without
    // correction the second and third trials tie at 3.0, with it the first and second tie at 0.75,
    // and in both cases the earlier trial must win.
    doc.restingGraph.trials.push_back(
        std::make_unique<CurveFitTrial>(CurveFitTrial{0.014, 4.0, 0.75, 2.0}));
    doc.restingGraph.trials.push_back(
        std::make_unique<CurveFitTrial>(CurveFitTrial{0.02, 3.0, 0.75, 1.7}));
    doc.restingGraph.trials.push_back(
        std::make_unique<CurveFitTrial>(CurveFitTrial{0.03, 3.0, 0.9, 1.7}));

    const std::string text = Render(doc, ReportKind::RestingFit);
    const std::string expected = std::string("Curve-Fitting Results\n") + c.bestLine + "\n" +
                                 c.sumLine + "\n\nAverage Resting Potentials\n" +
                                 "N\t[K]o\tVm(exp.)\tSEM\tVm(calc.)\tE(K)\tE(Na)\t[Na]o\n" + c.row +
                                 "\n\n";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    EXPECT_EQ(doc.restingGraph.bestTrial, nullptr);
    EXPECT_EQ(doc.restingGraph.points[0].vcalc, 999.0);
    EXPECT_EQ(doc.restingGraph.points[0].nao, 0.0);
}

// The calculated Vm follows the chosen ratio. For 0.02 the Goldman equation takes the logarithm of
// (5 + 0.02 * 150.5) / (150 + 0.02 * 15) = 8.01 / 150.3, about -74.1 mV at 20 C; 0.014 gives about
// -77.1 mV.
INSTANTIATE_TEST_SUITE_P(
    Preference, ToolBestTrial,
    ::testing::Values(BestCase{0, "Best Value of PNa / PK = 0.02000",
                               "Average Sum of Squares (not corrected for SEM) = 3.0000",
                               "1\t5.0\t-77.0\t1.0\t-74.1\t-85.9\t58.3\t150.5"},
                      BestCase{1, "Best Value of PNa / PK = 0.01400",
                               "Average Sum of Squares (corrected for SEM) = 0.7500",
                               "1\t5.0\t-77.0\t1.0\t-77.1\t-85.9\t58.3\t150.5"}),
    [](const auto& p) { return p.param.allowForSem != 0 ? "AllowForSem" : "Plain"; });

TEST(WriteReportText, FitReportWithoutTrialsIsNotAvailable) {
    Document doc(Prefs());
    // The equilibrium potentials are left at zero, yet the row expects 58.2 and -85.9, so the
    // report has to work them out. The calculated potential needs a trial and reads N.A.
    doc.actionGraph.points[0] = ActionPoint{150.0, 47.9, 1.0, 0, 0, 0, 0, 0, 0};
    doc.actionGraph.pointCount = 1;
    const std::string text = Render(doc, ReportKind::ActionFit);
    EXPECT_NE(text.find("Curve-Fitting Results\n"
                        "Best-Fit results, from Curve-Fitting, were not available\n\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n1\t150.0\t47.9\t1.0\tN.A.\t58.2\t-85.9\t0.5\n"), std::string::npos);
}

}  // namespace
}  // namespace zorvel
