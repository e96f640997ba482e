/*
 * Prints a report as plain text by choosing the best trial itself, building the lines through
 * BuildReportWithBest and sending each one to LineWriter.
 */
#include "core/report_text.h"

#include <variant>

#include "core/curve_fit.h"
#include "core/document.h"
#include "core/report_contents.h"

namespace zorvel {

namespace {
// std::visit needs a call operator for each type in ReportLine, so a new line type will not
// compile until it has one here.
struct LineWriter {
    std::ostream& out;

    void operator()(const ReportTextLine& line) const { out << RemoveMarkBytes(line.text) << '\n'; }
    void operator()(const ReportParagraph& line) const {
        out << RemoveMarkBytes(line.text) << '\n';
    }
    void operator()(const ReportTableRow& row) const {
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            // The tab goes before each cell but the first, so no row ends in a stray tab.
            if (i != 0) {
                out << '\t';
            }
            out << RemoveMarkBytes(row.cells[i]);
        }
        out << '\n';
    }
};
}  // namespace

void WriteReportText(const Document& doc, ReportKind kind, std::ostream& out) {
    // The best trial as the trials table would show it now.
    const bool allowForSem = doc.prefs.allowForSem != 0;
    // Stays null for the two measurement reports, which do not use it.
    const CurveFitTrial* best = nullptr;
    if (kind == ReportKind::RestingFit) {
        best = BestTrial(doc.restingGraph.trials, allowForSem);
    } else if (kind == ReportKind::ActionFit) {
        best = BestTrial(doc.actionGraph.trials, allowForSem);
    }
    const LineWriter writer{out};
    for (const ReportLine& line : BuildReportWithBest(doc, kind, best)) {
        std::visit(writer, line);
    }
}

}  // namespace zorvel
