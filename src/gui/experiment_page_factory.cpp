#include "gui/experiment_page_factory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QWidget>

#include "gui/main_frame.h"
#include "gui/page_factory.h"
#include "gui/zorvel_app.h"
#include "drawing/cell_pane.h"
#include "gui/experiment_dialogs.h"
#include "drawing/experiment_page.h"

namespace zorvel {

namespace {

class MainFrameSpeed final : public SpeedSource {
public:
    int CurrentSpeed() const override {
        const CMainFrame* frame = CMainFrame::Instance();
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
        while (timer.elapsed() < milliseconds) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        }
    }
};

MessageService* SharedMessages() {
    CZorvelApp* app = CZorvelApp::Instance();
    return app != nullptr ? app->Services().messages : nullptr;
}

}  // namespace

std::unique_ptr<CDisplayPage> CreateExperimentPage(int mode, const PageContext& context) {
    if (mode != 0 && mode != 1) return nullptr;
    ViewHost& view = context.view;
    QWidget* owner = context.dialogParent;
    auto dialogs = std::make_unique<QtStudentDialogs>(owner, SharedMessages());
    QtStudentDialogs* answers = dialogs.get();
    ExperimentServices services;
    services.random = &context.rng;
    services.dialogs = std::move(dialogs);
    services.speed = &kFrameSpeed;
    services.clock = std::make_unique<PaintingFlashClock>();
    const CMainFrame* frame = CMainFrame::Instance();
    services.tone = frame != nullptr ? frame->TonePlayer() : nullptr;
    std::unique_ptr<CExperimentPage> page;
    if (mode == 0) {
        page = std::make_unique<CRestingExperimentPage>(&view, std::move(services));
    } else {
        page = std::make_unique<CActionExperimentPage>(&view, std::move(services));
    }
    CExperimentPage* p = page.get();
    answers->SetPaneRect([p] { return p->CellPane()->ScreenRect(); });
    return page;
}

}  // namespace zorvel
