// The program as it starts for the student, up to its first frame flushed to the screen and
// one second on, with its welcome box open (the same clock as the minimal window,
// first_frame.h). With --experiment it goes on from the first frame, as a student would,
// through a whole resting and a whole action experiment, the graph and report pages, and then
// prints its resident memory again.
#include <QApplication>
#include <cstring>

#include "first_frame.h"
#include "gui/application.h"
#include "gui/process_setup.h"
#include "gui/qt_services.h"
#include "session.h"

int main(int argc, char* argv[]) {
    const bool experiment = argc > 1 && std::strcmp(argv[1], "--experiment") == 0;
    QApplication qtApp(argc, argv);
    zorvel::SetUpProcess();
    zorvel::QtMessageService messages;
    zorvel::QtFileChooser files;
    zorvel::AppServices services = zorvel::ProgramServices(messages, files);
    // The session goes on from the first frame: its student has closed the welcome box.
    if (experiment) services.aboutBox = [](QWidget*) {};
    zorvel::Application app(std::move(services));
    using zorvel::bench::FirstFrameClock;
    FirstFrameClock clock([&app, experiment] {
        if (!experiment) {
            FirstFrameClock::SettleAndExit();
            return;
        }
        zorvel::bench::RunStudentSession(app);
        FirstFrameClock::PrintNow();
        std::_Exit(0);
    });
    app.InitInstance({});
    return QApplication::exec();
}
