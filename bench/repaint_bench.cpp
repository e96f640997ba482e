// Full repaints of every page on the program's real view, resized to 1920 x 1080 and to
// 3840 x 2160, beside a plain fill of an image of the same size. The document holds a dozen
// results of each experiment, their points on both graphs and five trials on each.
//
// "view repaint" is what a full repaint costs the user: the page drawn on the window, with the
// page's buttons, and flushed to the screen. "page draw" is the page's own drawing into an image of the same
// size. The runs alternate between the three, so that all see the same machine load.
//
//   repaint_bench [runs] [page]   (default 40 runs per figure; every page, or those whose
//                                  name contains `page`)
#include <QApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_app.h"
#include "bench_stats.h"
#include "drawing/command_ids.h"

namespace {

using namespace zorvel;
using namespace zorvel::bench;

struct PageEntry {
    int mode;
    const char* name;
};
constexpr PageEntry kPages[] = {
    {kModeMainMenu, "main menu"},
    {kModeRestingExpt, "resting experiment"},
    {kModeActionExpt, "action experiment"},
    {kModeRestingGraph, "resting graph"},
    {kModeActionGraph, "action graph"},
    {kModeRestingReport, "resting report"},
    {kModeActionFitReport, "action fit report"},
    {kModeBilayerPage, "bilayer"},
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toLocal8Bit());
    QApplication qt(argc, argv);
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 40;
    const std::string only = argc > 2 ? argv[2] : "";
    BenchApp bench;
    FillDocument(bench.Doc(), 12, 5);
    std::printf("full repaint of every page, median (interquartile range) of %d runs, ms\n", runs);
    std::printf("goals: under 3 ms at 1920 x 1080, within 3 x the plain fill at 3840 x 2160\n");
    int met = 0;
    int figures = 0;
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        bench.ResizeView(w, h);
        QImage fill(w, h, QImage::Format_RGB32);
        QImage page(w, h, QImage::Format_RGB32);
        std::printf("\n%d x %d%27s %-22s %-22s %-22s %s\n", w, h, "", "view repaint", "page draw",
                    "plain fill", "repaint / fill");
        for (const PageEntry& entry : kPages) {
            if (std::string(entry.name).find(only) == std::string::npos) continue;
            bench.View().SwitchToMode(entry.mode);
            Settle();
            for (int i = 0; i < 3; ++i) bench.Repaint();
            const int paintsBefore = bench.Paints();
            const auto times = SideBySide(
                runs, [&] { bench.Repaint(); }, [&] { bench.View().RenderPage(page); },
                [&] { fill.fill(Qt::white); });
            if (bench.Paints() - paintsBefore != runs) {
                std::fprintf(stderr, "the view did not paint on every repaint\n");
                return 1;
            }
            const Stats repaint = Summarise(times[0]);
            const Stats draw = Summarise(times[1]);
            const Stats plain = Summarise(times[2]);
            const double ratio = repaint.median / plain.median;
            const bool ok = w == 1920 ? repaint.median < 3.0 : ratio <= 3.0;
            met += ok ? 1 : 0;
            ++figures;
            std::printf("  %-36s %-22s %-22s %-22s %5.2f  %s\n", entry.name,
                        Spread(repaint).c_str(), Spread(draw).c_str(), Spread(plain).c_str(), ratio,
                        ok ? "met" : "NOT met");
        }
    }
    std::printf("\n%d of %d figures meet their goal\n", met, figures);
    return 0;
}
