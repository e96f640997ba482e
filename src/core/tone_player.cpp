#include "core/tone_player.h"

#include <cmath>
#include <new>

#include "core/notifier.h"

namespace zorvel {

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
        samples[i] = (i % p) > p / 2 ? high : low;
    }
    return p;
}

double PitchForPotential(double potential) {
    return std::fabs(potential) * 55.0 / 13.0 + 50.0;
}

CTonePlayer::CTonePlayer(WaveOutput* device, Notifier* notifier) : m_Device(device) {
    m_Buffer.reset(new (std::nothrow) std::uint8_t[kToneBufferSize]());
    if (!m_Buffer && notifier != nullptr) {
        notifier->Notify("Failed to Allocate Memory for Sound Buffer", "Error",
                         MessageIcon::Exclamation);
    }
}

CTonePlayer::~CTonePlayer() {
    // Never leave the device playing from freed memory.
    StopDevice();
    m_Buffer.reset();
}

void CTonePlayer::Release() {
    // A device still open would outlive the samples it was given.
    StopDevice();
    m_Buffer.reset();
}

void CTonePlayer::Synthesize(double frequency, int amplitude) {
    if (!m_Buffer) {
        return;
    }
    m_Period = SynthesizeSquareWave(m_Buffer.get(), frequency, amplitude);
}

void CTonePlayer::Play(double frequency, int amplitude, int loops) {
    if (!m_Buffer) {
        return;
    }
    Synthesize(frequency, amplitude);
    StopDevice();  // the old tone sounds on while the buffer is rewritten
    if (m_Device == nullptr || !m_Device->Open(kToneSampleRate)) {
        return;  // no device: silence
    }
    m_bDeviceOpen = true;
    const auto count =
        static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int16_t>(loops)));
    m_Device->Write(m_Buffer.get(), static_cast<std::size_t>(ToneLength(m_Period)), count);
}

void CTonePlayer::Stop() {
    StopDevice();
}

void CTonePlayer::StopDevice() {
    if (!m_Buffer || !m_bDeviceOpen || m_Device == nullptr) {
        return;
    }
    m_Device->Reset();
    m_Device->Close();
    m_bDeviceOpen = false;
}

void CTonePlayer::Sound(double frequency, int amplitude, int mode) {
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

CTonePlayer::State CTonePlayer::GetState() const {
    if (!m_Buffer) {
        return State::NoBuffer;
    }
    return m_bDeviceOpen ? State::Playing : State::Idle;
}

}  // namespace zorvel
