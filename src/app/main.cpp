// zorvel: the desktop program.
#include <QApplication>
#include <QStringList>

#include "app/main_frame.h"
#include "app/process_setup.h"
#include "app/qt_services.h"
#include "app/zorvel_app.h"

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
