/*
 * Tests the square-wave synthesis, the mapping from potential to pitch, and the player that sends
 * tones to a wave device. The device is a recorder, so the evidence is the order of its calls: a
 * tone starts with Open and Write and ends with Reset and Close. The player is Idle, Playing, or
 * without a buffer after Release, and its state decides which of those calls a request causes. The
 * device is declared before the player in these tests, because the player still uses it when
 * destroyed.
 */
#include "core/tone_player.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/notifier.h"
#include "core/recording_wave_output.h"

namespace zorvel {
namespace {

using Kind = RecordingWaveOutput::Kind;

struct ToneCase {
    double frequency;
    // Samples in one wave, 22050 / frequency rounded: 600 Hz gives 36.75 and so 37, 413.72 Hz
    // gives 53.3 and so 53.
    int period;
    // The samples sent are the whole periods that fit in 5512: 12 * 441 = 5292, 148 * 37 = 5476,
    // 104 * 53 = 5512. A loop therefore joins the end of one wave to the start of the next without
    // a jump.
    int length;
};

class ToneBuffer : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ToneBuffer, PeriodsLengthsAndLevels) {
    const ToneCase& c = GetParam();
    RecordingWaveOutput device;
    TonePlayer player(&device);
    player.PlayOnce(c.frequency, kToneAmplitude);
    EXPECT_EQ(player.Period(), c.period);
    // An ASSERT, since the lines below index both calls.
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(device.calls[0].kind, Kind::Open);
    EXPECT_EQ(device.calls[0].samplesPerSecond, 22050);
    const auto& samples = device.calls[1].samples;
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(c.length));
    // Each period: samples 0..p/2 low (28), the rest high (228); odd p has one more low.
    for (int i = 0; i < c.length; ++i) {
        // The division drops the remainder: with a period of 37, phases 0 to 18 are low and 19 to
        // 36 high. The levels are 128 minus and plus the amplitude of 100.
        const int phase = i % c.period;
        EXPECT_EQ(samples[static_cast<std::size_t>(i)], phase > c.period / 2 ? 228 : 28) << i;
    }
    // The unused tail of the buffer is synthesized too, the rest stays zero.
    EXPECT_EQ(player.Buffer()[5511], (5511 % c.period) > c.period / 2 ? 228 : 28);
    EXPECT_EQ(player.Buffer()[5512], 0);
    EXPECT_EQ(player.Buffer()[6062], 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ToneBuffer,
                         ::testing::Values(ToneCase{50.0, 441, 5292},     // 0 mV
                                           ToneCase{600.0, 37, 5476},     // 130 mV
                                           ToneCase{413.72, 53, 5512}));  // -85.97 mV

TEST(ToneBuffer, SixHundredHertzHalves) {
    std::vector<std::uint8_t> s(kToneSamples);
    ASSERT_EQ(SynthesizeSquareWave(s.data(), 600.0, 100), 37);
    EXPECT_EQ(s[0], 28);
    EXPECT_EQ(s[18], 28);
    EXPECT_EQ(s[19], 228);
    EXPECT_EQ(s[36], 228);
    EXPECT_EQ(s[37], 28);
}

TEST(ToneBuffer, OddFrequenciesNeverBreakTheSynthesis) {
    std::vector<std::uint8_t> s(kToneSamples);
    // Frequencies that give no usable period (zero, negative, NaN) fall back to one period as long
    // as the buffer. Very high ones stop at 1 sample, and 1 Hz, which would need 22050, is held to
    // the buffer length.
    EXPECT_EQ(SynthesizeSquareWave(s.data(), 0.0, 100), kToneSamples);
    EXPECT_EQ(SynthesizeSquareWave(s.data(), -5.0, 100), kToneSamples);
    EXPECT_EQ(SynthesizeSquareWave(s.data(), std::numeric_limits<double>::quiet_NaN(), 100),
              kToneSamples);
    EXPECT_EQ(SynthesizeSquareWave(s.data(), 1e9, 100), 1);
    EXPECT_EQ(SynthesizeSquareWave(s.data(), 1.0, 100), kToneSamples);
    SynthesizeSquareWave(s.data(), 600.0, 500);  // levels stay within the byte
    // An amplitude of 500 acts as 127 here: 128 - 127 = 1 and 128 + 127 = 255.
    EXPECT_EQ(s[0], 1);
    EXPECT_EQ(s[19], 255);
}

TEST(PitchForPotential, KnownPitches) {
    EXPECT_DOUBLE_EQ(PitchForPotential(0.0), 50.0);
    EXPECT_DOUBLE_EQ(PitchForPotential(130.0), 600.0);
    EXPECT_DOUBLE_EQ(PitchForPotential(-130.0), 600.0);
    // The pitch rises in a straight line with the size of the potential, whatever its sign: 50 +
    // 550 * 90 / 130 = 430.77.
    EXPECT_NEAR(PitchForPotential(-90.0), 430.77, 0.005);
    EXPECT_NEAR(PitchForPotential(-85.97), 413.72, 0.005);
    EXPECT_EQ(TonePeriod(PitchForPotential(-85.97)), 53);
}

TEST(TonePlayer, LoopedPlaysUntilStop) {
    RecordingWaveOutput device;
    TonePlayer player(&device);
    EXPECT_EQ(player.GetState(), TonePlayer::State::Idle);
    player.PlayLooped(50.0, 100);
    EXPECT_EQ(player.GetState(), TonePlayer::State::Playing);
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(device.calls[1].loops, WaveOutput::kLoopUntilReset);
    EXPECT_EQ(device.calls[1].loops, 4294967295u);
    player.Stop();
    EXPECT_EQ(player.GetState(), TonePlayer::State::Idle);
    ASSERT_EQ(device.calls.size(), 4u);
    EXPECT_EQ(device.calls[2].kind, Kind::Reset);
    EXPECT_EQ(device.calls[3].kind, Kind::Close);
    player.Stop();  // nothing open: nothing to do
    EXPECT_EQ(device.calls.size(), 4u);
}

TEST(TonePlayer, LoopCountIsSixteenBits) {
    RecordingWaveOutput device;
    TonePlayer player(&device);
    player.Play(50.0, 100, 3);
    // The last call of a start is the Write, which carries the loop count. The count is read as a
    // signed 16-bit number, and -1 means loop until reset.
    EXPECT_EQ(device.calls.back().loops, 3u);
    player.Play(50.0, 100, 65535);  // -1 as 16 bits
    EXPECT_EQ(device.calls.back().loops, WaveOutput::kLoopUntilReset);
    player.Play(50.0, 100, 65536);  // 0 as 16 bits
    EXPECT_EQ(device.calls.back().loops, 0u);
}

TEST(TonePlayer, SecondPlayOnceCutsTheFirstShort) {
    RecordingWaveOutput device;
    TonePlayer player(&device);
    player.PlayOnce(431.0, 100);
    player.PlayOnce(50.0, 100);
    std::vector<Kind> kinds;
    for (const auto& c : device.calls) {
        kinds.push_back(c.kind);
    }
    // The device is reset and closed before it is opened again, so it is never open twice.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Open, Kind::Write, Kind::Reset, Kind::Close,
                                        Kind::Open, Kind::Write}));
    EXPECT_EQ(device.calls.back().loops, 1u);
    // 5292 samples belong to the 50 Hz tone, so the second request is the one left playing.
    EXPECT_EQ(device.calls.back().samples.size(), 5292u);
}

struct ModeCase {
    int mode;
    std::vector<Kind> calls;  // after a looped tone was playing
};

class SoundMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SoundMode, Rules) {
    RecordingWaveOutput device;
    TonePlayer player(&device);
    player.PlayLooped(50.0, 100);
    // Drops the Open and Write of the looped tone, leaving only what Sound itself causes.
    device.calls.clear();
    player.Sound(600.0, 100, GetParam().mode);
    std::vector<Kind> kinds;
    for (const auto& c : device.calls) {
        kinds.push_back(c.kind);
    }
    EXPECT_EQ(kinds, GetParam().calls) << GetParam().mode;
}

const std::vector<Kind> kRestart = {Kind::Reset, Kind::Close, Kind::Open, Kind::Write};

// Mode 0 stops the tone, 1 and 2 replace it, and 3 and -1 leave it playing. Only the low 16 bits
// of the mode count.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundMode,
    ::testing::Values(ModeCase{0, {Kind::Reset, Kind::Close}}, ModeCase{1, kRestart},
                      ModeCase{2, kRestart}, ModeCase{3, {}}, ModeCase{-1, {}},
                      ModeCase{65536, {Kind::Reset, Kind::Close}},  // 0 as 16 bits
                      ModeCase{65538, kRestart}));                  // 2 as 16 bits

TEST(SoundMode, StopWhileSilentDoesNothingVisible) {
    RecordingWaveOutput device;
    TonePlayer player(&device);
    player.Sound(50.0, 100, 0);
    player.Sound(50.0, 100, 3);
    EXPECT_TRUE(device.calls.empty());
    EXPECT_EQ(player.GetState(), TonePlayer::State::Idle);
}

TEST(TonePlayer, MissingOrFailingDeviceIsSilent) {
    TonePlayer none(nullptr);
    none.PlayLooped(50.0, 100);
    none.Stop();
    EXPECT_EQ(none.GetState(), TonePlayer::State::Idle);
    EXPECT_EQ(none.Period(), 441);  // synthesized all the same

    RecordingWaveOutput busy;
    // A refused Open leaves the player Idle, so the later Stop has nothing to reset or close.
    busy.openSucceeds = false;
    TonePlayer player(&busy);
    player.PlayLooped(50.0, 100);
    EXPECT_EQ(player.GetState(), TonePlayer::State::Idle);
    player.Stop();
    ASSERT_EQ(busy.calls.size(), 1u);  // the refused Open only
    EXPECT_EQ(busy.calls[0].kind, Kind::Open);
}

TEST(TonePlayer, WithoutABufferNothingHappens) {
    RecordingWaveOutput device;
    TonePlayer player(&device);
    player.PlayLooped(50.0, 100);
    player.Release();  // stops the device before the samples go
    EXPECT_EQ(player.GetState(), TonePlayer::State::NoBuffer);
    EXPECT_EQ(player.Buffer(), nullptr);
    // Counted after Release, so the comparison below covers only the calls made without a buffer.
    const std::size_t before = device.calls.size();
    EXPECT_EQ(device.calls.back().kind, Kind::Close);
    player.PlayOnce(600.0, 100);
    player.Sound(600.0, 100, 2);
    player.Synthesize(600.0, 100);
    player.Stop();
    EXPECT_EQ(device.calls.size(), before);
    // Still the period of the first tone: Synthesize changes nothing once the buffer is gone.
    EXPECT_EQ(player.Period(), 441);
}

TEST(TonePlayer, DestructionStopsTheDevice) {
    RecordingWaveOutput device;
    {
        // The inner scope destroys the player while the device still exists, so the closing calls
        // can be inspected.
        TonePlayer player(&device);
        player.PlayLooped(50.0, 100);
    }
    EXPECT_EQ(device.calls.back().kind, Kind::Close);
    EXPECT_FALSE(device.open);
}

TEST(TonePlayer, SynthesizeKeepsTheOldToneUntilTheStop) {
    RecordingWaveOutput device;
    TonePlayer player(&device);
    player.PlayLooped(50.0, 100);
    player.Synthesize(600.0, 100);  // rewrites the buffer only
    // The period already describes the new samples while the device has received only the first
    // tone; the call count of two shows that nothing more was sent.
    EXPECT_EQ(player.Period(), 37);
    EXPECT_EQ(player.GetState(), TonePlayer::State::Playing);
    EXPECT_EQ(device.calls.size(), 2u);
}

}  // namespace
}  // namespace zorvel
