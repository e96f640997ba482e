// The sound device as a module of its own, loaded at the first tone: Qt Multimedia brings in
// the sound server's and the network libraries, and loading those costs start-up time.
#include "core/sound_module_abi.h"
#include "sound_module/qt_wave_output.h"

extern "C" __attribute__((visibility("default"))) zorvel::WaveOutput* zorvel_create_wave_output() {
    return new zorvel::QtWaveOutput();
}
