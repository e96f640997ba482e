#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/report_text.h"

namespace zorvel {

class Document;
struct CurveFitTrial;

struct ReportColour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const ReportColour&, const ReportColour&) = default;
};

inline constexpr ReportColour kReportBlack{0, 0, 0};
inline constexpr ReportColour kReportRed{255, 0, 0};
inline constexpr ReportColour kReportBlue{0, 0, 255};

// Every report line is drawn in Arial of normal weight; only size and colour vary.
inline constexpr char kReportFontFace[] = "Arial";
inline constexpr int kReportPointSize = 10;

// One text, centred on the report area; an empty text is a blank line.
struct ReportTextLine {
    std::string text;
    int pointSize = kReportPointSize;
    ReportColour colour = kReportBlack;
    friend bool operator==(const ReportTextLine&, const ReportTextLine&) = default;
};

// One row of a table: one cell text per column, columns at a fixed pitch.
struct ReportTableRow {
    std::vector<std::string> cells;
    int pointSize = kReportPointSize;
    ReportColour colour = kReportBlack;
    friend bool operator==(const ReportTableRow&, const ReportTableRow&) = default;
};

// One long text wrapped and justified to the report width; "\n" starts a new paragraph.
struct ReportParagraph {
    std::string text;
    int pointSize = kReportPointSize;
    ReportColour colour = kReportBlack;
    friend bool operator==(const ReportParagraph&, const ReportParagraph&) = default;
};

using ReportLine = std::variant<ReportTextLine, ReportTableRow, ReportParagraph>;
using ReportLines = std::vector<ReportLine>;

// The title drawn above the report on screen (not part of the lines).
const char* ReportTitle(ReportKind kind);

// The report's lines from the current document. The curve-fit reports first choose the best
// trial of their kind (by the document's "Allow for SEM", stored in its best-trial reference as
// the trials table does) and store the derived point fields (Nao, EK, ENa, and Vcalc when there
// is a best trial; Ko and Cholo for the action points) back into the document's points.
ReportLines BuildReport(Document& doc, ReportKind kind);

// The same lines with `best` as the best trial of the report's kind (none: not available),
// leaving the document unchanged: the derived fields go into a copy of the points.
ReportLines BuildReportWithBest(const Document& doc, ReportKind kind, const CurveFitTrial* best);

// The text without its subscript and superscript marks (the bytes 0x80 and 0x81); every other
// byte stays, as the exported text keeps it.
std::string RemoveMarkBytes(const std::string& text);

}  // namespace zorvel
