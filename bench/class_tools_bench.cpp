// zorvel-report --csv and --fits over a class of 1,000 documents against `cat` reading the same
// files (the goal: within 2 x), and the optimum search for a graph of 100 points (the goal:
// under 1 ms). Prints the figures and ratios; not a test.
//
//   class_tools_bench <zorvel-report> [files (1000)] [runs (5)]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_spawn.h"
#include "core/curve_fit.h"
#include "core/document.h"
#include "core/document_file.h"
#include "core/preferences.h"

namespace {

using zorvel::Document;
using zorvel::FitKind;

// A student's document after a practical: eight groups of each experiment with their traces,
// eight points on each graph, five trials each and the latest curves.
Document StudentDocument(int student) {
    Document doc(zorvel::DefaultPreferences());
    doc.prefs.computerId = student;
    for (int g = 0; g < 8; ++g) {
        // The squared step spreads the eight values unevenly, from 0.5 (g = 0) through 2 and 4.5
        // up to 32 (g = 7), so 155.5 - ko stays positive.
        const double ko = 0.5 * (g + 1) * (g + 1);
        // The student number shifts each potential by 0.01, so the files differ from one another:
        // group 0 is -90 for student 0 and -80.01 for student 999.
        const double v = -90 + 10 * g + 0.01 * student;
        doc.resting.results.push_back(std::make_unique<zorvel::RestingResult>(
            zorvel::RestingResult{ko, v, 1.2, 5, -100.0 + g, 58, 155.5 - ko}));
        // One trace is pushed for each result, so a trace and its result share the same index.
        doc.resting.traces.push_back(std::make_unique<zorvel::CroTrace>());
        // Runs from 10 to 132.5 in steps of 17.5, which leaves 150.5 - nao at 18 or more.
        const double nao = 10.0 + 17.5 * g;
        doc.action.results.push_back(std::make_unique<zorvel::ActionResult>(
            zorvel::ActionResult{nao, -20.0 + 8 * g, 2.1, 5, -85, 40, -86, 150.5 - nao}));
        doc.action.traces.push_back(std::make_unique<zorvel::CroTrace>());
        zorvel::RestingPoint& rp = doc.restingGraph.points[static_cast<std::size_t>(g)];
        rp = {};
        rp.ko = ko;
        rp.vexp = v;
        rp.sem = 1.2;
        zorvel::ActionPoint& ap = doc.actionGraph.points[static_cast<std::size_t>(g)];
        ap = {};
        ap.nao = nao;
        ap.vexp = -20.0 + 8 * g;
        ap.sem = 2.1;
    }
    // The counts are set before the trials are made, so that the document already holds its eight
    // points on each graph by then.
    doc.restingGraph.pointCount = 8;
    doc.actionGraph.pointCount = 8;
    // Five different ratios for each graph: 0.005 to 0.025 for the resting one and 10 to 30 for
    // the action one.
    for (int t = 0; t < 5; ++t) {
        zorvel::MakeTrial(doc, FitKind::Resting, 0.005 * (t + 1));
        zorvel::MakeTrial(doc, FitKind::Action, 5.0 * (t + 2));
    }
    return doc;
}

// Mean seconds of one search, measured inside this process over 200 searches, since a single one
// is too short to time well.
double OptimumSearchSeconds() {
    Document doc(zorvel::DefaultPreferences());
    for (int i = 0; i < 100; ++i) {
        zorvel::RestingPoint& p = doc.restingGraph.points[static_cast<std::size_t>(i)];
        p = {};
        p.ko = 0.5 + 1.49 * i;
        // The points lie on the curve for a ratio of 0.014, moved off it by a repeating scatter of
        // -2.4 to +2.4 (i = 0 gives -2.4, i = 3 gives 0), so no curve passes through them all.
        p.vexp = zorvel::PredictedPotential(doc.temperature, FitKind::Resting, p.ko, 0.014) +
                 (i % 7 - 3) * 0.8;
        // The errors cycle through 0.5, 1.5, 2.5 and 3.5, so the points differ in error and none
        // has an error of zero.
        p.sem = 0.5 + i % 4;
    }
    doc.restingGraph.pointCount = 100;
    const int rounds = 200;
    double sink = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        // The flag alternates, so the mean covers 100 searches with it set and 100 without. Adding
        // up the results keeps them in use.
        sink += zorvel::FindOptimumRatio(doc, FitKind::Resting, i % 2 == 0)->p;
    }
    const auto end = std::chrono::steady_clock::now();
    // Reading the sum after the clock has stopped keeps the compiler from dropping the searches as
    // unused work.
    if (sink < 0) std::printf("?");
    return std::chrono::duration<double>(end - start).count() / rounds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: class_tools_bench <zorvel-report> [files] [runs]\n");
        return 2;
    }
    const std::string tool = argv[1];
    const int count = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 5;

    // Measured first, before the class's files are written, so that disk work does not disturb it.
    const double search = OptimumSearchSeconds();
    std::printf("optimum search, 100 points: %.3f ms (goal 1 ms: %.2f of it)\n", search * 1e3,
                search / 1e-3);

    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/zorvel-class-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    const std::filesystem::path dir = pattern;
    std::vector<std::string> files;
    std::uintmax_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        const std::string path = (dir / ("student" + std::to_string(i) + ".zv")).string();
        // SaveDocument returns a value only on failure, so a true condition here means that the
        // file was not saved.
        if (zorvel::SaveDocument(path, StudentDocument(i))) return 1;
        bytes += std::filesystem::file_size(path);
        files.push_back(path);
    }
    std::printf("%d documents, %.1f KB each\n", count, static_cast<double>(bytes) / count / 1024);

    int status = 0;
    // The yardstick gets the same file list in the same order as the tool, and its output is
    // thrown away in the same way.
    const double cat = zorvel::bench::BestOf(runs, "/bin/cat", files, status);
    std::vector<std::string> csv{"--csv"};
    csv.insert(csv.end(), files.begin(), files.end());
    const double csvTime = zorvel::bench::BestOf(runs, tool, csv, status);
    // The next BestOf writes to the same status variable, so the exit status of --csv is kept here
    // for its own row.
    const int csvStatus = status;
    std::vector<std::string> fits{"--fits"};
    fits.insert(fits.end(), files.begin(), files.end());
    const double fitsTime = zorvel::bench::BestOf(runs, tool, fits, status);
    std::printf("cat:    %8.1f ms\n", cat * 1e3);
    // Ratios are taken between the fastest runs: 30 ms against 20 ms for cat prints 1.50, within
    // the goal of 2.
    std::printf("--csv:  %8.1f ms  (%.2f x cat, goal 2; status %d)\n", csvTime * 1e3, csvTime / cat,
                csvStatus);
    std::printf("--fits: %8.1f ms  (%.2f x cat, goal 2; status %d)\n", fitsTime * 1e3,
                fitsTime / cat, status);
    std::filesystem::remove_all(dir);
    return 0;
}
