// zorvel --export-pdf of a document of 10,000 results (5,000 of each experiment): seconds
// from start to exit, against the goal of 2 s. Prints the figures; not a test.
//
//   pdf_export_bench <zorvel> [runs (3)]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_spawn.h"
#include "core/document.h"
#include "core/document_file.h"
#include "core/preferences.h"

// Builds the document in memory, saves it to a fresh temporary folder and then times the given
// program as a separate process, so that its start-up and loading count as well. The folder is
// removed only after the figures are printed, because the PDF's size is read from it.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pdf_export_bench <zorvel> [runs]\n");
        return 2;
    }
    const std::string program = argv[1];
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    zorvel::Preferences prefs{};
    zorvel::SetDefaultPreferences(prefs);
    zorvel::Document doc(prefs);
    for (int i = 0; i < 5000; ++i) {
        // Cycles through 300 values from 0.5 to 150, so 150 - x ends at exactly 0 (i = 299) and
        // 155.5 - x never falls below 5.5.
        const double x = 0.5 + (i % 300) * 0.5;
        doc.resting.results.push_back(std::make_unique<zorvel::RestingResult>(
            zorvel::RestingResult{x, -90 + x * 0.5, 1.25, 5, -100 + x * 0.1, 58.3, 155.5 - x}));
        doc.action.results.push_back(std::make_unique<zorvel::ActionResult>(
            zorvel::ActionResult{150 - x, 40 - x * 0.2, 2.5, 5, -85, 58.3, -85.9, x}));
    }
    char pattern[] = "/tmp/zorvel-pdf-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    const std::filesystem::path dir = pattern;
    const std::string document = (dir / "results.zv").string();
    const std::string pdf = (dir / "results.pdf").string();
    if (zorvel::SaveDocument(document, doc)) return 1;
    int status = 0;
    // Each run exports to the same PDF path, and the fastest run is the one reported.
    const double seconds =
        zorvel::bench::BestOf(runs, program, {"--export-pdf", pdf, document}, status);
    // The file's size is looked up only when the last exit status is 0, since file_size throws for
    // a missing file; otherwise 0.0 MB is printed. A time of 1.5 s shows as 0.75 of the goal.
    std::printf("--export-pdf, 10,000 results: %.2f s (goal 2 s: %.2f of it; status %d, %.1f MB)\n",
                seconds, seconds / 2.0, status,
                status == 0 ? static_cast<double>(std::filesystem::file_size(pdf)) / 1e6 : 0.0);
    std::filesystem::remove_all(dir);
    return 0;
}
