/*
 * Prepares process-wide settings and gathers the services that the application object is built
 * with.
 */
#include "app/process_setup.h"

#include <QCoreApplication>
#include <QString>
#include <clocale>

#include "app/about_box.h"
#include "app/intro_wizard.h"
#include "app/qt_services.h"
#include "app/sound_module.h"
#include "app/zorvel_app.h"

namespace zorvel {

void SetUpProcess() {
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("Zorvel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quillon"));
}

AppServices ProgramServices(QtMessageService& messages, QtFileChooser& files) {
    AppServices services;
    // Only addresses are stored, so both objects must outlive every user of these services.
    services.messages = &messages;
    services.files = &files;
    services.documentIo = StandardDocumentIo();
    services.aboutBox = ShowAboutBox;
    services.introduction = RunIntroduction;
    // The sound module is loaded when this function is called, not while the services are
    // assembled.
    services.soundDevice = [] { return LoadSoundDevice(DefaultSoundModulePath()); };
    return services;
}

}  // namespace zorvel
