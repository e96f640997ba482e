#pragma once

#include <cstdint>

namespace zorvel {

// The one pseudo-random source of the simulation: the classic C-library linear congruential
// generator, x = x * 214013 + 2531011, yielding (x >> 16) & 0x7FFF, i.e. 0..32767 inclusive.
// Seedable, so a test or a benchmark can replay a whole experiment.
class RandomGenerator {
public:
    static constexpr int kMax = 32767;

    explicit RandomGenerator(std::uint32_t seed = 1) : m_state(seed) {}

    void Seed(std::uint32_t seed) { m_state = seed; }

    int Next() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t m_state;
};

}  // namespace zorvel
