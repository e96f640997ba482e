// Experiment pages: median time of one tick that moves the electrode (the strip repaint) and
// of one full repaint of each page, at 1920 x 1080 and 3840 x 2160.

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "core/random.h"
#include "core/scripted_dialogs.h"
#include "drawing/experiment_page.h"
#include "drawing/fake_view_host.h"
#include "gui/painter_surface.h"

namespace {

using namespace zorvel;

// A view whose picture is a real image, drawn on with the QPainter surfaces.
class ImageViewHost : public testing::FakeViewHost {
public:
    ImageViewHost(int w, int h) : backing(w, h, QImage::Format_RGB32) { client = {0, 0, w, h}; }
    void DrawOutsidePaint(const std::function<void(Surface&)>& draw) override {
        ImageSurface surface(backing);
        draw(surface);
    }
    QImage backing;
};

double MedianMicroseconds(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
double Time(F f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

void Measure(bool resting, int w, int h) {
    ImageViewHost host(w, h);
    RandomGenerator random(1);
    ExperimentServices services;
    services.random = &random;
    auto dialogs = std::make_unique<testing::ScriptedDialogs>();
    dialogs->values = {resting ? 5.0 : 100.0};
    services.dialogs = std::move(dialogs);
    std::unique_ptr<ExperimentPage> page;
    if (resting)
        page = std::make_unique<RestingExperimentPage>(&host, std::move(services));
    else
        page = std::make_unique<ActionExperimentPage>(&host, std::move(services));

    std::vector<double> full;
    for (int i = 0; i < 30; ++i) {
        full.push_back(Time([&] {
            ImageSurface surface(host.backing);
            page->Draw(surface);
        }));
    }
    page->OnStartExperiment();
    {
        ImageSurface surface(host.backing);
        page->Draw(surface);
    }
    // Sideways above the cells, back and forth: every tick moves the electrode.
    ElectrodeState& e = page->Simulation()->Electrode();
    e.vertical = 0.45f;
    std::vector<double> ticks;
    bool right = true;
    for (int i = 0; i < 600; ++i) {
        if (e.motion == ElectrodeMotion::None) {
            right ? page->OnRight() : page->OnLeft();
            right = !right;
        }
        ticks.push_back(Time([&] { page->OnTimer(1); }));
    }
    const double tick = MedianMicroseconds(ticks);
    const double repaint = MedianMicroseconds(full);
    std::printf("%-7s %4d x %4d: tick %8.1f us, full repaint %9.1f us, tick/repaint %.3f\n",
                resting ? "resting" : "action", w, h, tick, repaint, tick / repaint);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        Measure(true, w, h);
        Measure(false, w, h);
    }
    return 0;
}
