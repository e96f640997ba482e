#include "gui/process_setup.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QStandardPaths>
#include <QString>
#include <clocale>

#include "gui/about_box.h"
#include "gui/application.h"
#include "gui/intro_wizard.h"
#include "gui/qt_services.h"
#include "gui/session_end.h"
#include "gui/sound_module.h"

// The icons are compiled into this static library; nothing else refers to them, so the linker
// would drop them unless they are registered by name.
static void RegisterIconResources() {
    Q_INIT_RESOURCE(zorvel_icons);
}

namespace zorvel {

void SetUpProcess() {
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("Zorvel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quillon"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZORVEL_VERSION));
    // The desktop entry the window belongs to, and the icon it shows before any theme has one.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZORVEL_APP_ID));
    RegisterIconResources();
    // Title bars and window switchers take up to 64 pixels; larger pictures of the program
    // come from its installed icon, through the desktop entry. Every size given here is
    // decoded and sent to the window system before the window is first shown.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        icon.addFile(QStringLiteral(":/icons/" ZORVEL_APP_ID "-%1.png").arg(size),
                     QSize(size, size));
    }
    QGuiApplication::setWindowIcon(icon);
    InstallTerminationHandlers();
}

AppServices ProgramServices(QtMessageService& messages, QtFileChooser& files) {
    AppServices services;
    services.messages = &messages;
    services.files = &files;
    services.documentIo = StandardDocumentIo();
    services.aboutBox = ShowAboutBox;
    services.introduction = RunIntroduction;
    services.soundDevice = [] { return LoadSoundDevice(DefaultSoundModulePath()); };
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!data.isEmpty()) {
        services.recoveryDir = (data + QStringLiteral("/recovery")).toStdString();
    }
    return services;
}

}  // namespace zorvel
