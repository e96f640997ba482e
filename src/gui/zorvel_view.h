#pragma once

#include <QBasicTimer>
#include <QImage>
#include <QWidget>
#include <array>
#include <memory>

#include "drawing/command_ids.h"
#include "drawing/view_host.h"

class QPrinter;

namespace zorvel {

class CDisplayPage;
class CZorvelApp;
class CZorvelDoc;

// The one view: owns the ten pages, keeps one current, switches them on commands, runs
// timer 1 every 50 ms, routes commands, keys, ticks, painting and printing to the current
// page. Pages draw into a backing image of the client area that paint events copy out.
class CZorvelView : public QWidget, public ViewHost {
    Q_OBJECT
public:
    static constexpr int kTimerId = 1;
    static constexpr int kTimerPeriodMs = 50;

    CZorvelView(CZorvelApp& app, QWidget* parent);
    ~CZorvelView() override;

    // The first call builds the pages and shows the main menu, starts the timer, paints,
    // shows the About box and reseeds the generator; later calls repaint.
    void InitialUpdate();
    // The document changed (preferences, load): repaint, the page stays.
    void OnUpdate();
    // File-New emptied the document: every page starts afresh, then the view repaints.
    void OnDocumentReset();
    // Stops the timer and deletes the pages (window destruction).
    void Shutdown();

    void OnCommand(int id);
    void SwitchToMode(int mode);
    void OnSoundModeChanged();
    void OnVScroll(ScrollCode code, int position, PageScrollBar* bar);

    int Mode() const { return mode_; }
    CDisplayPage* Page(int mode) const;
    CDisplayPage* CurrentPage() const { return currentPage_; }
    // Puts another page in a mode's place (after the first initial update).
    void ReplacePage(int mode, std::unique_ptr<CDisplayPage> page);
    bool TimerRunning() const { return timer_.isActive(); }
    int Ticks() const { return ticks_; }

    // Draws the current page on the printer: one page unless the page emits more.
    void PrintPage(QPrinter& printer);
    // Draws the current page on an image of the given size (benchmarks, screenshots).
    void RenderPage(QImage& image);
    const QImage& BackingImage() const { return backing_; }

    // ViewHost
    CZorvelDoc* Document() const override;
    Rect ClientRect() const override;
    int PrintWidth() const override { return printWidth_; }
    int PrintHeight() const override { return printHeight_; }
    void Invalidate() override;
    void InvalidateRect(const Rect& rect) override;
    void DrawOutsidePaint(const std::function<void(Surface&)>& draw) override;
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
    void RedrawBacking();

    CZorvelApp& app_;
    std::array<std::unique_ptr<CDisplayPage>, kPageCount> pages_;
    CDisplayPage* currentPage_ = nullptr;
    int mode_ = kModeMainMenu;
    bool initialised_ = false;
    QBasicTimer timer_;
    int ticks_ = 0;
    QImage backing_;
    bool backingStale_ = true;
    int printWidth_ = 0;
    int printHeight_ = 0;
    // Wheel movement not yet worth a whole step (high-resolution wheels and touchpads).
    int wheelRemainder_ = 0;
};

}  // namespace zorvel
