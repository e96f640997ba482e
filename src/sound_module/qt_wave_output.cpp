#include "sound_module/qt_wave_output.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>
#include <cstring>
#include <limits>

namespace zorvel {

LoopingAudioSource::LoopingAudioSource(QByteArray data, std::uint32_t loops, QObject* parent)
    : QIODevice(parent), data_(std::move(data)), loops_(loops) {
    // Unbuffered: no read-ahead copy of the samples, so Reset drops nothing but the source.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 LoopingAudioSource::Remaining() const {
    if (data_.isEmpty() || loops_ == 0) return 0;
    if (loops_ == WaveOutput::kLoopUntilReset) return std::numeric_limits<qint32>::max();
    const std::uint64_t left = loops_ > passesDone_ ? loops_ - passesDone_ : 0;
    if (left == 0) return 0;
    return static_cast<qint64>(left) * data_.size() - offset_;
}

qint64 LoopingAudioSource::bytesAvailable() const {
    return Remaining() + QIODevice::bytesAvailable();
}

qint64 LoopingAudioSource::readData(char* out, qint64 maxSize) {
    qint64 written = 0;
    while (written < maxSize && Remaining() > 0) {
        const qint64 chunk = std::min(maxSize - written, data_.size() - offset_);
        std::memcpy(out + written, data_.constData() + offset_, static_cast<std::size_t>(chunk));
        written += chunk;
        offset_ += chunk;
        if (offset_ == data_.size()) {
            offset_ = 0;
            ++passesDone_;
        }
    }
    return written;
}

QtWaveOutput::QtWaveOutput() = default;

QtWaveOutput::~QtWaveOutput() {
    Close();
}

bool QtWaveOutput::Open(int samplesPerSecond) {
    if (sink_) return false;  // one session at a time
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
    format_ = format;
    sink_ = std::make_unique<QAudioSink>(device, format_);
    return true;
}

bool QtWaveOutput::Write(const std::uint8_t* samples, std::size_t count, std::uint32_t loops) {
    if (!sink_ || samples == nullptr) return false;
    Reset();
    QByteArray data;
    if (format_.sampleFormat() == QAudioFormat::UInt8) {
        data = QByteArray(reinterpret_cast<const char*>(samples), static_cast<qsizetype>(count));
    } else {
        data.resize(static_cast<qsizetype>(count * 2));
        auto* out = reinterpret_cast<std::int16_t*>(data.data());
        for (std::size_t i = 0; i < count; ++i)
            out[i] = static_cast<std::int16_t>((samples[i] - 128) * 256);
    }
    source_ = std::make_unique<LoopingAudioSource>(std::move(data), loops);
    sink_->start(source_.get());
    return sink_->error() == QAudio::NoError;
}

void QtWaveOutput::Reset() {
    if (sink_) sink_->stop();
    source_.reset();
}

void QtWaveOutput::Close() {
    Reset();
    sink_.reset();
}

bool QtWaveOutput::IsPlaying() const {
    return sink_ && sink_->state() == QAudio::ActiveState;
}

}  // namespace zorvel
