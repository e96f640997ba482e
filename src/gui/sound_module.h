#pragma once

#include <QString>
#include <memory>

#include "core/sound_module_abi.h"

namespace zorvel {

// The module beside the running program.
QString DefaultSoundModulePath();

// Loads the module at `path` and makes its device; none (silence) when the module is missing
// or does not load. The module stays loaded for the rest of the run.
std::unique_ptr<WaveOutput> LoadSoundDevice(const QString& path);

}  // namespace zorvel
