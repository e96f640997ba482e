// Feeds arbitrary bytes to the document reader and sends whatever it accepts through
// everything the instructor's tool prints: the JSON writer and all four reports.
#include <cstddef>
#include <cstdint>
#include <span>
#include <sstream>

#include "core/document.h"
#include "core/document_file.h"
#include "core/document_json.h"
#include "core/preferences.h"
#include "core/report_text.h"


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zorvel::Document doc(zorvel::DefaultPreferences());
    if (zorvel::ParseDocument(std::span(data, size), doc)) {
        return 0;
    }
    std::ostringstream json;
    zorvel::WriteDocumentJson(doc, json);
    const std::string text = json.str();
    // One object on one line.
    if (text.size() < 3 || text.front() != '{' || text.substr(text.size() - 2) != "}\n" ||
        text.find('\n') != text.size() - 1) {
        __builtin_trap();
    }
    for (const auto kind : {zorvel::ReportKind::Resting, zorvel::ReportKind::Action,
                            zorvel::ReportKind::RestingFit, zorvel::ReportKind::ActionFit}) {
        std::ostringstream report;
        zorvel::WriteReportText(doc, kind, report);
        if (report.str().empty()) {
            __builtin_trap();
        }
    }
    return 0;
}
