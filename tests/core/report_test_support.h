/*
 * Gives report tests short builders for expected lines and readable printing when a comparison
 * fails. The builders return the common ReportLine type, so text, table and paragraph lines can be
 * mixed in one braced list.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/preferences.h"
#include "core/report_contents.h"

namespace zorvel {

// Readable failure output for the line kinds (found by argument-dependent lookup).
inline void PrintTo(const ReportColour& c, std::ostream* os) {
    *os << "rgb(" << int{c.r} << ',' << int{c.g} << ',' << int{c.b} << ')';
}
// Mark bytes are removed for display only, so two texts that differ just in marks print alike
// though they compare unequal.
inline void PrintTo(const ReportTextLine& l, std::ostream* os) {
    *os << "Text{\"" << RemoveMarkBytes(l.text) << "\", " << l.pointSize << "pt, ";
    PrintTo(l.colour, os);
    *os << '}';
}
inline void PrintTo(const ReportTableRow& l, std::ostream* os) {
    *os << "Row{";
    for (const std::string& c : l.cells) *os << '"' << RemoveMarkBytes(c) << "\" ";
    *os << l.pointSize << "pt, ";
    PrintTo(l.colour, os);
    *os << '}';
}
// Cuts to 40 characters after removing marks; shorter or empty text is printed whole.
inline void PrintTo(const ReportParagraph& l, std::ostream* os) {
    *os << "Paragraph{\"" << RemoveMarkBytes(l.text).substr(0, 40) << "...\"}";
}

namespace report_test {

inline ReportLine T(std::string text) {
    return ReportTextLine{std::move(text)};
}
inline ReportLine Red(std::string text) {
    return ReportTextLine{std::move(text), kReportPointSize, kReportRed};
}
// A blank line is a default text line, not a separate kind.
inline ReportLine Blank() {
    return ReportTextLine{};
}
inline ReportLine Row(std::vector<std::string> cells) {
    return ReportTableRow{std::move(cells)};
}
// Differs from Row only in stating the point size and using blue.
inline ReportLine Heads(std::vector<std::string> cells) {
    return ReportTableRow{std::move(cells), kReportPointSize, kReportBlue};
}
inline ReportLine Para(std::string text) {
    return ReportParagraph{std::move(text)};
}

}  // namespace report_test
}  // namespace zorvel
