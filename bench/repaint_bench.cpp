// Full repaint of the main menu page (the whole client area drawn into the view's backing
// image) at 1920 x 1080 and 3840 x 2160.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include "core/message_service.h"
#include "gui/application.h"
#include "gui/main_window.h"
#include "gui/page_view.h"

namespace {

class SilentMessages : public zorvel::MessageService {
public:
    zorvel::MessageAnswer Ask(const std::string&, const std::string&, zorvel::MessageButtons,
                              zorvel::MessageIcon, zorvel::MessageAnswer answer) override {
        return answer;
    }
};

zorvel::PageView& View() {
    static QTemporaryDir dir;
    static SilentMessages messages;
    static zorvel::Application* app = [] {
        qputenv("TEMP", dir.path().toLocal8Bit());
        zorvel::AppServices s;
        s.messages = &messages;
        s.documentIo = zorvel::StandardDocumentIo();
        auto* a = new zorvel::Application(std::move(s));
        a->InitInstance({});
        return a;
    }();
    return *app->Frame()->View();
}

void BM_MainMenuRepaint(benchmark::State& state) {
    zorvel::PageView& view = View();
    QImage image(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                 QImage::Format_RGB32);
    for (auto _ : state) {
        view.RenderPage(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel("main menu page");
}
BENCHMARK(BM_MainMenuRepaint)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
