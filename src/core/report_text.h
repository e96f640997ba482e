#pragma once

#include <ostream>

namespace zorvel {

class Document;

enum class ReportKind { Resting, Action, RestingFit, ActionFit };

// Writes one report as plain text, one line per report line: mark bytes dropped, table cells
// separated by one tab, a blank line for an empty text, a paragraph with its own line breaks.
// The curve-fit reports take the best trial as the trials table would choose it now, with the
// document's "Allow for SEM" preference; the document itself is left unchanged.
void WriteReportText(const Document& doc, ReportKind kind, std::ostream& out);

}  // namespace zorvel
