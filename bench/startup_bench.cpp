// Start-up benchmark: time from process start to the first painted main window, for the
// program and for a minimal Qt Widgets program built with the same flags. Each is started
// `runs` times (default 15); the medians and their ratio are printed.
//
//   startup_bench <minimal-program> <zorvel-program> [runs]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Starts the program, reads the time it printed at its first paint; -1 on failure.
double RunOnceMs(const std::string& program) {
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char> path(program.begin(), program.end());
    path.push_back('\0');
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    const long long start = MonotonicNs();
    const int rc = posix_spawn(&pid, path.data(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return -1;
    }
    std::string text;
    char buffer[64];
    ssize_t n = 0;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (text.empty()) return -1;
    return static_cast<double>(std::atoll(text.c_str()) - start) / 1e6;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <minimal-program> <zorvel-program> [runs]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;
    // Headless unless told otherwise; the preferences go to a scratch directory.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char temp[] = "/tmp/zorvel-startup-XXXXXX";
    if (mkdtemp(temp) != nullptr) setenv("TEMP", temp, 1);

    std::vector<double> minimal, zorvel;
    RunOnceMs(argv[1]);  // warm the caches of both once
    RunOnceMs(argv[2]);
    for (int i = 0; i < runs; ++i) {
        minimal.push_back(RunOnceMs(argv[1]));
        zorvel.push_back(RunOnceMs(argv[2]));
    }
    if (std::any_of(minimal.begin(), minimal.end(), [](double t) { return t < 0; }) ||
        std::any_of(zorvel.begin(), zorvel.end(), [](double t) { return t < 0; })) {
        std::fprintf(stderr, "a program did not report its first paint\n");
        return 1;
    }
    const double m = Median(minimal), z = Median(zorvel);
    std::printf("start-up to first paint, median of %d runs (QPA %s)\n", runs,
                std::getenv("QT_QPA_PLATFORM"));
    std::printf("  minimal Qt Widgets program: %8.2f ms\n", m);
    std::printf("  zorvel:                     %8.2f ms\n", z);
    std::printf("  ratio zorvel / minimal:     %8.2f   (aim: at most 1.5)\n", z / m);
    return 0;
}
