/*
 * Shows one page at a time in a widget and passes commands, keys, timer ticks and scrolling to it.
 * Page buttons and scroll bars are created here and call back into OnCommand and OnVScroll, so a
 * click travels from the button through RouteCommand to a mode switch or to the current page.
 * Drawing goes into backing_; Invalidate marks it stale, and the next paint event redraws it and
 * copies out the exposed part. InitialUpdate must have run before there is a page to work with,
 * and after Shutdown currentPage_ is null again, which the handlers test for.
 */
#include "gui/zorvel_view.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QTimerEvent>
#include <QWheelEvent>
#include <cstdlib>

#include "drawing/display_page.h"
#include "gui/graph_scaling_dialog.h"
#include "gui/main_frame.h"
#include "core/message_service.h"
#include "gui/page_factory.h"
#include "gui/zorvel_app.h"
#include "core/document.h"
#include "gui/painter_surface.h"
#include "gui/qt_page_controls.h"

namespace zorvel {

namespace {

std::uint32_t ClockSeed() {
    return static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch());
}

}  // namespace

CZorvelView::CZorvelView(CZorvelApp& app, QWidget* parent) : QWidget(parent), app_(app) {
    setObjectName(QStringLiteral("view"));
    setFocusPolicy(Qt::StrongFocus);
    // The backing image covers every pixel: no background erase is needed.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

CZorvelView::~CZorvelView() {
    // On a normal exit ExitInstance has already called this; a second run finds the timer stopped
    // and the pages gone, and does no harm. Here it makes sure the pages are deleted while the
    // view is still a complete object.
    Shutdown();
}

CDisplayPage* CZorvelView::Page(int mode) const {
    // Null for a mode outside 0 to kPageCount - 1, and also for a valid mode before the pages are
    // built or after Shutdown, so one test covers both cases for the callers.
    return mode >= 0 && mode < kPageCount ? pages_[static_cast<std::size_t>(mode)].get() : nullptr;
}

void CZorvelView::InitialUpdate() {
    if (initialised_) {
        Invalidate();
        return;
    }
    // Set before the work starts, so that a call arriving while the About box is open only
    // repaints and does not build the pages again.
    initialised_ = true;
    app_.Random().Seed(ClockSeed());
    app_.Step("generator seeded");
    // The pages receive the generator itself, not a number from it, so the second seeding at the
    // end of this method reaches them as well.
    const PageContext context{*this, app_.Random(), this};
    for (int m = 0; m < kPageCount; ++m) {
        pages_[static_cast<std::size_t>(m)] = CreatePage(m, context);
    }
    app_.Step("pages built");
    mode_ = kModeMainMenu;
    currentPage_ = Page(mode_);
    currentPage_->Show(true);
    app_.Step("main menu shown");
    timer_.start(kTimerPeriodMs, this);
    app_.Step("timer started");
    // Draw the main menu now (this also places its buttons): the window may not be exposed
    // yet, and then repaint() alone would leave the welcome box over an empty view.
    RedrawBacking();
    repaint();
    app_.Step("painted");
    if (CMainFrame* frame = CMainFrame::Instance()) {
        frame->FocusView();
        frame->ShowAboutBox();
    }
    app_.Step("about box closed");
    // Seeded again from the clock once ShowAboutBox has returned, so the sequence depends on when
    // that was, to the second.
    app_.Random().Seed(ClockSeed());
    app_.Step("generator seeded");
}

void CZorvelView::OnUpdate() {
    Invalidate();
}

void CZorvelView::OnDocumentReset() {
    for (auto& page : pages_) {
        if (page) {
            page->OnDocumentReset();
        }
    }
    Invalidate();
}

void CZorvelView::Shutdown() {
    timer_.stop();
    // Cleared before the pages are deleted, so that a callback during their destruction finds no
    // current page instead of a dangling pointer.
    currentPage_ = nullptr;
    for (auto& page : pages_) {
        page.reset();
    }
}

void CZorvelView::ReplacePage(int mode, std::unique_ptr<CDisplayPage> page) {
    if (Page(mode) == nullptr || page == nullptr) {
        return;
    }
    // Worked out before the slot is overwritten, because that assignment deletes the old page and
    // leaves currentPage_ pointing at it until it is set again below.
    const bool current = currentPage_ == Page(mode);
    if (current) {
        currentPage_->Show(false);
    }
    pages_[static_cast<std::size_t>(mode)] = std::move(page);
    if (current) {
        currentPage_ = Page(mode);
        currentPage_->Show(true);
        Invalidate();
    }
}

void CZorvelView::SwitchToMode(int mode) {
    if (currentPage_ == nullptr || Page(mode) == nullptr) {
        return;
    }
    // Nothing is skipped when the mode is already current: the page is hidden and shown again,
    // which kShowReport and kReturnFromReport use outside their ranges.
    currentPage_->Show(false);
    currentPage_ = Page(mode);
    mode_ = mode;
    currentPage_->Show(true);
    Invalidate();
}

void CZorvelView::OnCommand(int id) {
    // RouteCommand dereferences currentPage_ for page commands, so it must not be entered without
    // a page.
    if (currentPage_ == nullptr) {
        return;
    }
    RouteCommand(id);
    RefreshFrameCommands();
}

void CZorvelView::RefreshFrameCommands() {
    // A page starts or ends an experiment from its buttons and inside timer ticks; the toolbar
    // and the shortcuts of the file commands follow at once, not only when a menu opens.
    if (CMainFrame* frame = CMainFrame::Instance(); frame != nullptr && frame->View() == this) {
        frame->UpdateCommandStates();
    }
}

void CZorvelView::RouteCommand(int id) {
    switch (id) {
        case cmd::kModeResting:
        case cmd::kMainResting:
            SwitchToMode(kModeRestingExpt);
            return;
        case cmd::kModeAction:
        case cmd::kMainAction:
            SwitchToMode(kModeActionExpt);
            return;
        case cmd::kModeGraphResting:
        case cmd::kMainGraphResting:
            SwitchToMode(kModeRestingGraph);
            return;
        case cmd::kModeGraphAction:
        case cmd::kMainGraphAction:
            SwitchToMode(kModeActionGraph);
            return;
        case cmd::kModeBilayer:
        case cmd::kMainBilayer:
            SwitchToMode(kModeBilayerPage);
            return;
        case cmd::kModeMenu:
        case cmd::kMenu:
            Document()->m_bShowEqLines = 0;
            SwitchToMode(kModeMainMenu);
            return;
        case cmd::kShowReport:
            // 0..3 go to their reports; elsewhere the page's buttons are hidden and re-shown.
            SwitchToMode(mode_ >= kModeRestingExpt && mode_ <= kModeActionGraph ? mode_ + 6
                                                                                : mode_);
            return;
        // Undoes the shift by 6 made by kShowReport: mode 2 went to 8, and 8 comes back to 2.
        case cmd::kReturnFromReport:
            SwitchToMode(mode_ >= kModeRestingReport && mode_ <= kModeActionFitReport ? mode_ - 6
                                                                                      : mode_);
            return;
        case cmd::kIntroduction:
            if (app_.Services().introduction) {
                app_.Services().introduction(window());
            }
            return;
        case cmd::kMainExit:
            // A close request, handled once this command has returned.
            QTimer::singleShot(0, window(), &QWidget::close);
            return;
        case cmd::kRedraw:
            Invalidate();
            return;
        case cmd::kUp:
        case cmd::kDown:
        case cmd::kLeft:
        case cmd::kRight:
        case cmd::kStop:
            ForwardPageCommand(*currentPage_, id);
            // The view takes the focus back from the button just pressed, so that the next key
            // goes straight to keyPressEvent.
            FocusFrame();
            return;
        default:
            ForwardPageCommand(*currentPage_, id);
            return;
    }
}

void CZorvelView::OnSoundModeChanged() {
    if (currentPage_ != nullptr) {
        currentPage_->OnSoundModeChanged();
    }
}

void CZorvelView::OnVScroll(ScrollCode code, int position, PageScrollBar* bar) {
    if (currentPage_ != nullptr) {
        currentPage_->OnVScroll(code, position, bar);
    }
}

void CZorvelView::FocusFrame() {
    setFocus(Qt::OtherFocusReason);
}

bool CZorvelView::HandleElectrodeKey(int key) {
    // Without an active experiment the keys are not consumed, and the arrows keep their usual
    // meaning, such as moving the focus between buttons.
    if (currentPage_ == nullptr || Document()->m_bExptActive == 0) {
        return false;
    }
    switch (key) {
        case Qt::Key_End:
            currentPage_->OnStop();
            break;
        case Qt::Key_Left:
            currentPage_->OnLeft();
            break;
        case Qt::Key_Up:
            currentPage_->OnUp();
            break;
        case Qt::Key_Right:
            currentPage_->OnRight();
            break;
        case Qt::Key_Down:
            currentPage_->OnDown();
            break;
        default:
            return false;
    }
    // The page may have changed the experiment's state, for example through OnStop, so the frame's
    // commands are brought up to date before returning.
    RefreshFrameCommands();
    FocusFrame();
    return true;
}

void CZorvelView::keyPressEvent(QKeyEvent* event) {
    if (HandleElectrodeKey(event->key())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CZorvelView::wheelEvent(QWheelEvent* event) {
    // The wheel anywhere on a page scrolls the page's one scroll bar (a report, the results
    // or trials table) as its arrows do: whole lines, as many per step as the desktop sets.
    PageScrollBar* bar = currentPage_ != nullptr ? currentPage_->ScrollBar() : nullptr;
    if (bar == nullptr || !bar->IsVisible()) {
        // Leftover movement is dropped, so that it cannot add to the first scroll on a page shown
        // later.
        wheelRemainder_ = 0;
        QWidget::wheelEvent(event);
        return;
    }
    wheelRemainder_ += event->angleDelta().y();
    // Division truncates towards zero and the remainder keeps its sign, so both directions add up
    // alike. With 120 units to a step, three events of 50 give 0, 0 and 1 step, and 30 units stay
    // for the next event.
    const int steps = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRemainder_ -= steps * QWheelEvent::DefaultDeltasPerStep;
    const int lines = std::abs(steps) * QApplication::wheelScrollLines();
    // Turning the wheel away from the user scrolls up.
    const ScrollCode code = steps > 0 ? ScrollCode::LineUp : ScrollCode::LineDown;
    // The position is read afresh for each line, because the page may move the bar while handling
    // the one before. With no whole step, lines is 0 and the choice of code above has no effect.
    for (int i = 0; i < lines; ++i) {
        OnVScroll(code, bar->Position(), bar);
    }
    // Accepted even when no whole step was reached, so that a parent widget does not act on the
    // same movement.
    event->accept();
}

bool CZorvelView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // CreateButton installs this filter on each page button. Electrode keys are taken here before
    // the button sees them, so an arrow steers instead of moving the focus during an experiment.
    if (HandleElectrodeKey(key->key())) {
        return true;
    }
    // Enter presses the page button that has the keyboard focus, as Space does (page buttons
    // are no dialog's default buttons, so the button itself ignores Enter).
    auto* button = qobject_cast<QPushButton*>(watched);
    // Enter on the numeric keypad arrives with KeypadModifier set, so that modifier is masked out;
    // with Ctrl, Shift or Alt held the key goes on to the button.
    if (button != nullptr && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A held key clicks once: its repeats are consumed below without another click, as is
        // Enter on a disabled button.
        if (!key->isAutoRepeat() && button->isEnabled()) {
            button->click();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CZorvelView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timer_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    ++ticks_;
    if (currentPage_ != nullptr) {
        currentPage_->OnTimer(kTimerId);
        RefreshFrameCommands();
    }
}

// --- Drawing ---------------------------------------------------------------------------------

CZorvelDoc* CZorvelView::Document() const {
    return app_.Document();
}

Rect CZorvelView::ClientRect() const {
    return Rect{0, 0, width(), height()};
}

void CZorvelView::Invalidate() {
    // update() only schedules a paint event, so several calls in a row end in one redraw of the
    // page.
    backingStale_ = true;
    update();
}

void CZorvelView::InvalidateRect(const Rect& rect) {
    // The backing image has a single stale flag, so the whole page is redrawn even for a small
    // rectangle; the rectangle limits only what is copied to the screen.
    backingStale_ = true;
    update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

void CZorvelView::RedrawBacking() {
    if (backing_.size() != size()) {
        backing_ = QImage(size(), QImage::Format_RGB32);
    }
    backing_.fill(Qt::white);
    if (currentPage_ != nullptr) {
        // The surface keeps a painter open on the image; the end of this block closes it before
        // paintEvent reads the image.
        ImageSurface surface(backing_, logicalDpiX(), logicalDpiY());
        currentPage_->Draw(surface);
    }
    backingStale_ = false;
}

// Leaves backing_ and its flag alone. ClientRect still reports the view's size and not the
// image's, which matters to a page that lays itself out from it.
void CZorvelView::RenderPage(QImage& image) {
    image.fill(Qt::white);
    if (currentPage_ != nullptr) {
        ImageSurface surface(image, logicalDpiX(), logicalDpiY());
        currentPage_->Draw(surface);
    }
}

void CZorvelView::paintEvent(QPaintEvent* event) {
    if (backingStale_ || backing_.size() != size()) {
        RedrawBacking();
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), backing_, event->rect());
}

void CZorvelView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Invalidate();
}

// Adds to the backing image between paint events. The next full redraw starts from white and calls
// only the page's Draw, so whatever is drawn here must also be drawn there or it disappears. A
// stale image is not refreshed first; the flag stays set and the pending paint event redraws
// everything.
void CZorvelView::DrawOutsidePaint(const std::function<void(Surface&)>& draw) {
    if (backing_.size() != size()) {
        RedrawBacking();
    }
    Rect drawn;
    {
        ImageSurface surface(backing_, logicalDpiX(), logicalDpiY());
        draw(surface);
        // Read while the surface still exists; the closing brace then ends its painter before the
        // image is shown.
        drawn = surface.DrawnBounds();
    }
    // What was drawn is in the backing image; show just that part again, without redrawing
    // the page (the electrode strip changes 20 times a second).
    if (!drawn.IsEmpty()) update(QRect(drawn.left, drawn.top, drawn.Width(), drawn.Height()));
}

void CZorvelView::PrintPage(QPrinter& printer) {
    if (currentPage_ == nullptr) {
        return;
    }
    PrinterSurface surface(printer);
    if (!surface.IsActive()) {
        return;
    }
    const Rect area = surface.PrintableArea();
    // Stored before Draw, because pages ask for the paper size through PrintWidth and PrintHeight.
    // The values stay after printing.
    printWidth_ = area.Width();
    printHeight_ = area.Height();
    currentPage_->Draw(surface);
}

Notifier& CZorvelView::Messages() {
    return app_.Messages();
}

GraphScalingAsker* CZorvelView::ScalingAsker() {
    // One object for the whole program; callers get a plain pointer and must not delete it.
    static QtGraphScalingAsker asker;
    return &asker;
}

std::unique_ptr<PageButton> CZorvelView::CreateButton(const std::string& caption, int commandId,
                                                      ButtonFontKind font) {
    QFont qfont;
    // Before a frame exists the button gets Qt's default font.
    if (const CMainFrame* frame = CMainFrame::Instance()) {
        qfont = font == ButtonFontKind::DialogBar ? frame->DialogBarFont()
                : font == ButtonFontKind::Large   ? frame->LargeFont()
                                                  : frame->ButtonFont();
    }
    // The callback holds a bare pointer to the view, so neither a button nor a scroll bar made
    // below may outlive it.
    auto button = std::make_unique<QtPageButton>(this, caption, commandId, qfont,
                                                 [this](int id) { OnCommand(id); });
    // Keys pressed while a button has the focus still steer the electrode.
    button->Widget()->installEventFilter(this);
    return button;
}

std::unique_ptr<PageScrollBar> CZorvelView::CreateScrollBar(int commandId) {
    return std::make_unique<QtPageScrollBar>(
        this, commandId, [this](ScrollCode code, int position, PageScrollBar* bar) {
            OnVScroll(code, position, bar);
        });
}

}  // namespace zorvel
