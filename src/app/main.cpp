// zorvel: the desktop program.
#include <QApplication>
#include <QStringList>

#include "gui/application.h"
#include "gui/main_window.h"
#include "gui/process_setup.h"
#include "gui/qt_services.h"

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    zorvel::SetUpProcess();

    zorvel::QtMessageService messages;
    zorvel::QtFileChooser files;
    zorvel::Application app(zorvel::ProgramServices(messages, files));
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    app.InitInstance(arguments);
    if (zorvel::MainWindow* frame = app.Frame()) {
        messages.SetOwner(frame);
        files.SetOwner(frame);
    }
    const int rc = QApplication::exec();
    messages.SetOwner(nullptr);
    app.ExitInstance();
    return rc;
}
