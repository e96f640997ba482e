/*
 * Draws the experiment's bath, cells and electrodes, and passes timer, movement and sound events
 * to the simulation set with Attach. A full screen drawing lets the simulation lay out its cells,
 * rebuilds the background image if its key changed, adds the moving electrode to the work image
 * and copies that to the screen. Strip repaints in between erase the old electrode from the
 * background image, so they rely on the images and screen size a full drawing left behind.
 * Printing runs the same drawing steps directly on the printer.
 */
#include "drawing/cell_pane.h"

#include <algorithm>

#include "core/experiment_simulation.h"
#include "core/notifier.h"
#include "drawing/experiment_layout.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/surface.h"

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
    // SetTextColour and SetBackgroundColour return the previous colour, so these initialisers
    // switch to white on black and remember the old values in one go; pen, brush, font and
    // alignment are only read here.
    explicit StateScope(Surface& s)
        : m_s(s),
          m_pen(s.CurrentPen()),
          m_brush(s.CurrentBrush()),
          m_font(s.CurrentFont()),
          m_text(s.SetTextColour(Rgb(255, 255, 255))),
          m_back(s.SetBackgroundColour(Rgb(0, 0, 0))),
          m_align(s.GetTextAlign()) {}
    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;
    ~StateScope() {
        m_s.SelectPen(m_pen);
        m_s.SelectBrush(m_brush);
        m_s.SelectFont(m_font);
        m_s.SetTextColour(m_text);
        m_s.SetBackgroundColour(m_back);
        m_s.SetTextAlign(m_align);
    }

private:
    Surface& m_s;
    Pen m_pen;
    Brush m_brush;
    Font m_font;
    Colour m_text;
    Colour m_back;
    TextAlign m_align;
};

}  // namespace

CellPane::CellPane(ViewHost* viewHost) : DisplayPane(viewHost) {}

CellPane::~CellPane() = default;

template <class F>
void CellPane::AtPaneOrigin(Surface& screen, F draw) {
    const Point old = screen.GetViewportOrg();
    // Added to the current origin rather than replacing it: with an old origin of (5, 5) and a
    // pane at (40, 30), pane point (0, 0) lands on (45, 35).
    screen.SetViewportOrg({old.x + m_screenRect.left, old.y + m_screenRect.top});
    draw();
    screen.SetViewportOrg(old);
}

void CellPane::DrawIn(Surface& surface, const Rect& r) {
    StoreDrawRect(surface, r);
    if (surface.IsPrinter()) {
        PrinterDrawing(surface, r);
    } else {
        ScreenDrawing(surface, r);
    }
}

// Without an attached simulation this and the event handlers below do nothing.
void CellPane::Reset() {
    if (m_sim != nullptr) m_sim->Reset();
}
void CellPane::OnTimer(int) {
    if (m_sim != nullptr) m_sim->Tick();
}
void CellPane::OnUp() {
    if (m_sim != nullptr) m_sim->StartMoving(ElectrodeMotion::Up);
}
void CellPane::OnDown() {
    if (m_sim != nullptr) m_sim->StartMoving(ElectrodeMotion::Down);
}
void CellPane::OnLeft() {
    if (m_sim != nullptr) m_sim->StartMoving(ElectrodeMotion::Left);
}
void CellPane::OnRight() {
    if (m_sim != nullptr) m_sim->StartMoving(ElectrodeMotion::Right);
}
void CellPane::OnStop() {
    if (m_sim != nullptr) m_sim->Stop();
}
void CellPane::OnSoundModeChanged() {
    if (m_sim != nullptr) m_sim->SoundModeChanged();
}

namespace {

Rect Union(const Rect& a, const Rect& b) {
    // An empty rectangle adds nothing; without these tests {0, 0, 0, 0} joined with {50, 10, 60,
    // 90} would stretch to {0, 0, 60, 90}.
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// The pixels an electrode shape may touch: its points' box, grown by a pixel of pen all round.
Rect ShapeBounds(const ElectrodeShape& shape) {
    Rect r{};
    bool first = true;
    const auto add = [&](Point p) {
        if (first) {
            r = Rect{p.x, p.y, p.x, p.y};
            first = false;
        }
        r = Rect{std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x),
                 std::max(r.bottom, p.y)};
    };
    for (const Point& p : shape.outline) add(p);
    for (const auto& crack : shape.cracks) {
        add(crack[0]);
        add(crack[1]);
    }
    if (first) return Rect{};
    // Right and bottom are exclusive, so they grow by one more: a lone point at x = 10 gives 8 to
    // 13, which is pixels 8 to 12.
    return Rect{r.left - 2, r.top - 2, r.right + 3, r.bottom + 3};
}

}  // namespace

// Collects what the background depends on, so m_width, m_height and the cell layout must be up to
// date first. The internal electrode's position is left out because the background does not show
// it, so a move alone forces no rebuild.
CellPane::BackgroundKey CellPane::CurrentBackgroundKey(const Surface& screen) const {
    BackgroundKey key;
    key.size = {m_width, m_height};
    key.dpiX = screen.LogPixelsX();
    key.dpiY = screen.LogPixelsY();
    if (m_sim != nullptr) {
        const CellGroup& cells = m_sim->Cells();
        for (std::size_t i = 0; i < kCellsPerGroup; ++i) {
            key.states[i] = cells[i].GetState();
            key.boxes[i] = CellBox(cells[i]);
        }
        for (PaneLabel& label :
             CellPaneLabels(m_width, m_height, m_sim->Cells(), ShowsActionColumn())) {
            key.labelAt.push_back(label.at);
            key.labelText.push_back(std::move(label.text));
            key.labelLeft.push_back(label.leftAligned);
        }
    }
    return key;
}

void CellPane::ReleaseImages() {
    m_background.reset();
    m_work.reset();
    m_imageSize = {};
    m_backgroundValid = false;
    m_workDirty = Rect{};
}

bool CellPane::MakeImages(Surface& screen, Size size) {
    if (HasImages() && m_imageSize != size) {
        m_background.reset();
        m_work.reset();
    }
    if (!HasImages()) {
        // New images hold no background yet. This must be settled before they are created, since
        // HasImages() cannot tell new from old afterwards.
        m_backgroundValid = false;
    }
    if (!m_background) m_background = screen.CreateCompatibleImage(size.cx, size.cy);
    if (!m_work) m_work = screen.CreateCompatibleImage(size.cx, size.cy);
    // One image is of no use without the other, so a failure of either drops both; HasImages() is
    // then false and the strip and cell repaints return at once.
    if (!HasImages()) {
        m_background.reset();
        m_work.reset();
        m_imageSize = {};
        if (m_view != nullptr) {
            m_view->Messages().Notify(kOffscreenFailureText, kOffscreenFailureCaption,
                                      MessageIcon::None);
        }
        return false;
    }
    m_imageSize = size;
    return true;
}

void CellPane::ScreenDrawing(Surface& screen, const Rect& r) {
    CreateFonts(screen);
    // The rectangle's right and bottom belong to the pane: 10 to 109 is 100 pixels wide, and the
    // images below become 105 wide, which CoversOnScreen expresses as right - left + 6.
    m_width = r.right - r.left + 1;
    m_height = r.bottom - r.top + 1;
    m_screenSize = {m_width, m_height};
    if (m_sim != nullptr) {
        // Lays out the cells and recomputes the tip for the new size.
        m_sim->SetPaneSize(m_width, m_height);
    }
    m_floor = BathFloorRect(m_width, m_height);
    if (MakeImages(screen, {m_width + 5, m_height + 5})) {
        Surface& work = m_work->GetSurface();
        // Taken after SetPaneSize, because the key records the cell boxes and labels for the new
        // size.
        BackgroundKey key = CurrentBackgroundKey(screen);
        if (!m_backgroundValid || key != m_backgroundKey) {
            DrawBackground(m_background->GetSurface(), false);
            m_backgroundKey = std::move(key);
            m_backgroundValid = true;
            work.BitBlt(0, 0, m_width, m_height, *m_background, 0, 0);
        } else if (!m_workDirty.IsEmpty()) {
            // Only where electrodes were drawn does the work image differ from the background.
            const Rect d = m_workDirty;
            work.BitBlt(d.left, d.top, d.Width(), d.Height(), *m_background, d.left, d.top);
        }
        // Cleared before the electrode is drawn, which then records its own area as the new
        // difference.
        m_workDirty = Rect{};
        DrawElectrodeOnWork(false);
        AtPaneOrigin(screen, [&] { screen.BitBlt(0, 0, m_width, m_height, *m_work, 0, 0); });
        if (m_sim != nullptr) {
            const ElectrodeState& e = m_sim->Electrode();
            m_drawnStrip = ElectrodeStrip(m_width, m_height, e.horizontal, e.vertical);
        }
    }
    DeleteFonts();
}

void CellPane::DrawElectrodeOnWork(bool highlight) {
    if (m_sim == nullptr || !HasImages()) return;
    const ElectrodeState& e = m_sim->Electrode();
    DrawInternalElectrode(m_work->GetSurface(), m_screenSize, highlight, false);
    const Rect drawn = ShapeBounds(
        ElectrodeOutline(m_screenSize.cx, m_screenSize.cy, Point{e.tipX, e.tipY}, e.broken));
    const Rect image{0, 0, m_imageSize.cx, m_imageSize.cy};
    // An electrode reaching past an edge is cut to the image, for instance left -2 becomes 0, so
    // later copies stay within it.
    const Rect clipped{std::max(drawn.left, image.left), std::max(drawn.top, image.top),
                       std::min(drawn.right, image.right), std::min(drawn.bottom, image.bottom)};
    if (clipped.left < clipped.right && clipped.top < clipped.bottom) {
        m_workDirty = Union(m_workDirty, clipped);
    }
}

// Sets m_width and m_height to the printed size, which DrawBackground reads, but leaves
// m_screenSize and the images alone. Shifting the origin by the corner of r lets the drawing steps
// work from (0, 0).
void CellPane::PrinterDrawing(Surface& printer, const Rect& r) {
    CreateFonts(printer);
    m_width = r.right - r.left + 1;
    m_height = r.bottom - r.top + 1;
    const Point old = printer.GetViewportOrg();
    printer.SetViewportOrg({old.x + r.left, old.y + r.top});
    DrawBackground(printer, true);
    DrawInternalElectrode(printer, {m_width, m_height}, false, true);
    printer.SetViewportOrg(old);
    DeleteFonts();
}

// Expects the fonts to exist and m_width and m_height to fit the surface. The order is back to
// front: bath, floor, cells, reference electrode, then labels on top.
void CellPane::DrawBackground(Surface& s, bool printing) {
    StateScope state(s);
    s.SelectFont(m_fontNormal);
    s.SelectBrush(brushBlack);
    s.SelectPen(penBlack);
    s.Rectangle(0, 0, m_width, m_height);

    m_floor = BathFloorRect(m_width, m_height);
    s.SelectBrush(kFloorBrush);
    s.Rectangle(m_floor);

    if (m_sim != nullptr) {
        const CellGroup& cells = m_sim->Cells();
        for (int i = 0; i < kCellsPerGroup; ++i) {
            const Cell& cell = cells[static_cast<std::size_t>(i)];
            // A printed page has its own size: the cells are placed for it here, while the
            // screen's cells (which the electrode tests) stay where they are.
            const Rect box =
                printing ? CellBox(CellLayout(m_width, m_floor.top, i)) : CellBox(cell);
            DrawCell(s, cell, box);
        }
    }
    DrawElectrode(s, {m_width, m_height}, ReferenceTip(m_width, m_height), false, false);
    DrawLabels(s);
}

// Restores the pen and brush itself, because DrawCellEverywhere calls it on surfaces without a
// StateScope. Every state but Intact gets the dark fill, and Damaged adds a black cross between
// the box's corners.
void CellPane::DrawCell(Surface& s, const Cell& cell, const Rect& box) const {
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

void CellPane::DrawElectrode(Surface& s, Size pane, Point tip, bool highlight, bool broken) const {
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

void CellPane::DrawInternalElectrode(Surface& s, Size pane, bool highlight, bool printing) {
    if (m_sim == nullptr) return;
    const ElectrodeState& e = m_sim->Electrode();
    // The electrode's position is a fraction of the pane, so it scales to the page: 401 pixels at
    // 0.5 give 200.5, cut to 200.
    Point tip{static_cast<int>(static_cast<float>(pane.cx) * e.horizontal),
              static_cast<int>(static_cast<float>(pane.cy) * e.vertical)};
    if (!printing) {
        // The screen's tip is what the cells are tested against.
        tip = {e.tipX, e.tipY};
    }
    DrawElectrode(s, pane, tip, highlight, e.broken);
}

// Changes the text colour and alignment without putting them back; DrawBackground's StateScope
// does that.
void CellPane::DrawLabels(Surface& s) {
    if (m_sim == nullptr) return;
    s.SetTextColour(kLabelColour);
    for (const PaneLabel& label :
         CellPaneLabels(m_width, m_height, m_sim->Cells(), ShowsActionColumn())) {
        s.SetTextAlign(label.leftAligned ? kAlignLeftTop : kAlignCentreTop);
        s.TextOut(label.at, label.text);
    }
}

Rect CellPane::StripToRedraw() const {
    if (m_sim == nullptr) return Rect{};
    const ElectrodeState& e = m_sim->Electrode();
    const Rect now = ElectrodeStrip(m_screenSize.cx, m_screenSize.cy, e.horizontal, e.vertical);
    // One step up can be longer than the strip reaches below the new tip: the old tip is
    // covered by the strip it was drawn in.
    return Union(now, m_drawnStrip);
}

Rect CellPane::OnView(const Rect& inPane) const {
    if (inPane.IsEmpty()) return Rect{};
    const Rect r = inPane.Offset(m_screenRect.left, m_screenRect.top);
    // With the pane at x = 40, a part from 0 to 20 becomes 40 to 60, then 39 to 61, and is cut to
    // 40 to 61. After ReleaseImages the image size is zero, so no pixels remain.
    return Rect{std::max(r.left - 1, m_screenRect.left), std::max(r.top - 1, m_screenRect.top),
                std::min(r.right + 1, m_screenRect.left + m_imageSize.cx),
                std::min(r.bottom + 1, m_screenRect.top + m_imageSize.cy)};
}

Rect CellPane::CellArea(int index) const {
    if (m_sim == nullptr || index < 0 || index >= kCellsPerGroup) return Rect{};
    return OnView(CellBox(m_sim->Cells()[static_cast<std::size_t>(index)]));
}

Rect CellPane::ElectrodeArea() const {
    if (m_sim == nullptr) return Rect{};
    const ElectrodeState& e = m_sim->Electrode();
    return OnView(ShapeBounds(
        ElectrodeOutline(m_screenSize.cx, m_screenSize.cy, Point{e.tipX, e.tipY}, e.broken)));
}

// Erases and redraws the electrode on the work image first and copies the finished strip to the
// screen last, so the screen does not show the step without an electrode.
void CellPane::RedrawElectrodeStrip(Surface& screen) {
    if (!HasImages() || m_sim == nullptr) return;
    const ElectrodeState& e = m_sim->Electrode();
    // Worked out before m_drawnStrip is overwritten, since it needs the previous strip.
    const Rect strip = StripToRedraw();
    m_drawnStrip = ElectrodeStrip(m_screenSize.cx, m_screenSize.cy, e.horizontal, e.vertical);
    Surface& work = m_work->GetSurface();
    work.BitBlt(strip.left, strip.top, strip.Width(), strip.Height(), *m_background, strip.left,
                strip.top);
    const Rect d = m_workDirty;
    // A strip from 100 to 140 clears a dirty part from 110 to 130, but one from 90 to 130 stays
    // recorded whole, and the next full drawing brings it back.
    if (d.IsEmpty() || (d.left >= strip.left && d.top >= strip.top && d.right <= strip.right &&
                        d.bottom <= strip.bottom)) {
        m_workDirty = Rect{};  // the strip brought back all that differed
    }
    DrawElectrodeOnWork(false);
    AtPaneOrigin(screen, [&] {
        screen.BitBlt(strip.left, strip.top, strip.Width(), strip.Height(), *m_work, strip.left,
                      strip.top);
    });
}

// Both images get the same cell, so m_workDirty need not grow. The stored key keeps the old state,
// so after a state change the next full drawing still rebuilds the background.
void CellPane::DrawCellEverywhere(Surface& screen, int index) {
    if (!HasImages() || m_sim == nullptr || index < 0 || index >= kCellsPerGroup) return;
    const Cell& cell = m_sim->Cells()[static_cast<std::size_t>(index)];
    const Rect box = CellBox(cell);
    DrawCell(m_background->GetSurface(), cell, box);
    DrawCell(m_work->GetSurface(), cell, box);
    AtPaneOrigin(screen, [&] { DrawCell(screen, cell, box); });
}

// Draws on the screen alone: the images keep the plain electrode, so a later copy from the work
// image removes a highlight.
void CellPane::DrawElectrodeOnScreen(Surface& screen, bool highlight) {
    if (!HasImages()) return;
    AtPaneOrigin(screen, [&] { DrawInternalElectrode(screen, m_screenSize, highlight, false); });
}

}  // namespace zorvel
