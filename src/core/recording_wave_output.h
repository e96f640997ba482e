#pragma once

#include <cstdint>
#include <vector>

#include "core/wave_output.h"

namespace zorvel {

// A wave-output device that only records what it is asked, for tests and headless runs.
// openSucceeds = false plays the part of a missing or busy device.
class RecordingWaveOutput final : public WaveOutput {
public:
    enum class Kind { Open, Write, Reset, Close };
    struct Call {
        Kind kind;
        int samplesPerSecond = 0;           // Open
        std::vector<std::uint8_t> samples;  // Write: a copy of what was written
        std::uint32_t loops = 0;            // Write
    };

    bool Open(int samplesPerSecond) override {
        calls.push_back({Kind::Open, samplesPerSecond, {}, 0});
        if (openSucceeds) {
            open = true;
        }
        return openSucceeds;
    }
    bool Write(const std::uint8_t* samples, std::size_t count, std::uint32_t loops) override {
        calls.push_back(
            {Kind::Write, 0, std::vector<std::uint8_t>(samples, samples + count), loops});
        return open;
    }
    void Reset() override { calls.push_back({Kind::Reset, 0, {}, 0}); }
    void Close() override {
        calls.push_back({Kind::Close, 0, {}, 0});
        open = false;
    }

    bool openSucceeds = true;
    bool open = false;
    std::vector<Call> calls;
};

}  // namespace zorvel
