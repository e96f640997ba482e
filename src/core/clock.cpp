#include <chrono>
#include <thread>

#include "core/experiment_screen.h"

namespace zorvel {

void SteadyFlashClock::WaitMilliseconds(int milliseconds) {
    // Waits at least this long, whatever wakes the thread early.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_until(end);
    }
}

}  // namespace zorvel
