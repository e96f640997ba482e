#include "report/report_text.h"

#include "data/document.h"

namespace zorvel {

void WriteReportText(const CZorvelDoc& doc, ReportKind kind, std::ostream& out) {
    // Filled in with the report builders.
    static_cast<void>(doc);
    static_cast<void>(kind);
    static_cast<void>(out);
}

}  // namespace zorvel
