/*
 * Builds the four student reports as lists of display lines: headings, tables, short notes and a
 * closing paragraph, with every number already formatted as text. BuildReport and
 * BuildReportWithBest pick one of four report functions, and each of these fills a local Builder
 * from top to bottom and hands its lines over with Take. The two measurement reports only read the
 * document, while the two curve-fit reports also work out derived fields in the point array they
 * are given. BuildReport gives them the document's own array and BuildReportWithBest a copy, so
 * only the first changes the document.
 */
#include "core/report_contents.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <system_error>
#include <utility>

#include "core/curve_fit.h"
#include "core/document.h"
#include "core/ionic_model.h"
#include "core/number_format.h"

namespace zorvel {

namespace {

std::string F1(double v) {  // "%1.1lf"
    return FormatFixed(v, 1);
}
std::string Int(std::int32_t v) {  // "%1i", "%1.1i" and "%1li" all print the plain decimal
    return std::to_string(v);
}

// The temperature line always shows 20.0 C, the Celsius value of 293.16 K.
constexpr double kShownCelsius = 20.0;

// The byte \200 (0x80) stands before each character it marks, so a two-letter subscript needs it
// twice. An octal escape ends after three digits, so the letter that follows stays separate; a hex
// escape would swallow the "a" in "\200a".
constexpr char kRestingClosing[] =
    "Now that you have measured a simulated series of measurements of averaged resting "
    "potentials for different [K]\200o and [Na]\200o concentrations, you can use the Graph "
    "Plotting/Curve Fitting part of the program to fit a Na/K permeability ratio "
    "interactively.";
constexpr char kActionClosing[] =
    "Now that you have measured a simulated series of measurements of averaged action "
    "potentials for different [K]\200o and [Na]\200o concentrations, you can use the Graph "
    "Plotting/Curve Fitting part of the program to fit a Na/K permeability ratio "
    "interactively.";
// Starts with a space because both curve-fit reports append it to their own opening words. The
// "\n" inside splits the closing text into two paragraphs.
constexpr char kFitClosingTail[] =
    " for different [K]\200o and [Na]\200o concentrations. You then fitted these values to the "
    "predictions of the Goldman-Hodgkin-Katz Equation, by trying different relative Na/K "
    "permeability ratios, in a trial-and-error fashion, minimising the sums of the squares of "
    "the differences between predicted and measured points (optionally, corrected for "
    "SEMs).\nNow, you should plot both the experimental and fitted points on "
    "semi-logarithmic graph paper. Plot 'experimental' values with SEMs.";

// Collects the lines of one report in call order. It keeps a reference to the preferences, not a
// copy, so the document they belong to must outlive the builder.
class Builder {
public:
    explicit Builder(const Preferences& prefs) : m_prefs(prefs) {}

    void Text(std::string text, ReportColour colour = kReportBlack, int size = kReportPointSize) {
        m_lines.emplace_back(ReportTextLine{std::move(text), size, colour});
    }
    void Blank() { Text({}); }
    // Nothing checks the number of cells, so each data row must give its values in the same order
    // and number as the heading row above it.
    void Row(std::vector<std::string> cells, ReportColour colour = kReportBlack) {
        m_lines.emplace_back(ReportTableRow{std::move(cells), kReportPointSize, colour});
    }
    void Paragraph(std::string text) {
        m_lines.emplace_back(ReportParagraph{std::move(text), kReportPointSize, kReportBlack});
    }

    void Header() {
        Text("Report from Zorvel for Windows", kReportBlack, 14);
        Text("Computer ID = " + Int(m_prefs.computerId));
        Blank();
        Text("Internal Cations", kReportRed);
        Text("[K]\200i = " + F1(ionic::kNominalKi) +
             "          [Na]\200i = " + F1(ionic::kNominalNai));
    }

    void RestingCations() {
        Blank();
        Text("External Cations", kReportRed);
        Text("[K]\200o + [Na]\200o = " + F1(ionic::kTotalCations));
    }

    void ActionCations() {
        Blank();
        Text("External Cations", kReportRed);
        Text("[K]\200o + [Na]\200o + [chol]\200o = " + F1(ionic::kTotalCations));
        Text("[K]\200o = " + F1(ionic::kActionKo));
    }

    void Temperature() { Text("Current temperature set at " + F1(kShownCelsius) + " C"); }

    // A null `best` gives one line saying so and no sum of squares. Otherwise the preference
    // decides which of the trial's two averages is printed, so the figure matches the basis on
    // which the best trial was chosen.
    void BestFit(const CurveFitTrial* best) {
        Blank();
        Text("Curve-Fitting Results", kReportRed);
        if (best == nullptr) {
            Text("Best-Fit results, from Curve-Fitting, were not available");
            return;
        }
        Text("Best Value of P\200N\200a / P\200K = " + FormatFixed(best->p, 5));
        if (m_prefs.allowForSem != 0) {
            Text("Average Sum of Squares (corrected for SEM) = " +
                 FormatFixed(best->avSumSqSem, 4));
        } else {
            Text("Average Sum of Squares (not corrected for SEM) = " +
                 FormatFixed(best->avSumSq, 4));
        }
    }

    // Moves the lines out instead of copying them, so this must be the last call on a builder.
    ReportLines Take() { return std::move(m_lines); }

private:
    const Preferences& m_prefs;
    ReportLines m_lines;
};

ReportLines RestingReport(const Document& doc) {
    Builder b(doc.prefs);
    b.Header();
    b.RestingCations();
    b.Blank();
    b.Text("Average Resting Potentials", kReportRed);
    b.Row({"N", "[K]\200o", "V\200m(mV)", "SEM", "n", "E(K)", "E(Na)", "[Na]\200o"}, kReportBlue);
    std::int32_t number = 0;
    for (const auto& r : doc.resting.results) {
        // The number is raised before it is used, so the first row is 1. Each result is
        // dereferenced without a test, so the list must hold no null entries; an empty list leaves
        // just the heading row.
        b.Row({Int(++number), F1(r->ko), F1(r->vm), F1(r->sem), Int(r->n), F1(r->ek), F1(r->ena),
               F1(r->nao)});
    }
    b.Blank();
    b.Text("V\200m = average 'experimental' value of the resting potential.");
    b.Text("SEM = standard error of the mean of the 'experimental' value.");
    b.Text("E(K) and E(Na) represent the K and Na equilibrium potentials.");
    b.Temperature();
    b.Blank();
    b.Paragraph(kRestingClosing);
    return b.Take();
}

ReportLines ActionReport(const Document& doc) {
    Builder b(doc.prefs);
    b.Header();
    b.ActionCations();
    b.Blank();
    b.Text("Average Action Potential Peaks", kReportRed);
    // Sodium leads this table and E(Na) stands before E(K), the reverse of the resting table, so
    // cells cannot be carried over from RestingReport without reordering them.
    b.Row({"N", "[Na]\200o", "V\200a\200p(mV)", "SEM", "n", "V\200a\200h(mV)", "E(Na)", "E(K)",
           "[chol]\200o"},
          kReportBlue);
    std::int32_t number = 0;
    for (const auto& r : doc.action.results) {
        b.Row({Int(++number), F1(r->nao), F1(r->vap), F1(r->sem), Int(r->n), F1(r->vah), F1(r->ena),
               F1(r->ek), F1(r->cholo)});
    }
    b.Blank();
    b.Text("V\200a\200p = 'experimental' value of the action potential peak.");
    b.Text("SEM = standard error of the mean of the 'experimental' value.");
    b.Text("E(Na) and E(K) represent the Na and K equilibrium potentials.");
    b.Text("[Na]\200o and [chol]\200o represent external Na and choline concentrations.");
    b.Temperature();
    b.Blank();
    b.Paragraph(kActionClosing);
    return b.Take();
}

// Counts come from files and the editor; never read past the arrays.
std::size_t PointCount(std::int32_t n) {
    // The clamp has to come before the cast: -1 cast directly would become the largest size_t and
    // the loops would run far past the array. As written, -1 gives 0 rows and a count above
    // kMaxPoints gives kMaxPoints rows.
    return static_cast<std::size_t>(std::clamp(n, 0, kMaxPoints));
}

// Tests `best` and not the value, because without a best trial the point's vcalc is not
// recalculated and may still hold a number from an earlier fit.
std::string CalcCell(const CurveFitTrial* best, double vcalc) {
    return best != nullptr ? F1(vcalc) : std::string("N.A.");
}

// Writes nao, ek, ena and, with a best trial, vcalc into `points`; the caller decides whether that
// is the document's array or a copy. The row count still comes from the document, so `points` must
// hold the same points as its resting graph.
ReportLines RestingFitReport(const Document& doc, const CurveFitTrial* best,
                             std::array<RestingPoint, kMaxPoints>& points) {
    const double t = doc.temperature;
    Builder b(doc.prefs);
    b.Header();
    b.RestingCations();
    b.BestFit(best);
    b.Blank();
    b.Text("Average Resting Potentials", kReportRed);
    b.Row({"N", "[K]\200o", "V\200m(exp.)", "SEM", "V\200m(calc.)", "E(K)", "E(Na)", "[Na]\200o"},
          kReportBlue);
    const std::size_t n = PointCount(doc.restingGraph.pointCount);
    for (std::size_t i = 0; i < n; ++i) {
        RestingPoint& p = points[i];
        // External Na is whatever K leaves of the fixed total: with a total of 155.5, a ko of 20
        // gives 135.5. It must be set first, since both ena and vcalc below are worked out from
        // it.
        p.nao = ionic::kTotalCations - p.ko;
        p.ek = NernstPotential(t, p.ko / ionic::kNominalKi);
        p.ena = NernstPotential(t, p.nao / ionic::kNominalNai);
        if (best != nullptr) {
            // The fitted ratio best->p is the one input here that comes from the trial; the
            // concentrations are the nominal inside values and this point's own outside values.
            p.vcalc = GhkPotential(t, ionic::kNominalKi, ionic::kNominalNai, p.ko, p.nao, best->p);
        }
        b.Row({Int(static_cast<std::int32_t>(i + 1)), F1(p.ko), F1(p.vexp), F1(p.sem),
               CalcCell(best, p.vcalc), F1(p.ek), F1(p.ena), F1(p.nao)});
    }
    b.Blank();
    b.Text("V\200m(exp.) = average 'experimental' value of the resting potential.");
    b.Text("SEM = standard error of the mean of the 'experimental' value.");
    b.Text("V\200m(calc.) = the calculated value of the resting potential");
    b.Text("with the above best-fit P\200N\200a / P\200K ratio");
    b.Text("E(K) and E(Na) represent the K and Na equilibrium potentials.");
    b.Temperature();
    b.Blank();
    b.Paragraph(std::string("So far you have measured a simulated series of measurements of "
                            "averaged resting potentials") +
                kFitClosingTail);
    return b.Take();
}

// The action counterpart of RestingFitReport, with the same rules for `points`. Here external Na
// is the measured variable and K is constant, so ko and cholo are filled in as well.
ReportLines ActionFitReport(const Document& doc, const CurveFitTrial* best,
                            std::array<ActionPoint, kMaxPoints>& points) {
    const double t = doc.temperature;
    // [chol]o = 155.5 - [Na]o - 5.
    constexpr double kCholPlusNa = ionic::kTotalCations - ionic::kActionKo;
    Builder b(doc.prefs);
    b.Header();
    b.ActionCations();
    b.BestFit(best);
    b.Blank();
    b.Text("Average Action Potential Peaks", kReportRed);
    b.Row({"N", "[Na]\200o", "V\200a\200p(exp.)", "SEM", "V\200a\200p(calc.)", "E(Na)", "E(K)",
           "[chol]\200o"},
          kReportBlue);
    const std::size_t n = PointCount(doc.actionGraph.pointCount);
    for (std::size_t i = 0; i < n; ++i) {
        ActionPoint& p = points[i];
        p.ko = ionic::kActionKo;
        // Choline makes up the rest of the cations: 155.5 - 5 leaves 150.5 to share, so an nao of
        // 100 gives a cholo of 50.5.
        p.cholo = kCholPlusNa - p.nao;
        // External K does not vary between these points, so E(K) is the same in each row. The
        // ratio is written as a literal and does not follow a change to kActionKo or kNominalKi.
        p.ek = NernstPotential(t, 1.0 / 30.0);
        p.ena = NernstPotential(t, p.nao / ionic::kNominalNai);
        if (best != nullptr) {
            p.vcalc = GhkPotential(t, ionic::kNominalKi, ionic::kNominalNai, ionic::kActionKo,
                                   p.nao, best->p);
        }
        b.Row({Int(static_cast<std::int32_t>(i + 1)), F1(p.nao), F1(p.vexp), F1(p.sem),
               CalcCell(best, p.vcalc), F1(p.ena), F1(p.ek), F1(p.cholo)});
    }
    b.Blank();
    b.Text("V\200a\200p = 'experimental' value of the action potential peak.");
    b.Text("SEM = standard error of the mean of the 'experimental' value.");
    b.Text("V\200a\200p(calc.) = calculated value of the action potential peak");
    b.Text("with the above best-fit P\200N\200a / P\200K ratio");
    b.Text("E(Na) and E(K) represent the Na and K equilibrium potentials.");
    b.Text("[Na]\200o and [chol]\200o represent external Na and choline concentrations.");
    b.Temperature();
    b.Blank();
    b.Paragraph(std::string("So far you have measured a simulated series of measurements of "
                            "averaged action potentials") +
                kFitClosingTail);
    return b.Take();
}

}  // namespace

// The switch has no default, so a compiler can warn when a new kind is added without a title. The
// return after it covers a value outside the enumerators, where control would otherwise run off
// the end of the function.
const char* ReportTitle(ReportKind kind) {
    switch (kind) {
        case ReportKind::Resting:
            return "Report on Resting Potential Experiments";
        case ReportKind::Action:
            return "Report on Action Potential Experiments";
        case ReportKind::RestingFit:
            return "Report on Resting Potential Curve Fitting";
        case ReportKind::ActionFit:
            return "Report on Action Potential Curve Fitting";
    }
    return "";
}

ReportLines BuildReport(Document& doc, ReportKind kind) {
    switch (kind) {
        case ReportKind::Resting:
            return RestingReport(doc);
        case ReportKind::Action:
            return ActionReport(doc);
        case ReportKind::RestingFit:
            // The trials table chooses the best trial only when it is drawn; a report shown
            // first (after opening a file) or after "Allow for SEM" changed chooses it itself.
            UpdateBestTrial(doc, FitKind::Resting);
            return RestingFitReport(doc, doc.restingGraph.bestTrial, doc.restingGraph.points);
        case ReportKind::ActionFit:
            // Must run before the next line reads bestTrial, which could otherwise be a choice
            // made under the old SEM setting or not made at all.
            UpdateBestTrial(doc, FitKind::Action);
            return ActionFitReport(doc, doc.actionGraph.bestTrial, doc.actionGraph.points);
    }
    return {};
}

// `best` matters for the two curve-fit kinds alone; the measurement reports ignore it.
ReportLines BuildReportWithBest(const Document& doc, ReportKind kind, const CurveFitTrial* best) {
    switch (kind) {
        case ReportKind::Resting:
            return RestingReport(doc);
        case ReportKind::Action:
            return ActionReport(doc);
        case ReportKind::RestingFit: {
            // Plain `auto` copies the whole array, which gives the report function something it
            // may write to while the document stays const. The copy can go at the end of the case
            // because the lines hold finished strings, not references to points.
            auto points = doc.restingGraph.points;
            return RestingFitReport(doc, best, points);
        }
        case ReportKind::ActionFit: {
            auto points = doc.actionGraph.points;
            return ActionFitReport(doc, best, points);
        }
    }
    return {};
}

// Drops the marks and joins what they stood between: "P\200N\200a" becomes "PNa". It works on
// bytes, so a text must not contain multi-byte characters that use these values, as a UTF-8 "À"
// (C3 80) does.
std::string RemoveMarkBytes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, the byte 0x80 reads as -128 and would never equal 0x80, so the
        // marks would stay in the text without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte != 0x80 && byte != 0x81) {
            out += c;
        }
    }
    return out;
}

}  // namespace zorvel
