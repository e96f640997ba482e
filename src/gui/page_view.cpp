#include "gui/page_view.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QTimerEvent>
#include <QWheelEvent>
#include <cstdlib>

#include "core/document.h"
#include "core/message_service.h"
#include "drawing/display_page.h"
#include "gui/accessible_keyboard.h"
#include "gui/accessible_view.h"
#include "gui/application.h"
#include "gui/graph_scaling_dialog.h"
#include "gui/main_window.h"
#include "gui/page_factory.h"
#include "gui/painter_surface.h"
#include "gui/qt_page_controls.h"

namespace zorvel {

namespace {

std::uint32_t ClockSeed() {
    return static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch());
}

}  // namespace

PageView::PageView(Application& app, QWidget* parent) : QWidget(parent), m_app(app) {
    setObjectName(QStringLiteral("view"));
    setFocusPolicy(Qt::StrongFocus);
    // The page covers every pixel: no background erase is needed.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    InstallAccessibility();
    m_accessible = new AccessibleViewState(*this);
}

PageView::~PageView() {
    Shutdown();
}

DisplayPage* PageView::Page(int mode) const {
    return mode >= 0 && mode < kPageCount ? m_pages[static_cast<std::size_t>(mode)].get() : nullptr;
}

void PageView::InitialUpdate() {
    if (m_initialised) {
        Invalidate();
        return;
    }
    m_initialised = true;
    m_app.Random().Seed(ClockSeed());
    m_app.Step("generator seeded");
    const PageContext context{*this, m_app.Random(), this};
    for (int m = 0; m < kPageCount; ++m) {
        m_pages[static_cast<std::size_t>(m)] = CreatePage(m, context);
    }
    m_app.Step("pages built");
    m_mode = kModeMainMenu;
    m_currentPage = Page(m_mode);
    m_currentPage->Show(true);
    m_accessible->PageChanged();
    m_app.Step("main menu shown");
    m_timer.start(kTimerPeriodMs, this);
    m_app.Step("timer started");
    // The main menu is drawn when the window is first exposed, at the size the window really
    // gets; the welcome box follows that first frame (paintEvent). Building the box first would
    // keep the student waiting for the main window.
    m_welcomePending = true;
    Invalidate();
}

void PageView::Welcome() {
    if (MainWindow* frame = MainWindow::Instance()) {
        frame->FocusView();
        frame->ShowAboutBox();
    }
    m_app.Step("about box closed");
    m_app.Random().Seed(ClockSeed());
    m_app.Step("generator seeded");
    m_welcoming = false;
}

void PageView::OnUpdate() {
    Invalidate();
}

void PageView::OnDocumentReset() {
    for (auto& page : m_pages) {
        if (page) {
            page->OnDocumentReset();
            page->OnDocumentReplaced();
        }
    }
    Invalidate();
}

void PageView::OnDocumentOpened() {
    for (auto& page : m_pages) {
        if (page) {
            page->OnDocumentReplaced();
        }
    }
    Invalidate();
}

void PageView::Shutdown() {
    m_timer.stop();
    m_currentPage = nullptr;
    for (auto& page : m_pages) {
        page.reset();
    }
}

void PageView::ReplacePage(int mode, std::unique_ptr<DisplayPage> page) {
    if (Page(mode) == nullptr || page == nullptr) {
        return;
    }
    const bool current = m_currentPage == Page(mode);
    if (current) {
        m_currentPage->Show(false);
    }
    m_pages[static_cast<std::size_t>(mode)] = std::move(page);
    if (current) {
        m_currentPage = Page(mode);
        m_currentPage->Show(true);
        m_accessible->PageChanged();
        Invalidate();
    }
}

void PageView::SwitchToMode(int mode) {
    if (m_currentPage == nullptr || Page(mode) == nullptr) {
        return;
    }
    m_currentPage->Show(false);
    m_currentPage = Page(mode);
    m_mode = mode;
    m_currentPage->Show(true);
    m_accessible->PageChanged();
    Invalidate();
}

void PageView::OnCommand(int id) {
    if (m_currentPage == nullptr) {
        return;
    }
    RouteCommand(id);
    RefreshFrameCommands();
    m_accessible->Poll();
    m_app.WorkMayHaveChanged();  // a trial, a point edit or a clear is kept for recovery
}

void PageView::RefreshFrameCommands() {
    // A page starts or ends an experiment from its buttons and inside timer ticks; the toolbar
    // and the shortcuts of the file commands follow at once, not only when a menu opens.
    if (MainWindow* frame = MainWindow::Instance(); frame != nullptr && frame->View() == this) {
        frame->UpdateCommandStates();
    }
}

void PageView::RouteCommand(int id) {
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
            GetDocument()->experiment.showEqLines = false;
            SwitchToMode(kModeMainMenu);
            return;
        case cmd::kShowReport:
            // 0..3 go to their reports; elsewhere the page's buttons are hidden and re-shown.
            SwitchToMode(m_mode >= kModeRestingExpt && m_mode <= kModeActionGraph ? m_mode + 6
                                                                                  : m_mode);
            return;
        case cmd::kReturnFromReport:
            SwitchToMode(m_mode >= kModeRestingReport && m_mode <= kModeActionFitReport ? m_mode - 6
                                                                                        : m_mode);
            return;
        case cmd::kIntroduction:
            if (m_app.Services().introduction) {
                m_app.Services().introduction(window());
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
            ForwardPageCommand(*m_currentPage, id);
            FocusFrame();
            return;
        default:
            ForwardPageCommand(*m_currentPage, id);
            return;
    }
}

void PageView::OnSoundModeChanged() {
    if (m_currentPage != nullptr) {
        m_currentPage->OnSoundModeChanged();
    }
}

void PageView::OnVScroll(ScrollCode code, int position, PageScrollBar* bar) {
    if (m_currentPage != nullptr) {
        m_currentPage->OnVScroll(code, position, bar);
    }
}

void PageView::FocusFrame() {
    setFocus(Qt::OtherFocusReason);
}

bool PageView::HandleElectrodeKey(int key) {
    if (m_currentPage == nullptr || GetDocument()->experiment.active == 0) {
        return false;
    }
    switch (key) {
        case Qt::Key_End:
            m_currentPage->OnStop();
            break;
        case Qt::Key_Left:
            m_currentPage->OnLeft();
            break;
        case Qt::Key_Up:
            m_currentPage->OnUp();
            break;
        case Qt::Key_Right:
            m_currentPage->OnRight();
            break;
        case Qt::Key_Down:
            m_currentPage->OnDown();
            break;
        default:
            return false;
    }
    RefreshFrameCommands();
    FocusFrame();
    return true;
}

void PageView::keyPressEvent(QKeyEvent* event) {
    if (HandleElectrodeKey(event->key())) {
        event->accept();
        return;
    }
    PageScrollBar* bar = m_currentPage != nullptr ? m_currentPage->ScrollBar() : nullptr;
    const auto code =
        ScrollCodeForKey(event->key(), (event->modifiers() & Qt::ControlModifier) != 0);
    if (code && bar != nullptr && bar->IsVisible()) {
        OnVScroll(*code, bar->Position(), bar);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PageView::wheelEvent(QWheelEvent* event) {
    // The wheel anywhere on a page scrolls the page's one scroll bar (a report, the results
    // or trials table) as its arrows do: whole lines, as many per step as the desktop sets.
    PageScrollBar* bar = m_currentPage != nullptr ? m_currentPage->ScrollBar() : nullptr;
    if (bar == nullptr || !bar->IsVisible()) {
        m_wheelRemainder = 0;
        QWidget::wheelEvent(event);
        return;
    }
    m_wheelRemainder += event->angleDelta().y();
    const int steps = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRemainder -= steps * QWheelEvent::DefaultDeltasPerStep;
    const int lines = std::abs(steps) * QApplication::wheelScrollLines();
    // Turning the wheel away from the user scrolls up.
    const ScrollCode code = steps > 0 ? ScrollCode::LineUp : ScrollCode::LineDown;
    for (int i = 0; i < lines; ++i) {
        OnVScroll(code, bar->Position(), bar);
    }
    event->accept();
}

bool PageView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (HandleElectrodeKey(key->key())) {
        return true;
    }
    // Enter presses the page button that has the keyboard focus, as Space does (page buttons
    // are no dialog's default buttons, so the button itself ignores Enter).
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button != nullptr && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!key->isAutoRepeat() && button->isEnabled()) {
            button->click();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PageView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_timer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    ++m_ticks;
    if (m_currentPage != nullptr) {
        m_currentPage->OnTimer(kTimerId);
        RefreshFrameCommands();
        m_accessible->Poll();
    }
}

// --- Drawing ---------------------------------------------------------------------------------

Document* PageView::GetDocument() const {
    return m_app.GetDocument();
}

Rect PageView::ClientRect() const {
    return Rect{0, 0, width(), height()};
}

void PageView::Invalidate() {
    m_stale = rect();
    update();
}

void PageView::InvalidateRect(const Rect& rect) {
    const QRect r(rect.left, rect.top, rect.Width(), rect.Height());
    m_stale += r;
    update(r);
}

void PageView::RenderPage(QImage& image) {
    // Every page paints its whole client area, background first; white shows only without one.
    if (m_currentPage == nullptr) {
        image.fill(Qt::white);
        return;
    }
    ImageSurface surface(image, logicalDpiX(), logicalDpiY());
    m_currentPage->Draw(surface);
}

void PageView::paintEvent(QPaintEvent* event) {
    const QScopedValueRollback<bool> painting(m_painting, true);
    // Pages draw straight into the window's backing store, which keeps the picture between
    // paints: a paint for a drawing outside a paint (DrawOutsidePaint) draws just that
    // drawing over what is there, unless a part of it waits for a repaint of its own.
    const bool drawingOnly = m_outsideDraw != nullptr &&
                             QRegion(m_outsideArea).contains(event->region().boundingRect()) &&
                             !m_stale.intersects(event->region());
    if (!drawingOnly) {
        if (m_currentPage != nullptr) {
            WidgetSurface surface(*this, logicalDpiX(), logicalDpiY());
            m_currentPage->Draw(surface);
        } else {
            QPainter(this).fillRect(event->rect(), Qt::white);
        }
        m_stale -= event->region();
    }
    if (m_outsideDraw != nullptr) {
        WidgetSurface surface(*this, logicalDpiX(), logicalDpiY());
        (*m_outsideDraw)(surface);
        m_outsideDrawn = true;
        // Ink outside the named area would be lost at once (the paint is clipped to it).
        const Rect drawn = surface.DrawnBounds();
        if (!drawn.IsEmpty() &&
            !m_outsideArea.contains(QRect(drawn.left, drawn.top, drawn.Width(), drawn.Height()))) {
            ++m_drawingsBeyondTheirArea;
        }
    }
    if (m_welcomePending) {
        // Once this first frame has been flushed to the screen (the zero timer runs after the
        // repaint manager's pass), the welcome box comes over the painted main menu.
        m_welcomePending = false;
        m_welcoming = true;
        m_app.Step("painted");
        QTimer::singleShot(0, this, &PageView::Welcome);
    }
}

void PageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Invalidate();
}

void PageView::DrawOutsidePaint(const Rect& area, const std::function<void(Surface&)>& draw) {
    // The drawing goes through a paint of its area, now (the electrode strip changes 20 times
    // a second); a pixel more all round, for the pens. A page that does not paint (the window
    // hidden or minimised) still gets its drawing run once, on a scratch picture: the drawing
    // also keeps the page's own pictures and positions up to date. Asked for while the view
    // paints, the drawing runs there too: the paint under way shows the page as it is.
    if (m_painting || m_outsideDraw != nullptr) {
        DrawOnScratch(draw);
        return;
    }
    m_outsideArea =
        QRect(area.left - 1, area.top - 1, area.Width() + 2, area.Height() + 2) & rect();
    m_outsideDraw = &draw;
    m_outsideDrawn = false;
    if (!m_outsideArea.isEmpty()) repaint(m_outsideArea);
    m_outsideDraw = nullptr;
    if (!m_outsideDrawn) DrawOnScratch(draw);
}

void PageView::DrawOnScratch(const std::function<void(Surface&)>& draw) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    ImageSurface surface(scratch, logicalDpiX(), logicalDpiY());
    draw(surface);
}

void PageView::PrintPage(QPrinter& printer) {
    if (m_currentPage == nullptr) {
        return;
    }
    PrinterSurface surface(printer);
    if (!surface.IsActive()) {
        return;
    }
    const Rect area = surface.PrintableArea();
    m_printWidth = area.Width();
    m_printHeight = area.Height();
    m_currentPage->Draw(surface);
}

Notifier& PageView::Messages() {
    return m_app.Messages();
}

GraphScalingAsker* PageView::ScalingAsker() {
    static QtGraphScalingAsker asker;
    return &asker;
}

std::unique_ptr<PageButton> PageView::CreateButton(const std::string& caption, int commandId,
                                                   ButtonFontKind font) {
    QFont qfont;
    if (const MainWindow* frame = MainWindow::Instance()) {
        qfont = font == ButtonFontKind::DialogBar ? frame->DialogBarFont()
                : font == ButtonFontKind::Large   ? frame->LargeFont()
                                                  : frame->ButtonFont();
    }
    auto button = std::make_unique<QtPageButton>(this, caption, commandId, qfont,
                                                 [this](int id) { OnCommand(id); });
    // Keys pressed while a button has the focus still steer the electrode.
    button->Widget()->installEventFilter(this);
    return button;
}

std::unique_ptr<PageScrollBar> PageView::CreateScrollBar(int commandId) {
    return std::make_unique<QtPageScrollBar>(
        this, commandId, [this](ScrollCode code, int position, PageScrollBar* bar) {
            OnVScroll(code, position, bar);
        });
}

}  // namespace zorvel
