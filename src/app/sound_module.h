#pragma once

#include <QString>
#include <memory>

#include "sound/wave_output.h"

namespace zorvel {

// The entry point of the sound module: a new device owned by the caller.
inline constexpr char kSoundModuleEntry[] = "zorvel_create_wave_output";
// File name of the module, next to the program.
inline constexpr char kSoundModuleFile[] = "zorvel_qt_sound.so";

// The module beside the running program.
QString DefaultSoundModulePath();

// Loads the module at `path` and makes its device; none (silence) when the module is missing
// or does not load. The module stays loaded for the rest of the run.
std::unique_ptr<WaveOutput> LoadSoundDevice(const QString& path);

}  // namespace zorvel
