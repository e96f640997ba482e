/*
 * Builds the page for view mode 0 or 1 by filling one ExperimentServices bundle with dialogs,
 * random generator, speed source, flash clock and tone player, then moving it into the page. The
 * dialogs are made before the page they belong to, so they get the cell pane's rectangle last,
 * through a callback that asks the finished page.
 */
#include "gui/experiment_page_factory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QWidget>

#include "drawing/cell_pane.h"
#include "drawing/experiment_page.h"
#include "gui/application.h"
#include "gui/experiment_dialogs.h"
#include "gui/main_window.h"
#include "gui/page_factory.h"

namespace zorvel {

namespace {

class MainFrameSpeed final : public SpeedSource {
public:
    // The frame is looked up at each call, so a new speed counts from the next call on.
    int CurrentSpeed() const override {
        const MainWindow* frame = MainWindow::Instance();
        return frame != nullptr ? frame->CurrentSpeed() : 5;
    }
};
const MainFrameSpeed kFrameSpeed;

// Holds the flash for at least the given time on a monotonic clock while the highlighted
// electrode reaches the screen; clicks and keys wait until it is over.
class PaintingFlashClock final : public FlashClock {
public:
    void WaitMilliseconds(int milliseconds) override {
        QElapsedTimer timer;
        timer.start();
        // A pass handles events for about 10 ms at most before the clock is read again, so the
        // wait can overrun slightly; 0 or less returns at once.
        while (timer.elapsed() < milliseconds) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        }
    }
};

MessageService* SharedMessages() {
    Application* app = Application::Instance();
    return app != nullptr ? app->Services().messages : nullptr;
}

}  // namespace

std::unique_ptr<DisplayPage> CreateExperimentPage(int mode, const PageContext& context) {
    if (mode != 0 && mode != 1) return nullptr;
    ViewHost& view = context.view;
    QWidget* owner = context.dialogParent;
    auto dialogs = std::make_unique<QtStudentDialogs>(owner, SharedMessages());
    // The unique_ptr is moved into the services below; this pointer still reaches the object for
    // SetPaneRect.
    QtStudentDialogs* answers = dialogs.get();
    ExperimentServices services;
    services.random = &context.rng;
    services.dialogs = std::move(dialogs);
    services.speed = &kFrameSpeed;
    services.clock = std::make_unique<PaintingFlashClock>();
    const MainWindow* frame = MainWindow::Instance();
    services.tone = frame != nullptr ? frame->GetTonePlayer() : nullptr;
    std::unique_ptr<ExperimentPage> page;
    if (mode == 0) {
        page = std::make_unique<RestingExperimentPage>(&view, std::move(services));
    } else {
        page = std::make_unique<ActionExperimentPage>(&view, std::move(services));
    }
    ExperimentPage* p = page.get();
    // The rectangle is read at each call, so a moved pane is still found. The callback holds the
    // bare page pointer and must not run after the page is gone.
    answers->SetPaneRect([p] { return p->GetCellPane()->ScreenRect(); });
    return page;
}

}  // namespace zorvel
