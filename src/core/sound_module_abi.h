#pragma once

// What the program and its sound module agree on: the module's file name and the one C entry
// point that makes a device. The module is loaded at the first tone (see gui/sound_module.h).

#include "core/wave_output.h"

namespace zorvel {

// The entry point of the sound module: a new device owned by the caller.
inline constexpr char kSoundModuleEntry[] = "zorvel_create_wave_output";
// File name of the module.
inline constexpr char kSoundModuleFile[] = "zorvel_qt_sound.so";

using SoundModuleEntry = WaveOutput* (*)();

}  // namespace zorvel
