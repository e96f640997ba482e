#pragma once

// What the program was asked to do on its command line. Plain C++ on the raw arguments, so a
// document name reaches the file system with exactly the bytes given (none are lost to a text
// encoding) and the answer is known before any window or display is touched.

#include <string>
#include <vector>

namespace zorvel {

struct CommandLine {
    enum class Mode {
        Run,             // the window, with `document` opened when not empty
        Help,            // the usage on standard output, exit 0
        Version,         // the version on standard output, exit 0
        ExportPdf,       // one student's work as a PDF: `output` from `documents[0]`
        ExportClassPdf,  // the class's points and fits as a PDF: `output` from `documents`
        UsageError       // `error` and the usage on standard error, exit 2
    };
    Mode mode = Mode::Run;
    std::string document;
    std::string output;
    std::vector<std::string> documents;
    std::string error;
};

// `arguments` are argv[1..]. Options come first; "--" ends them. The rest is the document:
// several words (an unquoted name with spaces) are one name joined by single spaces, and
// surrounding double quotes are dropped. Nothing else is changed: no byte is trimmed.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The usage text, and the one line --version prints.
std::string UsageText(const std::string& program);
std::string VersionText(const std::string& program);

}  // namespace zorvel
