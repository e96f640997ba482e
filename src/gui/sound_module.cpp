#include "gui/sound_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace zorvel {

QString DefaultSoundModulePath() {
    // Beside the program in the build tree; in the program's own library folder once
    // installed, found from the program's location wherever the tree was unpacked.
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString file = QString::fromLatin1(kSoundModuleFile);
    const QString beside = programDir + QLatin1Char('/') + file;
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    return QDir::cleanPath(programDir + QStringLiteral("/" ZORVEL_INSTALL_MODULE_DIR "/") + file);
}

std::unique_ptr<WaveOutput> LoadSoundDevice(const QString& path) {
    // Destroying a QLibrary does not unload it: the device's code stays for the whole run.
    QLibrary library(path);
    const auto entry = reinterpret_cast<SoundModuleEntry>(library.resolve(kSoundModuleEntry));
    if (entry == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<WaveOutput>(entry());
}

}  // namespace zorvel
