/*
 * Plays 8-bit mono samples through Qt's audio sink, which pulls its bytes from a looping in-memory
 * device. Open picks a format and creates the sink; Write wraps a copy of the samples in a new
 * source and starts the sink on it, and the sink then calls readData whenever it needs data. The
 * sink holds only a plain pointer to the source, so Reset stops the sink before it frees the
 * source.
 */
#include "sound_module/qt_wave_output.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>
#include <cstring>
#include <limits>

namespace zorvel {

LoopingAudioSource::LoopingAudioSource(QByteArray data, std::uint32_t loops, QObject* parent)
    : QIODevice(parent), m_data(std::move(data)), m_loops(loops) {
    // Unbuffered: no read-ahead copy of the samples, so Reset drops nothing but the source.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 LoopingAudioSource::Remaining() const {
    if (m_data.isEmpty() || m_loops == 0) return 0;
    if (m_loops == WaveOutput::kLoopUntilReset) return std::numeric_limits<qint32>::max();
    const std::uint64_t left = m_loops > m_passesDone ? m_loops - m_passesDone : 0;
    if (left == 0) return 0;
    // The offset counts into the current pass: 100 bytes, 3 loops, one pass done and offset 40
    // leave 2 * 100 - 40 = 160.
    return static_cast<qint64>(left) * m_data.size() - m_offset;
}

qint64 LoopingAudioSource::bytesAvailable() const {
    return Remaining() + QIODevice::bytesAvailable();
}

qint64 LoopingAudioSource::readData(char* out, qint64 maxSize) {
    qint64 written = 0;
    // One request may span several passes: each chunk ends at the end of the data at the latest,
    // then the offset wraps.
    while (written < maxSize && Remaining() > 0) {
        const qint64 chunk = std::min(maxSize - written, m_data.size() - m_offset);
        std::memcpy(out + written, m_data.constData() + m_offset, static_cast<std::size_t>(chunk));
        written += chunk;
        m_offset += chunk;
        if (m_offset == m_data.size()) {
            m_offset = 0;
            ++m_passesDone;
        }
    }
    return written;
}

QtWaveOutput::QtWaveOutput() = default;

// The source is declared after the sink and would be destroyed first, so Close has to stop the
// sink here.
QtWaveOutput::~QtWaveOutput() {
    Close();
}

bool QtWaveOutput::Open(int samplesPerSecond) {
    if (m_sink) return false;  // one session at a time
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return false;
    QAudioFormat format;
    format.setSampleRate(samplesPerSecond);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::UInt8);
    if (!device.isFormatSupported(format)) {
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) return false;
    }
    m_format = format;
    m_sink = std::make_unique<QAudioSink>(device, m_format);
    return true;
}

bool QtWaveOutput::Write(const std::uint8_t* samples, std::size_t count, std::uint32_t loops) {
    if (!m_sink || samples == nullptr) return false;
    Reset();
    QByteArray data;
    if (m_format.sampleFormat() == QAudioFormat::UInt8) {
        data = QByteArray(reinterpret_cast<const char*>(samples), static_cast<qsizetype>(count));
    } else {
        data.resize(static_cast<qsizetype>(count * 2));
        auto* out = reinterpret_cast<std::int16_t*>(data.data());
        // Moves the midpoint 128 to 0 and scales to 16 bits: 0 gives -32768, 255 gives 32512.
        for (std::size_t i = 0; i < count; ++i)
            out[i] = static_cast<std::int16_t>((samples[i] - 128) * 256);
    }
    m_source = std::make_unique<LoopingAudioSource>(std::move(data), loops);
    m_sink->start(m_source.get());
    return m_sink->error() == QAudio::NoError;
}

void QtWaveOutput::Reset() {
    if (m_sink) m_sink->stop();
    m_source.reset();
}

void QtWaveOutput::Close() {
    Reset();
    m_sink.reset();
}

bool QtWaveOutput::IsPlaying() const {
    return m_sink && m_sink->state() == QAudio::ActiveState;
}

}  // namespace zorvel
