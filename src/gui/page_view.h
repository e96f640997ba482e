#pragma once

#include <QBasicTimer>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <array>
#include <memory>

#include "drawing/command_ids.h"
#include "drawing/view_host.h"

class QPrinter;

namespace zorvel {

class DisplayPage;
class AccessibleViewState;
class Application;
class Document;

// The one view: owns the ten pages, keeps one current, switches them on commands, runs
// timer 1 every 50 ms, routes commands, keys, ticks, painting and printing to the current
// page. Pages draw straight onto the window in paint events.
class PageView : public QWidget, public ViewHost {
    Q_OBJECT
public:
    static constexpr int kTimerId = 1;
    static constexpr int kTimerPeriodMs = 50;

    PageView(Application& app, QWidget* parent);
    ~PageView() override;

    // The first call builds the pages and shows the main menu and starts the timer; the first
    // paint follows, then the About box and the generator's second seeding (StartedUp()).
    // Later calls repaint.
    void InitialUpdate();
    // The first initial update has run to its end: painted, welcomed and reseeded.
    bool StartedUp() const { return m_initialised && !m_welcomePending && !m_welcoming; }
    // The document changed (preferences, load): repaint, the page stays.
    void OnUpdate();
    // File-New emptied the document: every page starts afresh, then the view repaints.
    void OnDocumentReset();
    // A file was opened: tables and reports start at their top, then the view repaints.
    void OnDocumentOpened();
    // Stops the timer and deletes the pages (window destruction).
    void Shutdown();

    void OnCommand(int id);
    void SwitchToMode(int mode);
    void OnSoundModeChanged();
    void OnVScroll(ScrollCode code, int position, PageScrollBar* bar);

    int Mode() const { return m_mode; }
    DisplayPage* Page(int mode) const;
    DisplayPage* CurrentPage() const { return m_currentPage; }
    // Puts another page in a mode's place (after the first initial update).
    void ReplacePage(int mode, std::unique_ptr<DisplayPage> page);
    bool TimerRunning() const { return m_timer.isActive(); }
    int Ticks() const { return m_ticks; }

    // Draws the current page on the printer: one page unless the page emits more.
    void PrintPage(QPrinter& printer);
    // Draws the current page on an image of the given size (benchmarks, screenshots).
    void RenderPage(QImage& image);
    // Drawings outside a paint that drew beyond the area they named (none, unless a page
    // names too small an area).
    int DrawingsBeyondTheirArea() const { return m_drawingsBeyondTheirArea; }
    // The page's parts for screen readers (accessible_view.h).
    AccessibleViewState* Accessibility() const { return m_accessible; }

    // ViewHost
    Document* GetDocument() const override;
    Rect ClientRect() const override;
    int PrintWidth() const override { return m_printWidth; }
    int PrintHeight() const override { return m_printHeight; }
    void Invalidate() override;
    void InvalidateRect(const Rect& rect) override;
    void DrawOutsidePaint(const Rect& area, const std::function<void(Surface&)>& draw) override;
    Notifier& Messages() override;
    GraphScalingAsker* ScalingAsker() override;
    std::unique_ptr<PageButton> CreateButton(const std::string& caption, int commandId,
                                             ButtonFontKind font) override;
    std::unique_ptr<PageScrollBar> CreateScrollBar(int commandId) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The electrode keys while an experiment is under way; true when consumed.
    bool HandleElectrodeKey(int key);
    void RouteCommand(int id);
    void RefreshFrameCommands();
    void FocusFrame();
    // Runs a drawing outside a paint on a one-pixel picture, for what it keeps up to date.
    void DrawOnScratch(const std::function<void(Surface&)>& draw);
    // The welcome box after the first frame, then the second seeding.
    void Welcome();

    Application& m_app;
    std::array<std::unique_ptr<DisplayPage>, kPageCount> m_pages;
    DisplayPage* m_currentPage = nullptr;
    int m_mode = kModeMainMenu;
    bool m_initialised = false;
    bool m_welcomePending = false;
    bool m_welcoming = false;
    QBasicTimer m_timer;
    int m_ticks = 0;
    // What waits for a repaint of its own (Invalidate, InvalidateRect), not yet painted.
    QRegion m_stale;
    // The drawing outside a paint under way, and the part of the view it may touch.
    const std::function<void(Surface&)>* m_outsideDraw = nullptr;
    QRect m_outsideArea;
    bool m_outsideDrawn = false;
    bool m_painting = false;  // inside paintEvent
    int m_drawingsBeyondTheirArea = 0;
    int m_printWidth = 0;
    int m_printHeight = 0;
    // Wheel movement not yet worth a whole step (high-resolution wheels and touchpads).
    int m_wheelRemainder = 0;
    AccessibleViewState* m_accessible = nullptr;  // a child object of the view
};

}  // namespace zorvel
