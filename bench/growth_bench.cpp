// How the pages' cost grows with the work: 10, 1,000 and 10,000 results of each experiment and
// curve-fitting trials on each graph, against the full repaint of the experiment page (results
// table scrolled to its newest row), the graph page (trials table), the report page, and
// printing the report to a PDF file, with the ratio of 10,000 to 1,000: rows that are not on the
// screen should cost nothing (from 1,000 on the tables are full).
//
//   growth_bench [runs] [rounds]   (default 20 repaints and one print per figure, 5 rounds)
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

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
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    BenchApp bench;
    bench.ResizeView(1920, 1080);
    QImage picture(1920, 1080, QImage::Format_RGB32);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));

    constexpr const char* kNames[] = {"experiment page repaint", "graph page repaint",
                                      "report page repaint", "report printed to PDF"};
    // times[figure][count]: the median of each round's runs, over all rounds. The counts take
    // turns round after round, so that a slower or faster spell of the machine falls on all.
    std::vector<double> times[4][3];
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < 3; ++k) {
            FillDocument(bench.Doc(), kCounts[k], kCounts[k]);
            const auto repaint = [&](int mode, bool toEnd) {
                bench.View().SwitchToMode(mode);
                Settle();
                // After a new result the table shows its newest row, as the experiment leaves it.
                bench.Doc().experiment.scrollToEnd = toEnd;
                bench.View().RenderPage(picture);
                bench.Doc().experiment.scrollToEnd = false;
                return Summarise(SideBySide(runs, [&] { bench.View().RenderPage(picture); })[0])
                    .median;
            };
            times[0][k].push_back(repaint(kModeRestingExpt, true));
            times[1][k].push_back(repaint(kModeRestingGraph, true));
            times[2][k].push_back(repaint(kModeRestingReport, false));
            times[3][k].push_back(
                Summarise(SideBySide(1,
                                     [&] {
                                         QPrinter printer(QPrinter::HighResolution);
                                         printer.setOutputFormat(QPrinter::PdfFormat);
                                         printer.setOutputFileName(pdf);
                                         bench.View().PrintPage(printer);
                                     })[0])
                    .median);
            if (QFileInfo(pdf).size() == 0) {
                std::fprintf(stderr, "the report was not printed\n");
                return 1;
            }
        }
    }
    std::printf(
        "results of each experiment and trials on each graph: 10, 1,000 and 10,000; 1920 x "
        "1080; %d rounds of %d repaints (one print); median (interquartile range) of the "
        "rounds, ms\n",
        rounds, runs);
    std::printf("%-26s %-22s %-22s %-22s %s\n", "", "10", "1,000", "10,000",
                "10,000 / 1,000 (tables full from 1,000 on)");
    double print10000 = 0;
    for (int f = 0; f < 4; ++f) {
        Stats at[3];
        for (int k = 0; k < 3; ++k) at[k] = Summarise(times[f][k]);
        std::printf("%-26s %-22s %-22s %-22s x %.2f\n", kNames[f],
                    Spread(at[0], f == 3 ? 0 : 2).c_str(), Spread(at[1], f == 3 ? 0 : 2).c_str(),
                    Spread(at[2], f == 3 ? 0 : 2).c_str(), at[2].median / at[1].median);
        if (f == 3) print10000 = at[2].median;
    }
    std::printf(
        "\ngoals: repaints that do not grow with rows off the screen; the 10,000-result "
        "report printed in under 0.5 s: %s (%.0f ms)\n",
        print10000 < 500 ? "met" : "NOT met", print10000);
    return 0;
}
