#pragma once

#include <cstddef>
#include <cstdint>

namespace zorvel {

// The sound device the tone player writes to: 8-bit unsigned mono PCM (silence is 128).
//
// A session is Open, then at most one Write, then Reset and Close; the tone player never
// writes twice without closing in between, and it never opens twice without closing.
// Every call may fail (no device, device busy): the player ignores the results, a failing
// device simply stays silent. Calls come from the user-interface thread only; an
// implementation plays in the background without calling back.
class WaveOutput {
public:
    // Loop count meaning "repeat until Reset or Close".
    static constexpr std::uint32_t kLoopUntilReset = 0xFFFFFFFFu;

    virtual ~WaveOutput() = default;

    // Opens the default output device for 8-bit unsigned mono samples at the given rate.
    virtual bool Open(int samplesPerSecond) = 0;

    // Starts playing `count` samples `loops` times in a row (0 plays nothing, kLoopUntilReset
    // repeats until Reset). The device copies the samples: the caller may rewrite its buffer
    // as soon as Write returns. Returns at once; playing goes on in the background.
    virtual bool Write(const std::uint8_t* samples, std::size_t count, std::uint32_t loops) = 0;

    // Stops playing at once and drops what was written; the device stays open.
    virtual void Reset() = 0;

    // Closes the device (stopping it first if it still plays). Open may be called again.
    virtual void Close() = 0;
};

}  // namespace zorvel
