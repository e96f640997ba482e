#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QIODevice>
#include <cstdint>
#include <memory>

#include "core/wave_output.h"

class QAudioSink;

namespace zorvel {

// The samples of one Write, handed to the audio sink in pull mode: played `loops` times
// (WaveOutput::kLoopUntilReset: without end), then the device reports its end. It reports
// what it still holds in bytesAvailable(), without which the sink goes idle and is silent.
class LoopingAudioSource : public QIODevice {
public:
    LoopingAudioSource(QByteArray data, std::uint32_t loops, QObject* parent = nullptr);
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override { return bytesAvailable() == 0; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 Remaining() const;
    QByteArray m_data;
    std::uint32_t m_loops;
    std::uint64_t m_passesDone = 0;
    qint64 m_offset = 0;
};

// The tone player's device on Qt Multimedia: the system's default audio output, 8-bit
// unsigned mono (16-bit signed when the output cannot take 8 bits). With no output device
// (no sound server) every call fails quietly and nothing is heard.
class QtWaveOutput : public WaveOutput {
public:
    QtWaveOutput();
    ~QtWaveOutput() override;
    QtWaveOutput(const QtWaveOutput&) = delete;
    QtWaveOutput& operator=(const QtWaveOutput&) = delete;

    bool Open(int samplesPerSecond) override;
    bool Write(const std::uint8_t* samples, std::size_t count, std::uint32_t loops) override;
    void Reset() override;
    void Close() override;

    bool IsOpen() const { return m_sink != nullptr; }
    bool IsPlaying() const;

private:
    QAudioFormat m_format;
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<LoopingAudioSource> m_source;
};

}  // namespace zorvel
