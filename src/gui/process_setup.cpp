#include "gui/process_setup.h"

#include <QCoreApplication>
#include <QString>
#include <clocale>

#include "gui/about_box.h"
#include "gui/application.h"
#include "gui/intro_wizard.h"
#include "gui/qt_services.h"
#include "gui/sound_module.h"

namespace zorvel {

void SetUpProcess() {
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("Zorvel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quillon"));
}

AppServices ProgramServices(QtMessageService& messages, QtFileChooser& files) {
    AppServices services;
    services.messages = &messages;
    services.files = &files;
    services.documentIo = StandardDocumentIo();
    services.aboutBox = ShowAboutBox;
    services.introduction = RunIntroduction;
    services.soundDevice = [] { return LoadSoundDevice(DefaultSoundModulePath()); };
    return services;
}

}  // namespace zorvel
