#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/wave_output.h"

namespace zorvel {

class Notifier;

inline constexpr int kToneSampleRate = 22050;         // 8-bit mono
inline constexpr std::size_t kToneBufferSize = 6063;  // bytes allocated
inline constexpr int kToneSamples = 5512;             // bytes used: 0.25 s
inline constexpr int kToneAmplitude = 100;            // the cell pane's: levels 28 and 228

// Samples per period for a frequency: the nearest whole number, halves upward, kept within
// 1..5512 so that no frequency (0, negative, NaN, tiny) can break the synthesis.
int TonePeriod(double frequency);

// Fills the first 5512 samples with a square wave around 128: each period starts with its low
// half (128 - a), the high part (128 + a) begins after sample p / 2. The amplitude is kept
// within 0..127 so the levels never wrap. Returns the period.
int SynthesizeSquareWave(std::uint8_t* samples, double frequency, int amplitude);

// The bytes written for one tone: whole periods only.
inline int ToneLength(int period) {
    return period * (kToneSamples / period);
}

// |v| x 55 / 13 + 50 Hz: 50 Hz at 0 mV, 600 Hz at +-130 mV.
double PitchForPotential(double potential);

// The one tone player (owned by the main frame). Plays a square wave once (a beep of 0.25 s)
// or looped until stopped. A missing or failing device gives silence, never an error.
//
// States: no buffer (allocation failed, or after Release), idle (no device open), playing
// (device open and written). Play always stops first, so at most one device is ever open.
class TonePlayer {
public:
    enum class State { NoBuffer, Idle, Playing };

    // `device` may be null (silence) and must outlive the player. An allocation failure
    // tells `notifier` (when given) "Failed to Allocate Memory for Sound Buffer".
    explicit TonePlayer(WaveOutput* device, Notifier* notifier = nullptr);
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;
    virtual ~TonePlayer();  // Stop, then Release

    virtual void Release();  // frees the buffer: silent from now on
    virtual void Synthesize(double frequency, int amplitude);
    // loops is taken as a 16-bit signed count: -1 loops until Stop.
    virtual void Play(double frequency, int amplitude, int loops);
    virtual void PlayLooped(double frequency, int amplitude) { Play(frequency, amplitude, -1); }
    virtual void PlayOnce(double frequency, int amplitude) { Play(frequency, amplitude, 1); }
    virtual void Stop();
    // mode (taken as 16 bits): 0 Stop, 1 PlayOnce, 2 PlayLooped, anything else nothing.
    virtual void Sound(double frequency, int amplitude, int mode);

    static double PitchForPotential(double potential) {
        return zorvel::PitchForPotential(potential);
    }

    State GetState() const;
    int Period() const { return m_period; }
    const std::uint8_t* Buffer() const { return m_buffer.get(); }

private:
    void StopDevice();

    std::unique_ptr<std::uint8_t[]> m_buffer;
    WaveOutput* m_device;
    bool m_deviceOpen = false;
    int m_period = 0;
};

}  // namespace zorvel
