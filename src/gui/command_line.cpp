/*
 * Turns the argument list into one CommandLine value and supplies the texts that answer the help
 * and version modes. Only the first argument is tested for an option; it either settles the whole
 * result at once or lets the words be joined into a document name. Nothing here prints, opens a
 * file or ends the program: a mistake comes back as the UsageError mode with its message, so a
 * caller must look at the mode before it uses the other fields.
 */
#include "gui/command_line.h"

#include <string_view>

namespace zorvel {

namespace {

// Starts from a fresh CommandLine, so a refusal carries no mode, output or names parsed so far.
CommandLine Refused(std::string error) {
    CommandLine line;
    line.mode = CommandLine::Mode::UsageError;
    line.error = std::move(error);
    return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::size_t i = 0;
    if (i < arguments.size()) {
        const std::string_view first = arguments[i];
        if (first == "--help" || first == "-h") {
            line.mode = CommandLine::Mode::Help;
            return arguments.size() == 1 ? line : Refused("--help takes no other argument");
        }
        if (first == "--version") {
            line.mode = CommandLine::Mode::Version;
            return arguments.size() == 1 ? line : Refused("--version takes no other argument");
        }
        if (first == "--export-pdf" || first == "--export-class-pdf") {
            const bool whole = first == "--export-class-pdf";
            // The size counts the option itself: OUT.pdf and one FILE make 3, so the class form
            // takes 3 or more and the single form exactly 3.
            if (arguments.size() < 3 || (!whole && arguments.size() != 3)) {
                return Refused(whole ? "--export-class-pdf needs OUT.pdf and at least one FILE"
                                     : "--export-pdf needs OUT.pdf and one FILE");
            }
            line.mode = whole ? CommandLine::Mode::ExportClassPdf : CommandLine::Mode::ExportPdf;
            line.output = arguments[1];
            line.documents.assign(arguments.begin() + 2, arguments.end());
            return line;
        }
        if (first == "--") {
            // Skips only the marker: "-- -a.zv" names the document "-a.zv", which is refused when
            // given alone.
            ++i;
        } else if (first.size() > 1 && first[0] == '-') {
            // A lone "-" is too short to get here and is taken as a document name.
            return Refused("unknown option " + std::string(first));
        }
    }
    for (; i < arguments.size(); ++i) {
        // The space is added only after some text, so "My" and "cell.zv" give "My cell.zv" with no
        // leading space.
        if (!line.document.empty()) {
            line.document += ' ';
        }
        line.document += arguments[i];
    }
    // A name given in double quotes (as some launchers pass it) is the name inside them.
    if (line.document.size() >= 2 && line.document.front() == '"' && line.document.back() == '"') {
        // The size test keeps a single quote character from counting as both ends; two quotes
        // alone leave an empty name, the same as no document.
        line.document = line.document.substr(1, line.document.size() - 2);
    }
    return line;
}

std::string UsageText(const std::string& program) {
    return "Usage: " + program + " [FILE.zv]\n" + "       " + program +
           " --export-pdf OUT.pdf FILE.zv\n" + "       " + program +
           " --export-class-pdf OUT.pdf FILE.zv...\n" + "       " + program +
           " --help | --version\n"
           "\n"
           "Zorvel: membrane potential simulations for physiology students. Opens FILE.zv, or a\n"
           "new document, in the main window (a display is needed).\n"
           "\n"
           "  --export-pdf OUT.pdf FILE.zv\n"
           "        write one student's work (the four reports and both graphs) as a PDF,\n"
           "        without a display\n"
           "  --export-class-pdf OUT.pdf FILE.zv...\n"
           "        write the class's points on one graph per experiment and the fits table\n"
           "        as a PDF, without a display\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n"
           "  --         end of options: the rest is the document's name\n"
           "\n"
           "The instructor's tool zorvel-report checks and tabulates documents.\n";
}

std::string VersionText(const std::string& program) {
    // ZORVEL_VERSION must be a string literal, since it is joined to its neighbours at compile
    // time.
    return program + " " ZORVEL_VERSION "\n";
}

}  // namespace zorvel
