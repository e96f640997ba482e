// A program with unsaved work for the recovery tests to kill: the program's own start-up
// (process setup with its signal handlers, the application with a recovery folder), then
// the work, then the event loop. Prints "ready" once the work is kept for recovery.
//   recovery_child work FOLDER          waits in the event loop
//   recovery_child save FOLDER FILE     also saves to FILE, stopping inside the write (it
//                                       says "saving") until its standard input closes
// At the end it prints each message it was shown as "asked: TEXT".
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <string>

#include "core/atomic_file.h"
#include "gui/app_test_support.h"
#include "gui/application.h"
#include "gui/process_setup.h"
#include "recovery_work.h"

namespace {

void WaitForStandardInputToClose() {
    zorvel::SetAtomicWriteProbe(nullptr);
    std::printf("saving\n");
    std::fflush(stdout);
    char buffer[64];
    while (::read(0, buffer, sizeof buffer) > 0) {
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: recovery_child work|save FOLDER [FILE]\n");
        return 2;
    }
    const std::string mode = argv[1];
    QApplication qtApp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    zorvel::SetUpProcess();

    zorvel::testing::ScriptedMessages messages;
    zorvel::testing::ScriptedFiles files;
    zorvel::AppServices services;
    services.messages = &messages;
    services.files = &files;
    services.documentIo = zorvel::StandardDocumentIo();
    services.recoveryDir = argv[2];
    zorvel::Application app(std::move(services));
    app.InitInstance({});
    zorvel::testing::MakeUnsavedWork(*app.GetDocument());
    app.WorkMayHaveChanged();

    QTimer::singleShot(0, [&] {
        std::printf("ready\n");
        std::fflush(stdout);
        if (mode == "save" && argc > 3) {
            files.savePaths = {std::string(argv[3])};
            zorvel::SetAtomicWriteProbe(WaitForStandardInputToClose);
            app.Files().SaveAs();
        }
    });
    const int rc = QApplication::exec();
    app.ExitInstance();
    for (const auto& text : messages.Texts()) {
        std::printf("asked: %s\n", text.c_str());
    }
    return rc;
}
