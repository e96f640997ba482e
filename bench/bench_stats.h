#pragma once

// Timing helpers shared by the benchmarks: a monotonic stopwatch, the median and spread of a
// set of runs, and the way every benchmark prints a figure beside its yardstick.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace zorvel::bench {

inline long long MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// VmRSS of this process in kB (0 when it cannot be read).
inline long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// The median with the lowest and highest run, and the interquartile range.
struct Stats {
    double median = 0;
    double low = 0;
    double high = 0;
    double q1 = 0;
    double q3 = 0;
};

inline Stats Summarise(std::vector<double> v) {
    Stats s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    const auto at = [&](double f) {
        return v[static_cast<std::size_t>(f * static_cast<double>(v.size() - 1) + 0.5)];
    };
    s.median = v.size() % 2 == 1 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    s.low = v.front();
    s.high = v.back();
    s.q1 = at(0.25);
    s.q3 = at(0.75);
    return s;
}

// "1.23 (1.10..1.40)": median with the interquartile range.
inline std::string Spread(const Stats& s, int decimals = 2) {
    char text[96];
    std::snprintf(text, sizeof text, "%.*f (%.*f..%.*f)", decimals, s.median, decimals, s.q1,
                  decimals, s.q3);
    return text;
}

template <class F>
double TimeMs(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Runs each of the functions `runs` times in turn, so that both see the same machine load,
// and returns their times (ms), one vector per function.
template <class... F>
std::vector<std::vector<double>> SideBySide(int runs, F&&... f) {
    std::vector<std::vector<double>> times(sizeof...(F));
    for (auto& t : times) t.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        std::size_t k = 0;
        ((times[k++].push_back(TimeMs(f))), ...);
    }
    return times;
}

// The ratio of two medians, with the verdict against an aim (ratio at most `aim`).
inline std::string Verdict(double ratio, double aim) {
    char text[64];
    std::snprintf(text, sizeof text, "ratio %.2f (aim <= %.2f: %s)", ratio, aim,
                  ratio <= aim ? "met" : "NOT met");
    return text;
}

}  // namespace zorvel::bench
