#include "drawing/cell_pane.h"

#include "core/notifier.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/experiment_layout.h"
#include "drawing/surface.h"
#include "core/experiment_simulation.h"

namespace zorvel {

namespace {

constexpr Brush kFloorBrush = SolidBrush(Rgb(255, 255, 0));
constexpr Brush kIntactBrush = SolidBrush(Rgb(255, 255, 128));
constexpr Brush kEnteredBrush = SolidBrush(Rgb(128, 128, 0));
constexpr Brush kElectrodeBrush = SolidBrush(Rgb(0, 128, 128));
constexpr Brush kHighlightBrush = SolidBrush(Rgb(0, 255, 255));
constexpr Colour kLabelColour = Rgb(255, 255, 0);

// Selects the pane's drawing state and puts everything back when it goes.
class StateScope {
public:
    explicit StateScope(Surface& s)
        : s_(s),
          pen_(s.CurrentPen()),
          brush_(s.CurrentBrush()),
          font_(s.CurrentFont()),
          text_(s.SetTextColour(Rgb(255, 255, 255))),
          back_(s.SetBackgroundColour(Rgb(0, 0, 0))),
          align_(s.GetTextAlign()) {}
    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;
    ~StateScope() {
        s_.SelectPen(pen_);
        s_.SelectBrush(brush_);
        s_.SelectFont(font_);
        s_.SetTextColour(text_);
        s_.SetBackgroundColour(back_);
        s_.SetTextAlign(align_);
    }

private:
    Surface& s_;
    Pen pen_;
    Brush brush_;
    Font font_;
    Colour text_;
    Colour back_;
    TextAlign align_;
};

}  // namespace

CCellPane::CCellPane(ViewHost* viewHost) : CDisplayPane(viewHost) {}

CCellPane::~CCellPane() = default;

template <class F>
void CCellPane::AtPaneOrigin(Surface& screen, F draw) {
    const Point old = screen.GetViewportOrg();
    screen.SetViewportOrg({old.x + screenRect.left, old.y + screenRect.top});
    draw();
    screen.SetViewportOrg(old);
}

void CCellPane::DrawIn(Surface& surface, const Rect& r) {
    StoreDrawRect(surface, r);
    if (surface.IsPrinter()) {
        PrinterDrawing(surface, r);
    } else {
        ScreenDrawing(surface, r);
    }
}

void CCellPane::Reset() {
    if (sim_ != nullptr) sim_->Reset();
}
void CCellPane::OnTimer(int) {
    if (sim_ != nullptr) sim_->Tick();
}
void CCellPane::OnUp() {
    if (sim_ != nullptr) sim_->StartMoving(ElectrodeMotion::Up);
}
void CCellPane::OnDown() {
    if (sim_ != nullptr) sim_->StartMoving(ElectrodeMotion::Down);
}
void CCellPane::OnLeft() {
    if (sim_ != nullptr) sim_->StartMoving(ElectrodeMotion::Left);
}
void CCellPane::OnRight() {
    if (sim_ != nullptr) sim_->StartMoving(ElectrodeMotion::Right);
}
void CCellPane::OnStop() {
    if (sim_ != nullptr) sim_->Stop();
}
void CCellPane::OnSoundModeChanged() {
    if (sim_ != nullptr) sim_->SoundModeChanged();
}

bool CCellPane::MakeImages(Surface& screen, Size size) {
    if (HasImages() && imageSize_ != size) {
        background_.reset();
        work_.reset();
    }
    if (!background_) background_ = screen.CreateCompatibleImage(size.cx, size.cy);
    if (!work_) work_ = screen.CreateCompatibleImage(size.cx, size.cy);
    if (!HasImages()) {
        background_.reset();
        work_.reset();
        imageSize_ = {};
        if (view != nullptr) {
            view->Messages().Notify(kOffscreenFailureText, kOffscreenFailureCaption,
                                    MessageIcon::None);
        }
        return false;
    }
    imageSize_ = size;
    return true;
}

void CCellPane::ScreenDrawing(Surface& screen, const Rect& r) {
    CreateFonts(screen);
    width = r.right - r.left + 1;
    height = r.bottom - r.top + 1;
    screenSize_ = {width, height};
    if (sim_ != nullptr) {
        // Lays out the cells and recomputes the tip for the new size.
        sim_->SetPaneSize(width, height);
    }
    if (MakeImages(screen, {width + 5, height + 5})) {
        DrawBackground(background_->GetSurface(), false);
        Surface& work = work_->GetSurface();
        work.BitBlt(0, 0, width, height, *background_, 0, 0);
        DrawInternalElectrode(work, screenSize_, false, false);
        AtPaneOrigin(screen, [&] { screen.BitBlt(0, 0, width, height, *work_, 0, 0); });
    }
    DeleteFonts();
}

void CCellPane::PrinterDrawing(Surface& printer, const Rect& r) {
    CreateFonts(printer);
    width = r.right - r.left + 1;
    height = r.bottom - r.top + 1;
    const Point old = printer.GetViewportOrg();
    printer.SetViewportOrg({old.x + r.left, old.y + r.top});
    DrawBackground(printer, true);
    DrawInternalElectrode(printer, {width, height}, false, true);
    printer.SetViewportOrg(old);
    DeleteFonts();
}

void CCellPane::DrawBackground(Surface& s, bool printing) {
    StateScope state(s);
    s.SelectFont(fontNormal);
    s.SelectBrush(brushBlack);
    s.SelectPen(penBlack);
    s.Rectangle(0, 0, width, height);

    floor_ = BathFloorRect(width, height);
    s.SelectBrush(kFloorBrush);
    s.Rectangle(floor_);

    if (sim_ != nullptr) {
        const CellGroup& cells = sim_->Cells();
        for (int i = 0; i < kCellsPerGroup; ++i) {
            const CCell& cell = cells[static_cast<std::size_t>(i)];
            // A printed page has its own size: the cells are placed for it here, while the
            // screen's cells (which the electrode tests) stay where they are.
            const Rect box = printing ? CellBox(CellLayout(width, floor_.top, i)) : CellBox(cell);
            DrawCell(s, cell, box);
        }
    }
    DrawElectrode(s, {width, height}, ReferenceTip(width, height), false, false);
    DrawLabels(s);
}

void CCellPane::DrawCell(Surface& s, const CCell& cell, const Rect& box) const {
    const Pen oldPen = s.SelectPen(penRed);
    const Brush oldBrush =
        s.SelectBrush(cell.GetState() == CellState::Intact ? kIntactBrush : kEnteredBrush);
    s.Ellipse(box);
    if (cell.GetState() == CellState::Damaged) {
        s.SelectPen(penBlack);
        s.MoveTo(box.left, box.top);
        s.LineTo(box.right, box.bottom);
        s.MoveTo(box.right, box.top);
        s.LineTo(box.left, box.bottom);
    }
    s.SelectPen(oldPen);
    s.SelectBrush(oldBrush);
}

void CCellPane::DrawElectrode(Surface& s, Size pane, Point tip, bool highlight, bool broken) const {
    const ElectrodeShape shape = ElectrodeOutline(pane.cx, pane.cy, tip, broken);
    const Pen oldPen = s.SelectPen(penCyan);
    const Brush oldBrush = s.SelectBrush(highlight ? kHighlightBrush : kElectrodeBrush);
    s.Polygon(shape.outline);
    s.SelectPen(penBlack);
    for (const auto& crack : shape.cracks) {
        s.MoveTo(crack[0]);
        s.LineTo(crack[1]);
    }
    s.SelectPen(oldPen);
    s.SelectBrush(oldBrush);
}

void CCellPane::DrawInternalElectrode(Surface& s, Size pane, bool highlight, bool printing) {
    if (sim_ == nullptr) return;
    const ElectrodeState& e = sim_->Electrode();
    Point tip{static_cast<int>(static_cast<float>(pane.cx) * e.horizontal),
              static_cast<int>(static_cast<float>(pane.cy) * e.vertical)};
    if (!printing) {
        // The screen's tip is what the cells are tested against.
        tip = {e.tipX, e.tipY};
    }
    DrawElectrode(s, pane, tip, highlight, e.broken != 0);
}

void CCellPane::DrawLabels(Surface& s) {
    if (sim_ == nullptr) return;
    s.SetTextColour(kLabelColour);
    for (const PaneLabel& label :
         CellPaneLabels(width, height, sim_->Cells(), ShowsActionColumn())) {
        s.SetTextAlign(label.leftAligned ? kAlignLeftTop : kAlignCentreTop);
        s.TextOut(label.at, label.text);
    }
}

void CCellPane::RedrawElectrodeStrip(Surface& screen) {
    if (!HasImages() || sim_ == nullptr) return;
    const ElectrodeState& e = sim_->Electrode();
    const Rect strip = ElectrodeStrip(screenSize_.cx, screenSize_.cy, e.horizontal, e.vertical);
    Surface& work = work_->GetSurface();
    work.BitBlt(strip.left, strip.top, strip.Width(), strip.Height(), *background_, strip.left,
                strip.top);
    DrawInternalElectrode(work, screenSize_, false, false);
    AtPaneOrigin(screen, [&] {
        screen.BitBlt(strip.left, strip.top, strip.Width(), strip.Height(), *work_, strip.left,
                      strip.top);
    });
}

void CCellPane::DrawCellEverywhere(Surface& screen, int index) {
    if (!HasImages() || sim_ == nullptr || index < 0 || index >= kCellsPerGroup) return;
    const CCell& cell = sim_->Cells()[static_cast<std::size_t>(index)];
    const Rect box = CellBox(cell);
    DrawCell(background_->GetSurface(), cell, box);
    DrawCell(work_->GetSurface(), cell, box);
    AtPaneOrigin(screen, [&] { DrawCell(screen, cell, box); });
}

void CCellPane::DrawElectrodeOnScreen(Surface& screen, bool highlight) {
    if (!HasImages()) return;
    AtPaneOrigin(screen, [&] { DrawInternalElectrode(screen, screenSize_, highlight, false); });
}

}  // namespace zorvel
