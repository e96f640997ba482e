#include "gui/sound_module.h"

#include <QCoreApplication>
#include <QLibrary>

namespace zorvel {

QString DefaultSoundModulePath() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QString::fromLatin1(kSoundModuleFile);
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
