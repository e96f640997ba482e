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

    explicit DeferredWaveOutput(Factory factory) : factory_(std::move(factory)) {}

    bool Open(int samplesPerSecond) override {
        if (!tried_) {
            tried_ = true;
            if (factory_) {
                device_ = factory_();
            }
        }
        return device_ != nullptr && device_->Open(samplesPerSecond);
    }
    bool Write(const std::uint8_t* samples, std::size_t count, std::uint32_t loops) override {
        return device_ != nullptr && device_->Write(samples, count, loops);
    }
    void Reset() override {
        if (device_ != nullptr) {
            device_->Reset();
        }
    }
    void Close() override {
        if (device_ != nullptr) {
            device_->Close();
        }
    }

    // Whether the real device has been made (it is, at the first Open).
    bool Created() const { return device_ != nullptr; }

private:
    Factory factory_;
    std::unique_ptr<WaveOutput> device_;
    bool tried_ = false;
};

}  // namespace zorvel
