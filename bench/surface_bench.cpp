// The QPainter surface's hot paths at 1920 x 1080: the electrode strip repaint of an experiment
// page (two strip copies and the electrode polygon, on a surface made for the drawing as the
// view makes one outside a paint), a full page of the kinds of drawing the pages do (fills,
// dotted grids, traces, cells, tables and marked text), and the single primitives.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "drawing/fonts.h"
#include "drawing/marked_text.h"
#include "drawing/shared_drawing_objects.h"
#include "gui/painter_surface.h"

namespace {

using namespace zorvel;

// Times drawing on one shared screen-sized image, reached through an ImageSurface. The strip and
// full-page benchmarks make their surface inside the timed loop, so its set-up and tear-down count
// in their figures; the others make it once before the loop and time the drawing calls alone. The
// benchmarks register themselves before main starts, but run only after main has set up Qt and
// filled the image. Pixels carry over from one benchmark to the next, as nothing restores the
// image in between.
constexpr int kScreenW = 1920;
constexpr int kScreenH = 1080;
// The cell pane of an experiment page on a 1920 x 1080 client.
constexpr Rect kPane{38, 120, 1190, 780};

// The image is made on the first call, not at program load. QImage leaves new pixels
// uninitialised, so main fills it before the benchmarks run.
QImage& Screen() {
    static QImage image(kScreenW, kScreenH, QImage::Format_RGB32);
    return image;
}

// Draws the electrode with its tip at (x, y) and its size taken from the pane. For w = 1152, e is
// 57, so the sides lie 28 pixels either side of x and the taper begins 171 pixels above the tip.
// The caller's strip must be wider than this.
void Electrode(Surface& s, int x, int y, int w, int h) {
    const int e = w * 5 / 100;
    const int top = h * 2 / 100;
    const int l = x - e / 2;
    const int r = x + e / 2;
    const int shoulder = y - 3 * e;
    s.SelectPen(penCyan);
    s.SelectBrush(SolidBrush(Rgb(0, 128, 128)));
    s.Polygon({{l, top}, {r, top}, {r, shoulder}, {x, y}, {l, shoulder}, {l, top}});
}

void BM_ElectrodeStrip(benchmark::State& state) {
    const int w = kPane.Width();
    const int h = kPane.Height();
    std::unique_ptr<OffscreenImage> background;
    std::unique_ptr<OffscreenImage> work;
    {
        // This surface only serves to create the two images, which outlive it; the block ends it
        // before the loop makes its own surfaces on the same screen.
        ImageSurface screen(Screen());
        background = screen.CreateCompatibleImage(w + 5, h + 5);
        work = screen.CreateCompatibleImage(w + 5, h + 5);
    }
    Surface& bg = background->GetSurface();
    bg.SelectPen(penBlack);
    bg.SelectBrush(brushBlack);
    bg.Rectangle(0, 0, w, h);
    bg.FillRect({w * 2 / 100, h * 94 / 100, w * 98 / 100, h * 98 / 100}, brushYellow);
    int step = 0;
    // The periods 200 and 97 share no factor, so a tip position comes back only after 19,400
    // steps. The ranges keep the strip inside the pane: tipX runs from 115 to 1032, so the strip
    // spans at most 74 to 1073 of 1152.
    for (auto _ : state) {
        // The electrode sweeps across and down, as the ticks move it.
        const double fx = 0.1 + 0.8 * ((step % 200) / 200.0);
        const double fy = 0.2 + 0.6 * ((step % 97) / 97.0);
        ++step;
        const int tipX = static_cast<int>(w * fx);
        const int tipY = static_cast<int>(h * fy);
        // The strip is wider than the electrode, 82 pixels against 57. A step moves the tip less
        // than 5 pixels across, so between wraps the new strip also covers the electrode's
        // previous place and wipes it from the screen.
        const int e = w * 7 / 100;
        const int left = tipX - e / 2 - 1;
        const int stripW = e + 2;
        const int stripH = tipY + 8;
        ImageSurface view(Screen());  // the view's surface outside a paint
        // The work image still holds the last electrode, so clean background must go in before the
        // new one is drawn. The screen then gets the finished strip in one copy.
        work->GetSurface().BitBlt(left, 0, stripW, stripH, *background, left, 0);
        Electrode(work->GetSurface(), tipX, tipY, w, h);
        view.BitBlt(kPane.left + left, kPane.top, stripW, stripH, *work, left, 0);
        benchmark::DoNotOptimize(Screen().constBits());
    }
    state.SetLabel("strip of a 1152 x 660 cell pane");
}
BENCHMARK(BM_ElectrodeStrip)->Unit(benchmark::kMicrosecond);

// Octal escapes end after three digits, so the letter after \200 stays text; a hex escape would
// swallow the a that follows in one place.
const char* kParagraph =
    "Choose a variety of combinations of the similar open K\201+ and Na\201+ channels. Note "
    "how the membrane p.d. then changes with [K]\200o and [Na]\200o, and how P\200N\200a\200/"
    "\200K sets the peak of the action potential.\n";

// Starts with a white fill of the whole screen, so the result does not depend on what was there
// before. Pens, brushes and fonts stay selected until replaced, which makes the order of the calls
// matter.
void DrawPage(Surface& s) {
    s.FillRect({0, 0, kScreenW, kScreenH}, brushWhite);
    // Cell pane: bath, floor, five cells.
    s.SelectPen(penBlack);
    s.SelectBrush(brushBlack);
    s.Rectangle(kPane);
    s.FillRect({60, 740, 1170, 766}, brushYellow);
    s.SelectBrush(brushRed);
    for (int i = 0; i < 5; ++i) s.Ellipse(300 + 120 * i, 700, 360 + 120 * i, 738);
    // Oscilloscope: frame, dotted grid, an 80-point trace and its reference lines.
    const Rect scope{1240, 120, 1880, 560};
    s.SelectBrush(brushWhite);
    s.Rectangle(scope);
    s.SelectPen(penGrayDot);
    // 640 / 32 and 440 / 22 give 20 lines each way; the right and bottom edges are left to the
    // frame.
    for (int x = scope.left; x < scope.right; x += 32) {
        s.MoveTo(x, scope.top);
        s.LineTo(x, scope.bottom);
    }
    for (int y = scope.top; y < scope.bottom; y += 22) {
        s.MoveTo(scope.left, y);
        s.LineTo(scope.right, y);
    }
    s.SelectPen(penBlue);
    s.MoveTo(scope.left, 400);
    // Each segment starts where the last one ended. The remainder makes a jagged trace: y is 363
    // at i = 1, 252 at i = 4 and 365 at i = 5, and stays within 251 to 400.
    for (int i = 1; i < 80; ++i) s.LineTo(scope.left + i * 8, 400 - (i * 37 % 150));
    s.SelectPen(penRedDot);
    s.MoveTo(scope.left, 300);
    s.LineTo(scope.right, 250);
    // Results table: 20 rows of 6 cells.
    s.SelectFont(ArialFont(9, 96));
    s.SetBackgroundMode(BackgroundMode::Transparent);
    for (int row = 0; row < 20; ++row)
        for (int col = 0; col < 6; ++col)
            s.TextOut(1240 + col * 105, 600 + row * 22, col == 0 ? "[K]o 20.0" : "-84.63");
    // Hints in marked text.
    s.SelectFont(ArialFont(10, 96));
    DrawMarkedText(s, std::string(kParagraph) + kParagraph, Rect{38, 800, 1190, 1060});
}

void BM_FullPage(benchmark::State& state) {
    for (auto _ : state) {
        ImageSurface s(Screen());
        DrawPage(s);
        benchmark::DoNotOptimize(Screen().constBits());
    }
    state.SetLabel("1920 x 1080 experiment-like page");
}
BENCHMARK(BM_FullPage)->Unit(benchmark::kMillisecond);

// The argument picks the pen: 0 solid, 1 dotted. The lengths in the label count pixels along each
// line's longer axis: 1890 across for the first, 990 down for the second.
void BM_DiagonalLines(benchmark::State& state) {
    ImageSurface s(Screen());
    s.SelectPen(state.range(0) == 0 ? penBlack : penBlackDot);
    for (auto _ : state) {
        s.MoveTo(10, 10);
        s.LineTo(1900, 1000);
        s.MoveTo(10, 1000);
        s.LineTo(600, 10);
    }
    state.SetLabel(state.range(0) == 0 ? "two solid lines, 1890 + 990 pixels long"
                                       : "two dotted lines, 1890 + 990 pixels long");
}
BENCHMARK(BM_DiagonalLines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MarkedText(benchmark::State& state) {
    ImageSurface s(Screen());
    s.SelectFont(ArialFont(10, 96));
    s.SetBackgroundMode(BackgroundMode::Transparent);
    const std::string text = std::string(kParagraph) + kParagraph + kParagraph;
    for (auto _ : state) benchmark::DoNotOptimize(DrawMarkedText(s, text, {40, 40, 640, 1000}));
    state.SetLabel("about 600 characters, 600 pixels wide");
}
BENCHMARK(BM_MarkedText)->Unit(benchmark::kMicrosecond);

void BM_TableText(benchmark::State& state) {
    ImageSurface s(Screen());
    s.SelectFont(ArialFont(9, 96));
    s.SetBackgroundMode(BackgroundMode::Opaque);
    // Entries step 100 pixels right and 8 down, so those in the same column are 80 pixels apart.
    // The opaque background makes each pass paint over the last.
    for (auto _ : state)
        for (int i = 0; i < 100; ++i) s.TextOut(100 + (i % 10) * 100, 100 + i * 8, "-84.63 mV");
    state.SetLabel("100 table entries");
}
BENCHMARK(BM_TableText)->Unit(benchmark::kMicrosecond);

void BM_FontSwitch(benchmark::State& state) {
    ImageSurface s(Screen());
    s.SetBackgroundMode(BackgroundMode::Transparent);
    const Font a = ArialFont(10, 96);
    const Font b = ArialFont(14, 96);
    // Each pass ends with b selected, so both selections are real changes of font, in every pass
    // after the first too.
    for (auto _ : state) {
        s.SelectFont(a);
        s.TextOut(100, 100, "mV");
        s.SelectFont(b);
        s.TextOut(100, 200, "mV");
    }
    state.SetLabel("two fonts taken in turn, a label in each");
}
BENCHMARK(BM_FontSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which reads the platform when it is built. A value
    // already in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toLocal8Bit());
    QGuiApplication app(argc, argv);
    Screen().fill(Qt::white);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
