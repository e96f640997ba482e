/*
 * Runs a simulated experiment on one page: it lays out and draws the panes, buttons and title, and
 * stands between the user and the simulation. Keys and timer ticks go to the cell pane, which is
 * attached to the simulation, while start, finish and clear go to the simulation directly. In
 * return the simulation gets the page as its screen and calls the redraw methods, which paint just
 * the part concerned through the view. A concrete page must call CreatePanes in its constructor,
 * and its Draw must run the shared Draw before DrawTitle, which reuses the layout size stored
 * there.
 */
#include "drawing/experiment_page.h"

#include <vector>

#include "core/document.h"
#include "drawing/background_fill.h"
#include "drawing/cell_pane.h"
#include "drawing/command_ids.h"
#include "drawing/display_page.h"
#include "drawing/experiment_layout.h"
#include "drawing/experiment_panes.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/surface.h"

namespace zorvel {

namespace {

class FixedSpeed final : public SpeedSource {
public:
    int CurrentSpeed() const override { return 5; }
};
// Has static storage, so the reference handed to the experiment does not depend on the life of a
// page.
const FixedSpeed kDefaultSpeed;

}  // namespace

// The buttons are added in table order, because Button and UpdateButtons use the same index for a
// button and its table entry. The panes come later, from the concrete page's constructor.
ExperimentPage::ExperimentPage(ViewHost* viewHost, ExperimentServices services, ExperimentKind kind)
    : DisplayPage(viewHost), m_kind(kind), m_services(std::move(services)) {
    for (const ExperimentButtonEntry& button : kExperimentButtons) {
        AddButton(button.caption, button.commandId);
    }
    // Parked left of the client area, 20 wide and 100 high, until the first drawing on the screen
    // moves it to its place in the layout.
    CreateScrollBar().Move(Rect{-100, 0, -80, 100});
}

// Members are destroyed in reverse order of declaration, so m_sim, declared last, would go first
// anyway. The explicit reset keeps that order even if the members are rearranged.
ExperimentPage::~ExperimentPage() {
    // The experiment refers to the panes and the services: it goes first.
    m_sim.reset();
}

// Takes ownership of the panes, then builds the experiment, which needs a document, a random
// generator and dialogs. If one of these is null the page still draws its panes, but m_sim stays
// null and the experiment commands do nothing.
void ExperimentPage::CreatePanes(std::unique_ptr<DisplayPane> trace,
                                 std::unique_ptr<CellPane> cells,
                                 std::unique_ptr<DisplayPane> table) {
    m_tracePane = std::move(trace);
    m_cellPane = std::move(cells);
    m_resultsTable = std::move(table);
    if (m_document != nullptr && m_services.random != nullptr && m_services.dialogs != nullptr) {
        // A missing clock or speed selector has a stand-by, so neither prevents the experiment
        // from being built. The tone is passed on as a pointer and may be null.
        FlashClock& clock = m_services.clock ? *m_services.clock : m_steadyClock;
        const SpeedSource& speed = m_services.speed != nullptr ? *m_services.speed : kDefaultSpeed;
        m_sim = std::make_unique<ExperimentSimulation>(m_kind, *m_document, *m_services.random,
                                                       *m_services.dialogs, *this, speed, clock,
                                                       m_services.tone);
        // The cell pane gets a plain pointer; the page keeps ownership of the experiment.
        m_cellPane->Attach(m_sim.get());
    }
    UpdateButtons();
}

// Returns null for an index outside the list. The negative case is tested first, since -1 cast to
// size_t would become a huge number.
PageButton* ExperimentPage::Button(int index) const {
    const auto& buttons = Buttons();
    return index >= 0 && static_cast<std::size_t>(index) < buttons.size()
               ? buttons[static_cast<std::size_t>(index)].get()
               : nullptr;
}

// Draws everything but the title, on the screen or on a printer. The selected brush, pen,
// background colour and mode are put back at the end, so the caller finds the surface as it was.
void ExperimentPage::Draw(Surface& surface) {
    const Brush oldBrush = surface.SelectBrush(brushWhite);
    const Pen oldPen = surface.SelectPen(penBlack);
    const Colour oldBack = surface.SetBackgroundColour(Rgb(192, 255, 255));
    const BackgroundMode oldMode = surface.SetBackgroundMode(BackgroundMode::Transparent);

    const bool printing = surface.IsPrinter();
    MeasureClient();
    int w = m_clientWidth;
    int h = m_clientHeight;
    if (printing && m_view != nullptr) {
        const Size size =
            ExperimentPrintSize(m_view->PrintWidth(), m_view->PrintHeight(), IsPortrait(surface));
        w = size.cx;
        h = size.cy;
    }
    // Kept for DrawTitle, which computes the same layout again from these two numbers, whether
    // they came from the client area or the printed size.
    m_layoutWidth = w;
    m_layoutHeight = h;
    const ExperimentPageLayout m_layout = ComputeExperimentPageLayout(w, h);
    if (printing) {
        surface.FillRect(m_layout.page, brushLightCyan);
    } else {
        // The panes paint over their rectangles: the background goes only around them.
        std::vector<Rect> panes{m_layout.tracePane, m_layout.resultsTable};
        // If the pane does not report that it covers its rectangle, the rectangle is left out of
        // the list and receives the background before the pane draws on it.
        if (m_cellPane && m_cellPane->CoversOnScreen(m_layout.cellPane)) {
            panes.push_back(m_layout.cellPane);
        }
        FillAround(surface, m_layout.page, panes, brushLightCyan);
    }
    if (m_tracePane) m_tracePane->DrawIn(surface, m_layout.tracePane);
    if (m_cellPane) m_cellPane->DrawIn(surface, m_layout.cellPane);
    if (m_resultsTable) m_resultsTable->DrawIn(surface, m_layout.resultsTable);
    // Buttons and scroll bar belong to the window, so printing must not move them to positions
    // computed for paper.
    if (!printing) {
        for (int i = 0; i < kExperimentButtonCount; ++i) {
            const Rect& r = m_layout.buttons[static_cast<std::size_t>(i)];
            if (PageButton* b = Button(i)) PlaceButton(*b, r.left, r.top, r.Width(), r.Height());
        }
        if (m_scrollBar) m_scrollBar->Move(m_layout.scrollBar);
    }
    surface.SetBackgroundMode(oldMode);
    surface.SetBackgroundColour(oldBack);
    surface.SelectPen(oldPen);
    surface.SelectBrush(oldBrush);
}

// Needs the layout size left by the shared Draw. The fonts are created for this surface, and the
// old font is selected again before they are deleted, so the surface is not left with a deleted
// one.
void ExperimentPage::DrawTitle(Surface& surface, const char* title) {
    CreateFonts(surface);
    const Font oldFont = surface.SelectFont(m_fontLarge);
    const TextAlign oldAlign = surface.SetTextAlign(kAlignCentreTop);
    const BackgroundMode oldMode = surface.SetBackgroundMode(BackgroundMode::Transparent);
    const Colour oldText = surface.SetTextColour(Rgb(0, 0, 0));
    const ExperimentPageLayout m_layout =
        ComputeExperimentPageLayout(m_layoutWidth, m_layoutHeight);
    surface.TextOut(m_layout.title, title);
    surface.SetTextColour(oldText);
    surface.SetBackgroundMode(oldMode);
    surface.SetTextAlign(oldAlign);
    surface.SelectFont(oldFont);
    DeleteFonts();
}

void ExperimentPage::Show(bool show) {
    DisplayPage::Show(show);
    if (!show && m_cellPane) m_cellPane->ReleaseImages();
}

// The input handlers from here to OnStop pass straight to a pane, and do nothing if it was not
// created.
void ExperimentPage::OnTimer(int timerId) {
    if (m_cellPane) m_cellPane->OnTimer(timerId);
}
void ExperimentPage::OnGraphScaling() {
    if (m_tracePane) m_tracePane->OnGraphScaling();
}
void ExperimentPage::OnUp() {
    if (m_cellPane) m_cellPane->OnUp();
}
void ExperimentPage::OnDown() {
    if (m_cellPane) m_cellPane->OnDown();
}
void ExperimentPage::OnLeft() {
    if (m_cellPane) m_cellPane->OnLeft();
}
void ExperimentPage::OnRight() {
    if (m_cellPane) m_cellPane->OnRight();
}
void ExperimentPage::OnStop() {
    if (m_cellPane) m_cellPane->OnStop();
}
void ExperimentPage::OnStartExperiment() {
    if (m_sim) m_sim->StartExperiment();
}
void ExperimentPage::OnFinishExperiment() {
    if (m_sim) m_sim->FinishExperiment();
}
void ExperimentPage::OnClearData() {
    if (m_sim) m_sim->ClearData();
}
// Reacts only to the bar that carries the page's scroll command, and ignores a null bar.
void ExperimentPage::OnVScroll(ScrollCode code, int position, PageScrollBar* bar) {
    if (m_resultsTable && bar != nullptr && bar->CommandId() == cmd::kScrollBar) {
        m_resultsTable->OnVScroll(code, position, bar);
    }
}
void ExperimentPage::OnSoundModeChanged() {
    if (m_cellPane) m_cellPane->OnSoundModeChanged();
}
void ExperimentPage::OnDocumentReset() {
    // The emptied m_document keeps its initial values: the cells go back to intact without a
    // new group being drawn into it.
    if (m_sim) m_sim->ReturnToIdle();
    // Comes after ReturnToIdle because the button states are read from the document's active flag.
    // It also runs when there is no experiment.
    UpdateButtons();
}

void ExperimentPage::OnDocumentReplaced() {
    if (m_resultsTable) m_resultsTable->Reset();
}

// --- What the experiment asks of the screen --------------------------------------------------

void ExperimentPage::InvalidateView() {
    if (m_view != nullptr) m_view->Invalidate();
}

// Repaints one pane in the rectangle it already occupies, without computing the page layout again.
void ExperimentPage::RedrawOnView(DisplayPane* pane) {
    // A pane that has never been on the screen has no place to redraw in: the next paint
    // draws it.
    if (m_view == nullptr || pane == nullptr || pane->ScreenRect().IsEmpty()) return;
    m_view->DrawOutsidePaint(pane->ScreenRect(), [pane](Surface& s) { pane->Draw(s); });
}

void ExperimentPage::RedrawPane() {
    RedrawOnView(m_cellPane.get());
}

// This and the next two methods paint from the cell pane's images, so they return at once while it
// has none, for example before it has been drawn. The area passed to the view limits the paint to
// the part that changes.
void ExperimentPage::RedrawElectrodeStrip() {
    if (m_view == nullptr || !m_cellPane || !m_cellPane->HasImages()) return;
    m_view->DrawOutsidePaint(m_cellPane->ElectrodeStripArea(),
                             [this](Surface& s) { m_cellPane->RedrawElectrodeStrip(s); });
}

// The index is passed on as given, so the caller must supply a valid cell number.
void ExperimentPage::DrawCell(int index) {
    if (m_view == nullptr || !m_cellPane || !m_cellPane->HasImages()) return;
    m_view->DrawOutsidePaint(m_cellPane->CellArea(index), [this, index](Surface& s) {
        m_cellPane->DrawCellEverywhere(s, index);
    });
}

void ExperimentPage::DrawElectrode(bool highlighted) {
    if (m_view == nullptr || !m_cellPane || !m_cellPane->HasImages()) return;
    m_view->DrawOutsidePaint(m_cellPane->ElectrodeArea(), [this, highlighted](Surface& s) {
        m_cellPane->DrawElectrodeOnScreen(s, highlighted);
    });
}

void ExperimentPage::RedrawOscilloscope() {
    RedrawOnView(m_tracePane.get());
}

void ExperimentPage::RedrawResultsTable() {
    RedrawOnView(m_resultsTable.get());
}

// A button is enabled when its table flag equals the active state: while active, those with true
// are enabled and those with false disabled, and when idle the reverse. Without a document the
// experiment counts as idle.
void ExperimentPage::UpdateButtons() {
    const bool active = m_document != nullptr && m_document->experiment.active;
    for (int i = 0; i < kExperimentButtonCount; ++i) {
        if (PageButton* b = Button(i)) {
            b->SetEnabled(kExperimentButtons[static_cast<std::size_t>(i)].enabledWhileActive ==
                          active);
        }
    }
}

// --- The two pages ------------------------------------------------------------------------

RestingExperimentPage::RestingExperimentPage(ViewHost* viewHost, ExperimentServices services)
    : ExperimentPage(viewHost, std::move(services), ExperimentKind::Resting) {
    // The flag true selects the resting variants. The table also gets this page as its owner,
    // which works here because the base part, with its buttons and scroll bar, is already built.
    CreatePanes(MakeExperimentTracePane(viewHost, true),
                std::make_unique<RestingCellPane>(viewHost),
                MakeExperimentResultsTable(viewHost, this, true));
}

// The shared drawing comes first: it stores the size the title is placed by, and its background
// would otherwise cover the title.
void RestingExperimentPage::Draw(Surface& surface) {
    ExperimentPage::Draw(surface);
    DrawTitle(surface, kRestingPageTitle);
}

ActionExperimentPage::ActionExperimentPage(ViewHost* viewHost, ExperimentServices services)
    : ExperimentPage(viewHost, std::move(services), ExperimentKind::Action) {
    // Same order of panes as on the resting page, with false selecting the action variants.
    CreatePanes(MakeExperimentTracePane(viewHost, false),
                std::make_unique<ActionCellPane>(viewHost),
                MakeExperimentResultsTable(viewHost, this, false));
}

void ActionExperimentPage::Draw(Surface& surface) {
    ExperimentPage::Draw(surface);
    DrawTitle(surface, kActionPageTitle);
}

}  // namespace zorvel
