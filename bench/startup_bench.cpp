// Start-up benchmark: the time from process start to the first frame flushed to the screen,
// and the resident memory then and a second later, for the program and for a minimal main
// window (menu bar, status bar, painted view) built the same way. Both stop the same clock
// (first_frame.h). They run as separate processes in alternation, `runs` pairs (default 15); then
// the program once more per pair through a whole student session (--experiment) for its memory
// afterwards.
//
//   startup_bench <minimal-program> <zorvel-program> [runs]
//
// Headless (QT_QPA_PLATFORM=offscreen) unless QT_QPA_PLATFORM says otherwise; on a real X
// server run it with QT_QPA_PLATFORM=xcb and DISPLAY set.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench_stats.h"

extern char** environ;

namespace {

using zorvel::bench::MonotonicNs;
using zorvel::bench::Spread;
using zorvel::bench::Summarise;
using zorvel::bench::Verdict;

struct Sample {
    double firstFrameMs = -1;
    double firstFrameMb = -1;
    double laterMb = -1;  // a second after the first frame, or after the session
};

// Starts the program, reads the lines "<ns> <kB>" it prints; times from the spawn. Each run has
// a scratch directory of its own for the preferences, the settings and the recovery files (a
// session ended by the benchmark leaves its work behind, and the next start would offer it
// back): every run is a first start.
Sample RunOnce(const std::string& program, bool session) {
    Sample sample;
    char temp[] = "/tmp/zorvel-startup-XXXXXX";
    if (mkdtemp(temp) == nullptr) return sample;
    const struct ScratchDir {
        std::string path;
        ~ScratchDir() { std::filesystem::remove_all(path); }
    } scratch{temp};
    setenv("TEMP", temp, 1);
    setenv("XDG_CONFIG_HOME", temp, 1);
    setenv("XDG_DATA_HOME", temp, 1);
    int out[2];
    if (pipe(out) != 0) return sample;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char> path(program.begin(), program.end());
    path.push_back('\0');
    std::string flag = "--experiment";
    char* argv[] = {path.data(), session ? flag.data() : nullptr, nullptr};
    pid_t pid = 0;
    const long long start = MonotonicNs();
    const int rc = posix_spawn(&pid, path.data(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return sample;
    }
    std::string text;
    char buffer[256];
    ssize_t n = 0;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::istringstream lines(text);
    long long ns = 0;
    long kb = 0;
    if (lines >> ns >> kb) {
        sample.firstFrameMs = static_cast<double>(ns - start) / 1e6;
        sample.firstFrameMb = static_cast<double>(kb) / 1024.0;
    }
    if (lines >> ns >> kb) sample.laterMb = static_cast<double>(kb) / 1024.0;
    return sample;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <minimal-program> <zorvel-program> [runs]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    RunOnce(argv[1], false);  // warm the caches of both once
    RunOnce(argv[2], false);
    std::vector<double> minTime, minMem, minSettled, zTime, zMem, zSettled, zSession;
    for (int i = 0; i < runs; ++i) {
        const Sample m = RunOnce(argv[1], false);
        const Sample z = RunOnce(argv[2], false);
        const Sample s = RunOnce(argv[2], true);
        if (m.laterMb < 0 || z.laterMb < 0 || s.laterMb < 0) {
            std::fprintf(stderr, "a program did not report its first frame\n");
            return 1;
        }
        minTime.push_back(m.firstFrameMs);
        minMem.push_back(m.firstFrameMb);
        minSettled.push_back(m.laterMb);
        zTime.push_back(z.firstFrameMs);
        zMem.push_back(z.firstFrameMb);
        zSettled.push_back(z.laterMb);
        zSession.push_back(s.laterMb);
    }
    const auto mt = Summarise(minTime), zt = Summarise(zTime);
    const auto mm = Summarise(minMem), zm = Summarise(zMem), zs = Summarise(zSession);
    const auto ms = Summarise(minSettled), zsettled = Summarise(zSettled);
    std::printf("start-up to the first frame flushed, %d pairs in alternation (QPA %s)\n", runs,
                std::getenv("QT_QPA_PLATFORM"));
    std::printf("  median (interquartile range)\n");
    std::printf("  first frame   minimal window %s ms, zorvel %s ms: %s\n", Spread(mt, 1).c_str(),
                Spread(zt, 1).c_str(), Verdict(zt.median / mt.median, 1.3).c_str());
    std::printf("  resident at the first frame: minimal window %s MB, zorvel %s MB, ratio %.2f\n",
                Spread(mm, 1).c_str(), Spread(zm, 1).c_str(), zm.median / mm.median);
    std::printf(
        "  resident 1 s later (start-up done, the welcome box open): minimal window %s MB, "
        "zorvel %s MB: %s\n",
        Spread(ms, 1).c_str(), Spread(zsettled, 1).c_str(),
        Verdict(zsettled.median / ms.median, 1.3).c_str());
    std::printf("  resident after a whole student session: zorvel %s MB: %s\n",
                Spread(zs, 1).c_str(), Verdict(zs.median / ms.median, 1.4).c_str());
    return 0;
}
