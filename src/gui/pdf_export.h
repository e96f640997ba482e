#pragma once

// The work as PDF files, without a display and without the preferences file: one student's
// reports and graphs as the Print command prints them, or a whole class's points and fits.
// Each run starts its own toolkit application on the offscreen platform (unless
// QT_QPA_PLATFORM names another) and writes the PDF through a new file renamed over OUT, so
// an existing OUT is only ever replaced by a complete PDF.

#include <string>
#include <vector>

namespace zorvel {

// zorvel --export-pdf OUT.pdf FILE.zv: the four reports, then the resting and the action graph
// pages. Returns the exit status: 0 written; 1 the document could not be opened or the PDF not
// written (the reason on standard error, no PDF); 2 a usage error.
int RunExportPdf(const std::string& out, const std::string& document);

// zorvel --export-class-pdf OUT.pdf FILE...: one page per experiment with every student's
// points and the curve at the class's median optimum ratio, then the fits table. A file that
// cannot be opened is named on standard error and left out, and the status is then 1; with no
// readable file at all no PDF is written.
int RunExportClassPdf(const std::string& out, const std::vector<std::string>& files);

}  // namespace zorvel
