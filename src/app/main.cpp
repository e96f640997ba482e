// zorvel: the desktop program.
#include <QApplication>
#include <QStringList>

#include "gui/main_frame.h"
#include "gui/process_setup.h"
#include "gui/qt_services.h"
#include "gui/zorvel_app.h"

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    zorvel::SetUpProcess();

    zorvel::QtMessageService messages;
    zorvel::QtFileChooser files;
    zorvel::CZorvelApp app(zorvel::ProgramServices(messages, files));
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    app.InitInstance(arguments);
    if (zorvel::CMainFrame* frame = app.Frame()) {
        messages.SetOwner(frame);
        files.SetOwner(frame);
    }
    const int rc = QApplication::exec();
    messages.SetOwner(nullptr);
    app.ExitInstance();
    return rc;
}
