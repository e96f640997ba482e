#include "sound_module/qt_wave_output.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "core/tone_player.h"

namespace zorvel {
namespace {

QByteArray ReadAll(LoopingAudioSource& source, qint64 chunk, int maxReads) {
    QByteArray all;
    for (int i = 0; i < maxReads; ++i) {
        QByteArray part = source.read(chunk);
        if (part.isEmpty()) break;
        all += part;
    }
    return all;
}

TEST(LoopingAudioSource, PlaysOnceThenEnds) {
    LoopingAudioSource source(QByteArray("abc"), 1);
    EXPECT_EQ(source.bytesAvailable(), 3);
    EXPECT_EQ(ReadAll(source, 2, 10), QByteArray("abc"));
    EXPECT_EQ(source.bytesAvailable(), 0);
    EXPECT_TRUE(source.atEnd());
}

// The sink asks atEnd() between small reads: what the device has read ahead is still to come.
TEST(LoopingAudioSource, NotAtEndWhileBytesRemain) {
    LoopingAudioSource source(QByteArray("abcdef"), 1);
    EXPECT_EQ(source.read(1), QByteArray("a"));
    EXPECT_FALSE(source.atEnd());
    EXPECT_EQ(source.bytesAvailable(), 5);
    EXPECT_EQ(source.read(10), QByteArray("bcdef"));
    EXPECT_TRUE(source.atEnd());
}

TEST(LoopingAudioSource, RepeatsAcrossReadBoundaries) {
    LoopingAudioSource twice(QByteArray("abc"), 2);
    EXPECT_EQ(ReadAll(twice, 4, 10), QByteArray("abcabc"));
    LoopingAudioSource endless(QByteArray("ab"), WaveOutput::kLoopUntilReset);
    EXPECT_EQ(ReadAll(endless, 3, 3), QByteArray("ababababa"));
    EXPECT_GT(endless.bytesAvailable(), 1000000);  // never lets the sink go idle
    LoopingAudioSource none(QByteArray("ab"), 0);
    EXPECT_EQ(none.bytesAvailable(), 0);
}

// With or without a sound server: no crash, no error; without one every call fails quietly.
TEST(QtWaveOutput, ToneWithOrWithoutADevice) {
    int argc = 1;
    char name[] = "wave_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QtWaveOutput device;
    TonePlayer player(&device);
    player.PlayLooped(431.0, kToneAmplitude);
    player.PlayOnce(50.0, kToneAmplitude);
    player.Stop();
    player.Sound(600.0, kToneAmplitude, 2);
    EXPECT_EQ(device.IsOpen(), player.GetState() == TonePlayer::State::Playing);
    player.Stop();
    EXPECT_FALSE(device.IsOpen());
    std::vector<std::uint8_t> samples(100, 128);
    EXPECT_FALSE(device.Write(samples.data(), samples.size(), 1));  // closed: refused
}

}  // namespace
}  // namespace zorvel
