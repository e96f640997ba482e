#include "core/report_contents.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <system_error>
#include <utility>

#include "core/document.h"
#include "core/number_format.h"
#include "core/ionic_model.h"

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
constexpr char kFitClosingTail[] =
    " for different [K]\200o and [Na]\200o concentrations. You then fitted these values to the "
    "predictions of the Goldman-Hodgkin-Katz Equation, by trying different relative Na/K "
    "permeability ratios, in a trial-and-error fashion, minimising the sums of the squares of "
    "the differences between predicted and measured points (optionally, corrected for "
    "SEMs).\nNow, you should plot both the experimental and fitted points on "
    "semi-logarithmic graph paper. Plot 'experimental' values with SEMs.";

class Builder {
public:
    explicit Builder(const Preferences& prefs) : prefs_(prefs) {}

    void Text(std::string text, ReportColour colour = kReportBlack, int size = kReportPointSize) {
        lines_.emplace_back(ReportTextLine{std::move(text), size, colour});
    }
    void Blank() { Text({}); }
    void Row(std::vector<std::string> cells, ReportColour colour = kReportBlack) {
        lines_.emplace_back(ReportTableRow{std::move(cells), kReportPointSize, colour});
    }
    void Paragraph(std::string text) {
        lines_.emplace_back(ReportParagraph{std::move(text), kReportPointSize, kReportBlack});
    }

    void Header() {
        Text("Report from Zorvel for Windows", kReportBlack, 14);
        Text("Computer ID = " + Int(prefs_.computerId));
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

    void BestFit(const CCurveFitTrial* best) {
        Blank();
        Text("Curve-Fitting Results", kReportRed);
        if (best == nullptr) {
            Text("Best-Fit results, from Curve-Fitting, were not available");
            return;
        }
        Text("Best Value of P\200N\200a / P\200K = " + FormatFixed(best->m_P, 5));
        if (prefs_.allowForSem != 0) {
            Text("Average Sum of Squares (corrected for SEM) = " +
                 FormatFixed(best->m_AvSumSqSEM, 4));
        } else {
            Text("Average Sum of Squares (not corrected for SEM) = " +
                 FormatFixed(best->m_AvSumSq, 4));
        }
    }

    ReportLines Take() { return std::move(lines_); }

private:
    const Preferences& prefs_;
    ReportLines lines_;
};

ReportLines RestingReport(const CZorvelDoc& doc) {
    Builder b(doc.m_Prefs);
    b.Header();
    b.RestingCations();
    b.Blank();
    b.Text("Average Resting Potentials", kReportRed);
    b.Row({"N", "[K]\200o", "V\200m(mV)", "SEM", "n", "E(K)", "E(Na)", "[Na]\200o"}, kReportBlue);
    std::int32_t number = 0;
    for (const auto& r : doc.m_RestResults) {
        b.Row({Int(++number), F1(r->m_Ko), F1(r->m_Vm), F1(r->m_SEM), Int(r->m_n), F1(r->m_EK),
               F1(r->m_ENa), F1(r->m_Nao)});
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

ReportLines ActionReport(const CZorvelDoc& doc) {
    Builder b(doc.m_Prefs);
    b.Header();
    b.ActionCations();
    b.Blank();
    b.Text("Average Action Potential Peaks", kReportRed);
    b.Row({"N", "[Na]\200o", "V\200a\200p(mV)", "SEM", "n", "V\200a\200h(mV)", "E(Na)", "E(K)",
           "[chol]\200o"},
          kReportBlue);
    std::int32_t number = 0;
    for (const auto& r : doc.m_ActionResults) {
        b.Row({Int(++number), F1(r->m_Nao), F1(r->m_Vap), F1(r->m_SEM), Int(r->m_n), F1(r->m_Vah),
               F1(r->m_ENa), F1(r->m_EK), F1(r->m_Cholo)});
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
    return static_cast<std::size_t>(std::clamp(n, 0, kMaxPoints));
}

std::string CalcCell(const CCurveFitTrial* best, double vcalc) {
    return best != nullptr ? F1(vcalc) : std::string("N.A.");
}

ReportLines RestingFitReport(const CZorvelDoc& doc, const CCurveFitTrial* best,
                             std::array<RestingPoint, kMaxPoints>& points) {
    const double t = doc.m_Temp;
    Builder b(doc.m_Prefs);
    b.Header();
    b.RestingCations();
    b.BestFit(best);
    b.Blank();
    b.Text("Average Resting Potentials", kReportRed);
    b.Row({"N", "[K]\200o", "V\200m(exp.)", "SEM", "V\200m(calc.)", "E(K)", "E(Na)", "[Na]\200o"},
          kReportBlue);
    const std::size_t n = PointCount(doc.m_nRestPoints);
    for (std::size_t i = 0; i < n; ++i) {
        RestingPoint& p = points[i];
        p.Nao = ionic::kTotalCations - p.Ko;
        p.EK = NernstPotential(t, p.Ko / ionic::kNominalKi);
        p.ENa = NernstPotential(t, p.Nao / ionic::kNominalNai);
        if (best != nullptr) {
            p.Vcalc =
                GhkPotential(t, ionic::kNominalKi, ionic::kNominalNai, p.Ko, p.Nao, best->m_P);
        }
        b.Row({Int(static_cast<std::int32_t>(i + 1)), F1(p.Ko), F1(p.Vexp), F1(p.SEM),
               CalcCell(best, p.Vcalc), F1(p.EK), F1(p.ENa), F1(p.Nao)});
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

ReportLines ActionFitReport(const CZorvelDoc& doc, const CCurveFitTrial* best,
                            std::array<ActionPoint, kMaxPoints>& points) {
    const double t = doc.m_Temp;
    // [chol]o = 155.5 - [Na]o - 5.
    constexpr double kCholPlusNa = ionic::kTotalCations - ionic::kActionKo;
    Builder b(doc.m_Prefs);
    b.Header();
    b.ActionCations();
    b.BestFit(best);
    b.Blank();
    b.Text("Average Action Potential Peaks", kReportRed);
    b.Row({"N", "[Na]\200o", "V\200a\200p(exp.)", "SEM", "V\200a\200p(calc.)", "E(Na)", "E(K)",
           "[chol]\200o"},
          kReportBlue);
    const std::size_t n = PointCount(doc.m_nActionPoints);
    for (std::size_t i = 0; i < n; ++i) {
        ActionPoint& p = points[i];
        p.Ko = ionic::kActionKo;
        p.Cholo = kCholPlusNa - p.Nao;
        p.EK = NernstPotential(t, 1.0 / 30.0);
        p.ENa = NernstPotential(t, p.Nao / ionic::kNominalNai);
        if (best != nullptr) {
            p.Vcalc = GhkPotential(t, ionic::kNominalKi, ionic::kNominalNai, ionic::kActionKo,
                                   p.Nao, best->m_P);
        }
        b.Row({Int(static_cast<std::int32_t>(i + 1)), F1(p.Nao), F1(p.Vexp), F1(p.SEM),
               CalcCell(best, p.Vcalc), F1(p.ENa), F1(p.EK), F1(p.Cholo)});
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

ReportLines BuildReport(CZorvelDoc& doc, ReportKind kind) {
    switch (kind) {
        case ReportKind::Resting:
            return RestingReport(doc);
        case ReportKind::Action:
            return ActionReport(doc);
        case ReportKind::RestingFit:
            return RestingFitReport(doc, doc.m_pBestRestTrial, doc.m_RestPoints);
        case ReportKind::ActionFit:
            return ActionFitReport(doc, doc.m_pBestActionTrial, doc.m_ActionPoints);
    }
    return {};
}

ReportLines BuildReportWithBest(const CZorvelDoc& doc, ReportKind kind,
                                const CCurveFitTrial* best) {
    switch (kind) {
        case ReportKind::Resting:
            return RestingReport(doc);
        case ReportKind::Action:
            return ActionReport(doc);
        case ReportKind::RestingFit: {
            auto points = doc.m_RestPoints;
            return RestingFitReport(doc, best, points);
        }
        case ReportKind::ActionFit: {
            auto points = doc.m_ActionPoints;
            return ActionFitReport(doc, best, points);
        }
    }
    return {};
}

std::string RemoveMarkBytes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte != 0x80 && byte != 0x81) {
            out += c;
        }
    }
    return out;
}

}  // namespace zorvel
