// zorvel: the desktop program.
#include <QApplication>
#include <QStringList>
#include <clocale>

#include "app/about_box.h"
#include "app/intro_wizard.h"
#include "app/main_frame.h"
#include "app/qt_services.h"
#include "app/sound_module.h"
#include "app/zorvel_app.h"

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    // Qt adopts the user's locale for the C library; numbers in reports, prompts and files
    // are always written with a '.', whatever the desktop's language.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Zorvel"));
    QApplication::setOrganizationName(QStringLiteral("Quillon"));

    zorvel::QtMessageService messages;
    zorvel::QtFileChooser files;
    zorvel::AppServices services;
    services.messages = &messages;
    services.files = &files;
    services.documentIo = zorvel::StandardDocumentIo();
    services.aboutBox = zorvel::ShowAboutBox;
    services.introduction = zorvel::RunIntroduction;
    services.soundDevice = [] { return zorvel::LoadSoundDevice(zorvel::DefaultSoundModulePath()); };

    zorvel::CZorvelApp app(std::move(services));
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
