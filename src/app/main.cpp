// zorvel: the desktop program.
#include <QApplication>
#include <QIcon>
#include <iostream>
#include <string>
#include <vector>

#include "gui/application.h"
#include "gui/command_line.h"
#include "gui/main_window.h"
#include "gui/pdf_export.h"
#include "gui/process_setup.h"
#include "gui/qt_services.h"

namespace {

// Declaration order matters: locals are destroyed in reverse, so the application goes before the
// message and file services it was given, and the QApplication goes last.
int RunWindow(int argc, char* argv[], const std::string& document) {
    QApplication qtApp(argc, argv);
    zorvel::SetUpProcess();

    zorvel::QtMessageService messages;
    zorvel::QtFileChooser files;
    zorvel::Application app(zorvel::ProgramServices(messages, files));
    app.InitInstance(document);
    // The services had to exist before the frame did, so they learn their owner only now. Without
    // a frame they keep running ownerless.
    if (zorvel::MainWindow* frame = app.Frame()) {
        messages.SetOwner(frame);
        files.SetOwner(frame);
    }
    const int rc = QApplication::exec();
    // Messages raised during the shutdown below no longer have the frame as their owner.
    messages.SetOwner(nullptr);
    app.ExitInstance();
    return rc;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The command line is read before the toolkit starts, so --help and --version need no
    // display and document names keep their bytes.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const zorvel::CommandLine line = zorvel::ParseCommandLine(arguments);
    const std::string program = "zorvel";
    switch (line.mode) {
        case zorvel::CommandLine::Mode::Help:
            std::cout << zorvel::UsageText(program);
            return 0;
        case zorvel::CommandLine::Mode::Version:
            std::cout << zorvel::VersionText(program);
            return 0;
        // Errors go to stderr with status 2, whereas requested help and version text goes to
        // stdout with status 0.
        case zorvel::CommandLine::Mode::UsageError:
            std::cerr << program << ": " << line.error << "\n" << zorvel::UsageText(program);
            return 2;
        case zorvel::CommandLine::Mode::ExportPdf:
            // This mode needs at least one document in the list, as front() on an empty vector is
            // undefined.
            return zorvel::RunExportPdf(line.output, line.documents.front());
        case zorvel::CommandLine::Mode::ExportClassPdf:
            return zorvel::RunExportClassPdf(line.output, line.documents);
        case zorvel::CommandLine::Mode::Run:
            break;
    }
    // Only Run gets here, since each other mode returned above without creating the window.
    return RunWindow(argc, argv, line.document);
}
