#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "core/wave_output.h"

namespace zorvel {

// The tone player's device, made on the first Open instead of at start-up: the sound system
// (and its libraries) cost start-up time that a student who never turns the sound on should
// not pay. A factory that gives nothing, once, means silence for the rest of the run.
class DeferredWaveOutput final : public WaveOutput {
public:
    using Factory = std::function<std::unique_ptr<WaveOutput>()>;

    explicit DeferredWaveOutput(Factory factory) : m_factory(std::move(factory)) {}

    bool Open(int samplesPerSecond) override {
        if (!m_tried) {
            m_tried = true;
            if (m_factory) {
                m_device = m_factory();
            }
        }
        return m_device != nullptr && m_device->Open(samplesPerSecond);
    }
    bool Write(const std::uint8_t* samples, std::size_t count, std::uint32_t loops) override {
        return m_device != nullptr && m_device->Write(samples, count, loops);
    }
    void Reset() override {
        if (m_device != nullptr) {
            m_device->Reset();
        }
    }
    void Close() override {
        if (m_device != nullptr) {
            m_device->Close();
        }
    }

    // Whether the real device has been made (it is, at the first Open).
    bool Created() const { return m_device != nullptr; }

private:
    Factory m_factory;
    std::unique_ptr<WaveOutput> m_device;
    bool m_tried = false;
};

}  // namespace zorvel
