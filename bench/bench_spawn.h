#pragma once

// Runs a program to completion with its standard output thrown away, for the benchmarks that
// time whole commands.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace zorvel::bench {

// Wall-clock seconds from start to exit of `program` with `args`; negative when it could not
// be started or was killed. The exit status goes to `status`.
inline double TimeRun(const std::string& program, const std::vector<std::string>& args,
                      int& status) {
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int raw = 0;
    waitpid(pid, &raw, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(raw)) return -1;
    status = WEXITSTATUS(raw);
    return std::chrono::duration<double>(end - start).count();
}

// The fastest of `runs` runs (the one least disturbed by the rest of the machine).
inline double BestOf(int runs, const std::string& program, const std::vector<std::string>& args,
                     int& status) {
    double best = -1;
    for (int i = 0; i < runs; ++i) {
        const double t = TimeRun(program, args, status);
        if (t < 0) return t;
        if (best < 0 || t < best) best = t;
    }
    return best;
}

}  // namespace zorvel::bench
