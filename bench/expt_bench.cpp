// Experiment pages on the program's real view, at 1920 x 1080 and 3840 x 2160: one tick that
// moves the electrode, with the strip's paint on the view and its flush, beside a full repaint
// of the page. The ticks and the full repaints alternate, so that both see the same machine
// load. A tick has 50 ms.
//
//   expt_bench [runs]   (default 300 ticks per figure)
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "bench_app.h"
#include "bench_stats.h"
#include "session.h"

namespace {

using namespace zorvel;
using namespace zorvel::bench;

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toLocal8Bit());
    QApplication qt(argc, argv);
    const int runs = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    BenchApp bench;
    FillDocument(bench.Doc(), 12, 0);
    std::printf("a tick that moves the electrode, median (interquartile range) of %d, ms\n", runs);
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        bench.ResizeView(w, h);
        for (const int mode : {kModeRestingExpt, kModeActionExpt}) {
            ExperimentPage& page = StartExperimentPage(bench.App(), mode, {5, 10, 20});
            ExperimentSimulation& sim = *page.Simulation();
            // Sideways above the cells, back and forth: every tick moves the electrode.
            sim.Electrode().vertical = 0.45f;
            bool right = true;
            const auto tick = [&] {
                if (sim.Electrode().motion == ElectrodeMotion::None) {
                    right ? page.OnRight() : page.OnLeft();
                    right = !right;
                }
                const int before = bench.Paints();
                page.OnTimer(PageView::kTimerId);
                // The strip's update reaches the window as the event loop's next paint.
                while (bench.Paints() == before) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents);
                }
            };
            for (int i = 0; i < 10; ++i) tick();
            const auto times = SideBySide(runs, tick, [&] { bench.Repaint(); });
            const Stats t = Summarise(times[0]);
            const Stats full = Summarise(times[1]);
            std::printf(
                "  %-7s %4d x %4d: tick %s, full repaint %s, tick / full %.3f, %.1f %% of "
                "the tick's 50 ms\n",
                mode == kModeRestingExpt ? "resting" : "action", w, h, Spread(t, 3).c_str(),
                Spread(full, 2).c_str(), t.median / full.median, t.median / 50.0 * 100.0);
        }
    }
    return 0;
}
