// Full repaints of the real view, headless: every page paints every pixel of the view (the view
// puts nothing under a page), and the pages that keep what they drew between repaints (the
// cell pane's background, the report's lines) show every change at the next repaint exactly as
// a page made afresh would.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <memory>

#include "core/curve_fit.h"
#include "core/document.h"
#include "core/scripted_dialogs.h"
#include "drawing/command_ids.h"
#include "drawing/display_page.h"
#include "drawing/experiment_page.h"
#include "gui/app_test_support.h"
#include "gui/main_window.h"
#include "gui/page_factory.h"
#include "gui/page_view.h"

namespace zorvel::testing {
namespace {

void AddResults(Document& doc, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = 1 + i;
        doc.resting.results.push_back(
            std::make_unique<RestingResult>(RestingResult{x, -80 + x, 0.5, 5, -90, 50, 155.5 - x}));
        doc.action.results.push_back(
            std::make_unique<ActionResult>(ActionResult{150 - x, 40 - x, 1, 5, -75, 55, -90, x}));
    }
    for (int i = 0; i < 3; ++i) {
        doc.restingGraph.points[static_cast<std::size_t>(i)] =
            RestingPoint{5.0 * (i + 1), -70.0 + 10 * i, 0.5, 0, 0, 0, 0, 0};
        doc.actionGraph.points[static_cast<std::size_t>(i)] =
            ActionPoint{50.0 * (i + 1), 10.0 * i, 0.5, 0, 0, 0, 0, 0, 0};
    }
    doc.restingGraph.pointCount = 3;
    doc.actionGraph.pointCount = 3;
    MakeTrial(doc, FitKind::Resting, 0.02);
    MakeTrial(doc, FitKind::Action, 12);
}

class RepaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = &harness.Start();
        view = app->Frame()->View();
    }
    // The current page drawn over a picture filled with `under`.
    QImage Render(QRgb under) {
        QImage image(view->size(), QImage::Format_RGB32);
        image.fill(under);
        view->RenderPage(image);
        return image;
    }
    // The same page made afresh, in the current page's place, drawn once.
    QImage RenderFresh() {
        const int mode = view->Mode();
        const PageContext context{*view, app->Random(), view};
        view->ReplacePage(mode, CreatePage(mode, context));
        return Render(0xffffffff);
    }

    AppHarness harness;
    Application* app = nullptr;
    PageView* view = nullptr;
};

TEST_F(RepaintTest, EveryPagePaintsEveryPixelOfTheView) {
    AddResults(*app->GetDocument(), 4);
    for (const QSize size : {QSize(1000, 700), QSize(641, 479)}) {
        view->resize(size);
        for (int mode = 0; mode < kPageCount; ++mode) {
            view->SwitchToMode(mode);
            // Twice each, so that a repaint from what a page kept is covered too.
            for (int pass = 0; pass < 2; ++pass) {
                EXPECT_EQ(Render(0xff123456), Render(0xfffedcba))
                    << "mode " << mode << " at " << size.width() << " x " << size.height();
            }
        }
    }
}

TEST_F(RepaintTest, KeptDrawingsShowEveryChangeAtTheNextRepaint) {
    Document& doc = *app->GetDocument();
    view->resize(1000, 700);
    // Each change, made after the page has drawn (and kept) the document as it was.
    const std::vector<std::function<void()>> changes = {
        [&] { AddResults(doc, 1); },
        [&] {
            auto changed = std::make_unique<RestingResult>(*doc.resting.results[1]);
            changed->vm = -12.25;
            doc.resting.results.Replace(1, std::move(changed));
        },
        [&] {
            auto changed = std::make_unique<ActionResult>(*doc.action.results[0]);
            changed->cholo = 33.5;
            doc.action.results.Replace(0, std::move(changed));
        },
        [&] { doc.prefs.computerId = 42; },
        [&] { doc.prefs.allowForSem = doc.prefs.allowForSem != 0 ? 0 : 1; },
        [&] { doc.restingGraph.points[0].vexp = -61.5; },
        [&] { MakeTrial(doc, FitKind::Resting, 0.01); },
        [&] { doc.ClearRestResults(); },
    };
    for (const int mode : {kModeRestingExpt, kModeActionExpt, kModeRestingGraph, kModeRestingReport,
                           kModeActionReport, kModeRestingFitReport}) {
        view->SwitchToMode(mode);
        doc.ClearRestResults();
        doc.ClearActionResults();
        doc.ClearRestTrials();
        doc.ClearActionTrials();
        AddResults(doc, 3);
        for (std::size_t c = 0; c < changes.size(); ++c) {
            Render(0xffffffff);
            changes[c]();
            const QImage kept = Render(0xffffffff);
            EXPECT_EQ(kept, RenderFresh()) << "mode " << mode << ", change " << c;
        }
    }
}

TEST_F(RepaintTest, CellPaneRepaintAfterTheElectrodeMovedMatchesAFreshPane) {
    view->resize(1000, 700);
    // A resting experiment under way (the electrode moves only then), its answers scripted.
    auto dialogs = std::make_unique<ScriptedDialogs>();
    dialogs->values = {5.0};
    dialogs->finishOptions = {kFinishStop};
    ExperimentServices services;
    services.random = &app->Random();
    services.dialogs = std::move(dialogs);
    auto made = std::make_unique<RestingExperimentPage>(view, std::move(services));
    ExperimentPage* page = made.get();
    view->ReplacePage(kModeRestingExpt, std::move(made));
    view->SwitchToMode(kModeRestingExpt);
    Render(0xffffffff);
    page->OnStartExperiment();
    Render(0xffffffff);
    const int startX = page->Simulation()->Electrode().tipX;
    // Electrode steps drawn through the strip, then a full repaint from the kept images.
    page->OnUp();
    for (int i = 0; i < 6; ++i) page->OnTimer(PageView::kTimerId);
    page->OnRight();
    for (int i = 0; i < 12; ++i) page->OnTimer(PageView::kTimerId);
    page->OnStop();
    ASSERT_NE(page->Simulation()->Electrode().tipX, startX);
    const QImage kept = Render(0xffffffff);
    // The same page drawn into new images (a size change of the pane makes them afresh).
    view->resize(1200, 800);
    Render(0xffffffff);
    view->resize(1000, 700);
    EXPECT_EQ(kept, Render(0xffffffff));

    // Moved away again, then put back at its start by stopping the experiment (a new group of
    // intact cells), with no strip between: the repaint shows no trace of where it was.
    page->OnLeft();
    for (int i = 0; i < 20; ++i) page->OnTimer(PageView::kTimerId);
    page->OnStop();
    const int movedX = page->Simulation()->Electrode().tipX;
    page->OnFinishExperiment();
    const QImage reset = Render(0xffffffff);
    ASSERT_NE(page->Simulation()->Electrode().tipX, movedX);
    view->resize(1200, 800);
    Render(0xffffffff);
    view->resize(1000, 700);
    EXPECT_EQ(reset, Render(0xffffffff));
}

TEST(FirstFrame, IsTheMainMenuOnTheWindow) {
    // The first frame is drawn straight onto the window before the welcome box opens: the
    // window must show the main menu's own pixels.
    AppHarness h;
    QImage onWindow;
    QImage picture;
    h.atAbout = [&] {
        PageView* view = h.app->Frame()->View();
        onWindow = ShownOnScreen(*view);
        picture = QImage(view->size(), QImage::Format_RGB32);
        view->RenderPage(picture);
    };
    h.Start();
    ASSERT_EQ(h.aboutShown, 1);
    ASSERT_FALSE(picture.isNull());
    ASSERT_EQ(onWindow.size(), picture.size());
    // The page's buttons are windows of their own over the picture.
    const QList<QWidget*> children = h.app->Frame()->View()->findChildren<QWidget*>();
    int differing = 0;
    int compared = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            bool covered = false;
            for (const QWidget* c : children)
                covered = covered || (c->isVisible() && c->geometry().contains(x, y));
            if (covered) continue;
            ++compared;
            differing += onWindow.pixel(x, y) != picture.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(compared, picture.width() * picture.height() / 2);
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace zorvel::testing
