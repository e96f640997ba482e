// The program as it starts for the student, up to its first painted main window: the About
// box comes right after that paint, so it prints the monotonic clock (ns) there and exits.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "gui/application.h"
#include "gui/process_setup.h"
#include "gui/qt_services.h"

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    zorvel::SetUpProcess();
    zorvel::QtMessageService messages;
    zorvel::QtFileChooser files;
    zorvel::AppServices services = zorvel::ProgramServices(messages, files);
    services.aboutBox = [](QWidget*) {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        std::printf("%lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
        std::fflush(stdout);
        std::_Exit(0);
    };
    zorvel::Application app(std::move(services));
    app.InitInstance({});
    return QApplication::exec();
}
