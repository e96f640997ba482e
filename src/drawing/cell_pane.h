#pragma once

// The picture of an experiment: a black bath, the yellow floor, the five cells, the reference
// electrode on the right and the internal electrode from the top, with labels and the cells'
// values. On the screen it is composed in two off-screen images (the background without the
// internal electrode, and a work image with it) so that every step repaints only a narrow
// strip around the electrode; a printer gets the picture drawn straight onto it.

#include <memory>

#include "drawing/display_pane.h"
#include "drawing/geometry.h"
#include "core/cell.h"

namespace zorvel {

class ExperimentSimulation;
class OffscreenImage;

inline constexpr char kOffscreenFailureText[] = "Failed to get Memory for Off-Screen Bitmap!";
inline constexpr char kOffscreenFailureCaption[] = "Cell Pane Error";

class CCellPane : public CDisplayPane {
public:
    explicit CCellPane(ViewHost* view);
    ~CCellPane() override;

    // The experiment whose cells and electrode are drawn (owned by the page).
    void Attach(ExperimentSimulation* simulation) { sim_ = simulation; }

    // Printer: the printer drawing; screen: stores screenRect and composes the images.
    void DrawIn(Surface& surface, const Rect& r) override;
    void Reset() override;
    void OnTimer(int timerId) override;
    void OnUp() override;
    void OnDown() override;
    void OnLeft() override;
    void OnRight() override;
    void OnStop() override;
    void OnSoundModeChanged() override;

    // Repaints, on a surface of the view, the strip around the internal electrode from the
    // images. Nothing without images.
    void RedrawElectrodeStrip(Surface& screen);
    // One cell on the screen and into both images, so later strips keep its new look.
    void DrawCellEverywhere(Surface& screen, int index);
    // The internal electrode on the screen (highlighted for the stimulus flash).
    void DrawElectrodeOnScreen(Surface& screen, bool highlight);

    bool HasImages() const { return background_ != nullptr && work_ != nullptr; }
    Size ImageSize() const { return imageSize_; }
    OffscreenImage* BackgroundImage() const { return background_.get(); }
    OffscreenImage* WorkImage() const { return work_.get(); }
    const Rect& BathFloor() const { return floor_; }
    int Width() const { return width; }
    int Height() const { return height; }

protected:
    // The labels on the background; the action pane adds the "Vap" column.
    virtual bool ShowsActionColumn() const { return false; }

private:
    void ScreenDrawing(Surface& screen, const Rect& r);
    void PrinterDrawing(Surface& printer, const Rect& r);
    // Bath, floor, cells, reference electrode and labels, with (0, 0) the pane's corner.
    void DrawBackground(Surface& s, bool printing);
    void DrawCell(Surface& s, const CCell& cell, const Rect& box) const;
    void DrawElectrode(Surface& s, Size pane, Point tip, bool highlight, bool broken) const;
    // On the screen (and its images) the tip the cells are tested against; on a printer the
    // tip for the printed pane of `pane` pixels.
    void DrawInternalElectrode(Surface& s, Size pane, bool highlight, bool printing);
    void DrawLabels(Surface& s);
    bool MakeImages(Surface& screen, Size size);
    // Runs `draw` with the view surface's origin at the pane's top-left corner.
    template <class F>
    void AtPaneOrigin(Surface& screen, F draw);

    ExperimentSimulation* sim_ = nullptr;
    Rect floor_{};
    std::unique_ptr<OffscreenImage> background_;
    std::unique_ptr<OffscreenImage> work_;
    Size imageSize_{};
    // W x H of the last screen drawing. A printer drawing changes width and height, but the
    // strip and single-cell repaints that follow it belong to the screen's images.
    Size screenSize_{};
};

class CRestingCellPane : public CCellPane {
public:
    using CCellPane::CCellPane;
};

class CActionCellPane : public CCellPane {
public:
    using CCellPane::CCellPane;

protected:
    bool ShowsActionColumn() const override { return true; }
};

}  // namespace zorvel
