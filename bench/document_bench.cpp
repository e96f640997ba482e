// Saving and opening a results-heavy document (50,000 resting and 50,000 action results, with
// their traces), in wall time, beside the file system's floor: saving as the program does it
// (a temporary file, fsync, rename, fsync of the folder) beside writing the same bytes to a file
// and fsync; opening beside reading the same file's bytes. Runs alternate between a figure and
// its floor, so that both see the same machine load.
//
//   document_bench [runs]   (default 15; TMPDIR chooses the folder)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_stats.h"
#include "core/document.h"
#include "core/document_file.h"
#include "core/preferences.h"

namespace {

using namespace zorvel;
using namespace zorvel::bench;

constexpr int kResultsOfEachKind = 50000;

std::unique_ptr<Document> LargeDocument() {
    auto d = std::make_unique<Document>(DefaultPreferences());
    for (int i = 0; i < kResultsOfEachKind; ++i) {
        const double x = 0.5 + i * 1e-4;
        d->resting.results.push_back(std::make_unique<RestingResult>(
            RestingResult{x, -90 + x, 0.5, 5, -100, 55, 155.5 - x}));
        d->action.results.push_back(
            std::make_unique<ActionResult>(ActionResult{150 - x, 40, 1, 5, -80, 58, -100, x}));
        if (i % 10 == 0) {
            auto t = std::make_unique<CroTrace>();
            for (int k = 0; k < kTraceSamples; ++k) t->samples[static_cast<std::size_t>(k)] = x - k;
            d->resting.traces.push_back(std::move(t));
        }
    }
    return d;
}

bool WriteAndSync(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = done == bytes.size() && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The file's bytes into a buffer of its size, as a bare read.
std::size_t ReadAll(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return 0;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return 0;
    }
    std::vector<std::uint8_t> all(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    ssize_t n = 0;
    while (done < all.size() && (n = ::read(fd, all.data() + done, all.size() - done)) > 0)
        done += static_cast<std::size_t>(n);
    ::close(fd);
    return done;
}

void Row(const char* what, const Stats& figure, const Stats& floor, double megabytes,
         const char* goal) {
    std::printf("  %-6s %s ms = %6.0f MB/s   floor %s ms = %6.0f MB/s   ratio %.2f   %s\n", what,
                Spread(figure, 1).c_str(), megabytes / figure.median * 1e3,
                Spread(floor, 1).c_str(), megabytes / floor.median * 1e3,
                figure.median / floor.median, goal);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    const char* tmp = std::getenv("TMPDIR");
    const std::string dir = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    const std::string path = dir + "/zorvel-bench-" + std::to_string(::getpid()) + ".zv";
    const std::string floorPath = path + ".floor";
    const auto doc = LargeDocument();
    const std::vector<std::uint8_t> bytes = SerializeDocument(*doc);
    const double mb = static_cast<double>(bytes.size()) / 1e6;
    std::printf(
        "a document of %d results and %zu traces, %.1f MB, median (interquartile range) of "
        "%d runs\n",
        2 * kResultsOfEachKind, doc->resting.traces.size(), mb, runs);

    bool failed = false;
    const auto save = SideBySide(
        runs, [&] { failed = failed || SaveDocument(path, *doc).has_value(); },
        [&] { failed = failed || !WriteAndSync(floorPath, bytes); });
    // The opened documents are put away after the clock has stopped.
    std::vector<std::unique_ptr<Document>> opened;
    opened.reserve(static_cast<std::size_t>(runs));
    const auto load = SideBySide(
        runs,
        [&] {
            auto loaded = std::make_unique<Document>(DefaultPreferences());
            failed = failed || LoadDocument(path, *loaded).has_value() ||
                     loaded->action.results.size() != doc->action.results.size();
            opened.push_back(std::move(loaded));
        },
        [&] { failed = failed || ReadAll(path) != bytes.size(); });
    ::unlink(path.c_str());
    ::unlink(floorPath.c_str());
    if (failed) {
        std::fprintf(stderr, "saving or opening failed\n");
        return 1;
    }
    opened.clear();
    const Stats open = Summarise(load[0]);
    Row("save", Summarise(save[0]), Summarise(save[1]), mb, "(beside write + fsync)");
    Row("open", open, Summarise(load[1]), mb, "(beside reading the bytes)");
    const double rate = mb / open.median * 1e3;
    std::printf("  opening at %.0f MB/s: %s (goal: at least 300 MB/s)\n", rate,
                rate >= 300 ? "met" : "NOT met");
    return 0;
}
