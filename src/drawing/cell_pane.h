#pragma once

// The picture of an experiment: a black bath, the yellow floor, the five cells, the reference
// electrode on the right and the internal electrode from the top, with labels and the cells'
// values. On the screen it is composed in two off-screen images (the background without the
// internal electrode, and a work image with it) so that every step repaints only a narrow
// strip around the electrode; a printer gets the picture drawn straight onto it.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/cell.h"
#include "drawing/display_pane.h"
#include "drawing/geometry.h"

namespace zorvel {

class ExperimentSimulation;
class OffscreenImage;

inline constexpr char kOffscreenFailureText[] = "Failed to get Memory for Off-Screen Bitmap!";
inline constexpr char kOffscreenFailureCaption[] = "Cell Pane Error";

class CellPane : public DisplayPane {
public:
    explicit CellPane(ViewHost* m_view);
    ~CellPane() override;

    // The experiment whose cells and electrode are drawn (owned by the page).
    void Attach(ExperimentSimulation* simulation) { m_sim = simulation; }

    // Printer: the printer drawing; screen: stores m_screenRect and composes the images.
    void DrawIn(Surface& surface, const Rect& r) override;
    void Reset() override;
    void OnTimer(int timerId) override;
    void OnUp() override;
    void OnDown() override;
    void OnLeft() override;
    void OnRight() override;
    void OnStop() override;
    void OnSoundModeChanged() override;

    // Repaints, on a surface of the m_view, the strip around the internal electrode from the
    // images, widened to the strip of the previous drawing so that a step longer than the
    // strip's reach below the tip leaves nothing of the old tip behind. Nothing without images.
    void RedrawElectrodeStrip(Surface& screen);
    // One cell on the screen and into both images, so later strips keep its new look.
    void DrawCellEverywhere(Surface& screen, int index);
    // The internal electrode on the screen (highlighted for the stimulus flash).
    void DrawElectrodeOnScreen(Surface& screen, bool highlight);

    // Where on the view each of the three drawings above may draw (view coordinates, within
    // the pane): the part the view puts on the screen again after it.
    Rect ElectrodeStripArea() const { return OnView(StripToRedraw()); }
    Rect CellArea(int index) const;
    Rect ElectrodeArea() const;

    bool HasImages() const { return m_background != nullptr && m_work != nullptr; }
    // Gives the images back while the pane is not on the screen; its next screen drawing
    // makes them again.
    void ReleaseImages();
    // Whether a screen drawing into `r` paints every pixel of it (left and top inclusive, right
    // and bottom exclusive) for sure: its images exist at that size already.
    bool CoversOnScreen(const Rect& r) const {
        return HasImages() && m_imageSize == Size{r.right - r.left + 6, r.bottom - r.top + 6};
    }
    Size ImageSize() const { return m_imageSize; }
    OffscreenImage* BackgroundImage() const { return m_background.get(); }
    OffscreenImage* WorkImage() const { return m_work.get(); }
    const Rect& BathFloor() const { return m_floor; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

protected:
    // The labels on the background; the action pane adds the "Vap" column.
    virtual bool ShowsActionColumn() const { return false; }

private:
    void ScreenDrawing(Surface& screen, const Rect& r);
    // The strip the next electrode-strip repaint covers, pane coordinates.
    Rect StripToRedraw() const;
    // A part of the pane's screen drawing (pane coordinates) on the view, a pixel wider all
    // round for the pens, within the pane.
    Rect OnView(const Rect& inPane) const;
    void PrinterDrawing(Surface& printer, const Rect& r);
    // Bath, floor, cells, reference electrode and labels, with (0, 0) the pane's corner.
    void DrawBackground(Surface& s, bool printing);
    void DrawCell(Surface& s, const Cell& cell, const Rect& box) const;
    void DrawElectrode(Surface& s, Size pane, Point tip, bool highlight, bool broken) const;
    // On the screen (and its images) the tip the cells are tested against; on a printer the
    // tip for the printed pane of `pane` pixels.
    void DrawInternalElectrode(Surface& s, Size pane, bool highlight, bool printing);
    void DrawLabels(Surface& s);
    bool MakeImages(Surface& screen, Size size);
    // The electrode drawn on the work image at the screen's tip; what it covered joins the
    // part of the work image that differs from the background.
    void DrawElectrodeOnWork(bool highlight);
    // Runs `draw` with the m_view surface's origin at the pane's top-left corner.
    template <class F>
    void AtPaneOrigin(Surface& screen, F draw);

    ExperimentSimulation* m_sim = nullptr;
    Rect m_floor{};
    std::unique_ptr<OffscreenImage> m_background;
    std::unique_ptr<OffscreenImage> m_work;
    Size m_imageSize{};
    // W x H of the last screen drawing. A printer drawing changes m_width and m_height, but the
    // strip and single-cell repaints that follow it belong to the screen's images.
    Size m_screenSize{};
    // The strip around the electrode as last drawn into the work image.
    Rect m_drawnStrip{};

    // Everything the background image shows: it is drawn again only when this changes, so a
    // full repaint of an unchanged pane costs one copy to the screen.
    struct BackgroundKey {
        Size size{};
        int dpiX = 0;
        int dpiY = 0;
        std::array<CellState, kCellsPerGroup> states{};
        std::array<Rect, kCellsPerGroup> boxes{};
        std::vector<Point> labelAt;
        std::vector<std::string> labelText;
        std::vector<bool> labelLeft;
        friend bool operator==(const BackgroundKey&, const BackgroundKey&) = default;
    };
    BackgroundKey CurrentBackgroundKey(const Surface& screen) const;
    BackgroundKey m_backgroundKey{};
    bool m_backgroundValid = false;
    // Where the work image may differ from the background (the electrodes drawn on it since it
    // was last brought back); empty when they are alike.
    Rect m_workDirty{};
};

class RestingCellPane : public CellPane {
public:
    using CellPane::CellPane;
};

class ActionCellPane : public CellPane {
public:
    using CellPane::CellPane;

protected:
    bool ShowsActionColumn() const override { return true; }
};

}  // namespace zorvel
