// How the pages' cost grows with the work: 10, 1,000 and 10,000 results of each experiment and
// curve-fitting trials on each graph, against the full repaint of the experiment page (results
// table scrolled to its newest row), the graph page (trials table), the report page, and
// printing the report to a PDF file. Each figure is printed beside the one for 10, as a ratio:
// rows that are not on the screen should cost nothing.
//
//   growth_bench [runs]   (default 20 repaints, 3 print runs per figure)
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "bench_app.h"
#include "bench_stats.h"
#include "drawing/command_ids.h"

namespace {

using namespace zorvel;
using namespace zorvel::bench;

constexpr int kCounts[] = {10, 1000, 10000};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toLocal8Bit());
    QApplication qt(argc, argv);
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 20;
    const int printRuns = std::max(3, runs / 6);
    BenchApp bench;
    bench.ResizeView(1920, 1080);
    QImage picture(1920, 1080, QImage::Format_RGB32);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));

    struct Figure {
        const char* name;
        double at[3];
    };
    Figure figures[] = {{"experiment page repaint", {}},
                        {"graph page repaint", {}},
                        {"report page repaint", {}},
                        {"report printed to PDF", {}}};
    std::printf(
        "results of each experiment and trials on each graph: 10, 1,000 and 10,000; "
        "1920 x 1080; median (interquartile range), ms\n");
    for (int k = 0; k < 3; ++k) {
        const int n = kCounts[k];
        FillDocument(bench.Doc(), n, n);
        const auto repaint = [&](int mode, bool toEnd) {
            bench.View().SwitchToMode(mode);
            Settle();
            // After a new result the table shows its newest row, as the experiment leaves it.
            bench.Doc().experiment.scrollToEnd = toEnd;
            bench.View().RenderPage(picture);
            bench.Doc().experiment.scrollToEnd = false;
            return Summarise(SideBySide(runs, [&] { bench.View().RenderPage(picture); })[0]);
        };
        const Stats expt = repaint(kModeRestingExpt, true);
        const Stats graph = repaint(kModeRestingGraph, true);
        const Stats report = repaint(kModeRestingReport, false);
        bool printed = true;
        const Stats print = Summarise(SideBySide(printRuns, [&] {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            bench.View().PrintPage(printer);
        })[0]);
        printed = QFileInfo(pdf).size() > 0;
        if (!printed) {
            std::fprintf(stderr, "the report was not printed\n");
            return 1;
        }
        const Stats* all[] = {&expt, &graph, &report, &print};
        std::printf("\n%6d results and trials\n", n);
        for (int f = 0; f < 4; ++f) {
            figures[f].at[k] = all[f]->median;
            std::printf("  %-26s %-24s x %.2f of the figure for 10\n", figures[f].name,
                        Spread(*all[f], f == 3 ? 0 : 2).c_str(), all[f]->median / figures[f].at[0]);
        }
    }
    std::printf(
        "\ngoals: repaints that do not grow with rows off the screen; the 10,000-result "
        "report printed in under 0.5 s: %s (%.0f ms)\n",
        figures[3].at[2] < 500 ? "met" : "NOT met", figures[3].at[2]);
    return 0;
}
