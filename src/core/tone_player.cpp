/*
 * Synthesizes an 8-bit square wave and plays it once or looped on a wave device. Sound chooses
 * between stopping and the two ways of playing, both of which end in Play. Play fills the shared
 * buffer, closes the previous session, opens a new one and writes the samples. Without a buffer,
 * playing and stopping do nothing.
 */
#include "core/tone_player.h"

#include <cmath>
#include <new>

#include "core/notifier.h"

namespace zorvel {

// At 325 Hz, 22050 / 325 + 0.5 is about 68.35, so the period is 68 samples.
int TonePeriod(double frequency) {
    const double p = std::floor(static_cast<double>(kToneSampleRate) / frequency + 0.5);
    if (!(p >= 1.0)) {  // also NaN from a zero or negative frequency
        return frequency > 0.0 ? 1 : kToneSamples;
    }
    if (p > static_cast<double>(kToneSamples)) {
        return kToneSamples;
    }
    return static_cast<int>(p);
}

int SynthesizeSquareWave(std::uint8_t* samples, double frequency, int amplitude) {
    const int p = TonePeriod(frequency);
    const int a = amplitude < 0 ? 0 : (amplitude > 127 ? 127 : amplitude);
    const auto low = static_cast<std::uint8_t>(128 - a);
    const auto high = static_cast<std::uint8_t>(128 + a);
    for (int i = 0; i < kToneSamples; ++i) {
        // With p = 68, remainders 0 to 34 are low and 35 to 67 are high.
        samples[i] = (i % p) > p / 2 ? high : low;
    }
    return p;
}

double PitchForPotential(double potential) {
    return std::fabs(potential) * 55.0 / 13.0 + 50.0;
}

TonePlayer::TonePlayer(WaveOutput* device, Notifier* notifier) : m_device(device) {
    m_buffer.reset(new (std::nothrow) std::uint8_t[kToneBufferSize]());
    if (!m_buffer && notifier != nullptr) {
        notifier->Notify("Failed to Allocate Memory for Sound Buffer", "Error",
                         MessageIcon::Exclamation);
    }
}

TonePlayer::~TonePlayer() {
    // Never leave the device playing from freed memory.
    StopDevice();
    m_buffer.reset();
}

void TonePlayer::Release() {
    // A device still open would outlive the samples it was given.
    StopDevice();
    // StopDevice returns early without a buffer, so freeing first would leave the device open.
    m_buffer.reset();
}

void TonePlayer::Synthesize(double frequency, int amplitude) {
    if (!m_buffer) {
        return;
    }
    m_period = SynthesizeSquareWave(m_buffer.get(), frequency, amplitude);
}

void TonePlayer::Play(double frequency, int amplitude, int loops) {
    if (!m_buffer) {
        return;
    }
    Synthesize(frequency, amplitude);
    StopDevice();  // the old tone sounds on while the buffer is rewritten
    if (m_device == nullptr || !m_device->Open(kToneSampleRate)) {
        return;  // no device: silence
    }
    m_deviceOpen = true;
    // Sign extension turns -1 into 0xFFFFFFFF, which is kLoopUntilReset.
    const auto count =
        static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int16_t>(loops)));
    // Ending on a whole period keeps the joins between loops even: a period of 68 sends 81 x 68 =
    // 5508 samples.
    m_device->Write(m_buffer.get(), static_cast<std::size_t>(ToneLength(m_period)), count);
}

void TonePlayer::Stop() {
    StopDevice();
}

void TonePlayer::StopDevice() {
    if (!m_buffer || !m_deviceOpen || m_device == nullptr) {
        return;
    }
    m_device->Reset();
    m_device->Close();
    m_deviceOpen = false;
}

void TonePlayer::Sound(double frequency, int amplitude, int mode) {
    switch (static_cast<std::int16_t>(mode)) {
        case 0:
            Stop();
            break;
        case 1:
            PlayOnce(frequency, amplitude);
            break;
        case 2:
            PlayLooped(frequency, amplitude);
            break;
        default:
            break;
    }
}

// Playing means the device is open, so a single beep that has ended still counts until the next
// stop.
TonePlayer::State TonePlayer::GetState() const {
    if (!m_buffer) {
        return State::NoBuffer;
    }
    return m_deviceOpen ? State::Playing : State::Idle;
}

}  // namespace zorvel
