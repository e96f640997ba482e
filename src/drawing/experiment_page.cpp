#include "drawing/experiment_page.h"

#include "drawing/command_ids.h"
#include "drawing/display_page.h"
#include "drawing/shared_drawing_objects.h"
#include "core/document.h"
#include "drawing/cell_pane.h"
#include "drawing/experiment_layout.h"
#include "drawing/experiment_panes.h"
#include "drawing/surface.h"

namespace zorvel {

namespace {

class FixedSpeed final : public SpeedSource {
public:
    int CurrentSpeed() const override { return 5; }
};
const FixedSpeed kDefaultSpeed;

}  // namespace

CExperimentPage::CExperimentPage(ViewHost* viewHost, ExperimentServices services,
                                 ExperimentKind kind)
    : CDisplayPage(viewHost), kind_(kind), services_(std::move(services)) {
    for (const ExperimentButtonEntry& button : kExperimentButtons) {
        AddButton(button.caption, button.commandId);
    }
    CreateScrollBar().Move(Rect{-100, 0, -80, 100});
}

CExperimentPage::~CExperimentPage() {
    // The experiment refers to the panes and the services: it goes first.
    sim_.reset();
}

void CExperimentPage::CreatePanes(std::unique_ptr<CDisplayPane> trace,
                                  std::unique_ptr<CCellPane> cells,
                                  std::unique_ptr<CDisplayPane> table) {
    tracePane_ = std::move(trace);
    cellPane_ = std::move(cells);
    resultsTable_ = std::move(table);
    if (document != nullptr && services_.random != nullptr && services_.dialogs != nullptr) {
        FlashClock& clock = services_.clock ? *services_.clock : steadyClock_;
        const SpeedSource& speed = services_.speed != nullptr ? *services_.speed : kDefaultSpeed;
        sim_ = std::make_unique<ExperimentSimulation>(kind_, *document, *services_.random,
                                                      *services_.dialogs, *this, speed, clock,
                                                      services_.tone);
        cellPane_->Attach(sim_.get());
    }
    UpdateButtons();
}

PageButton* CExperimentPage::Button(int index) const {
    const auto& buttons = Buttons();
    return index >= 0 && static_cast<std::size_t>(index) < buttons.size()
               ? buttons[static_cast<std::size_t>(index)].get()
               : nullptr;
}

void CExperimentPage::Draw(Surface& surface) {
    const Brush oldBrush = surface.SelectBrush(brushWhite);
    const Pen oldPen = surface.SelectPen(penBlack);
    const Colour oldBack = surface.SetBackgroundColour(Rgb(192, 255, 255));
    const BackgroundMode oldMode = surface.SetBackgroundMode(BackgroundMode::Transparent);

    const bool printing = surface.IsPrinter();
    MeasureClient();
    int w = clientWidth;
    int h = clientHeight;
    if (printing && view != nullptr) {
        const Size size =
            ExperimentPrintSize(view->PrintWidth(), view->PrintHeight(), IsPortrait(surface));
        w = size.cx;
        h = size.cy;
    }
    layoutWidth_ = w;
    layoutHeight_ = h;
    const ExperimentPageLayout layout = ComputeExperimentPageLayout(w, h);
    surface.FillRect(layout.page, brushLightCyan);
    if (tracePane_) tracePane_->DrawIn(surface, layout.tracePane);
    if (cellPane_) cellPane_->DrawIn(surface, layout.cellPane);
    if (resultsTable_) resultsTable_->DrawIn(surface, layout.resultsTable);
    if (!printing) {
        for (int i = 0; i < kExperimentButtonCount; ++i) {
            const Rect& r = layout.buttons[static_cast<std::size_t>(i)];
            if (PageButton* b = Button(i)) PlaceButton(*b, r.left, r.top, r.Width(), r.Height());
        }
        if (scrollBar) scrollBar->Move(layout.scrollBar);
    }
    surface.SetBackgroundMode(oldMode);
    surface.SetBackgroundColour(oldBack);
    surface.SelectPen(oldPen);
    surface.SelectBrush(oldBrush);
}

void CExperimentPage::DrawTitle(Surface& surface, const char* title) {
    CreateFonts(surface);
    const Font oldFont = surface.SelectFont(fontLarge);
    const TextAlign oldAlign = surface.SetTextAlign(kAlignCentreTop);
    const BackgroundMode oldMode = surface.SetBackgroundMode(BackgroundMode::Transparent);
    const Colour oldText = surface.SetTextColour(Rgb(0, 0, 0));
    const ExperimentPageLayout layout = ComputeExperimentPageLayout(layoutWidth_, layoutHeight_);
    surface.TextOut(layout.title, title);
    surface.SetTextColour(oldText);
    surface.SetBackgroundMode(oldMode);
    surface.SetTextAlign(oldAlign);
    surface.SelectFont(oldFont);
    DeleteFonts();
}

void CExperimentPage::OnTimer(int timerId) {
    if (cellPane_) cellPane_->OnTimer(timerId);
}
void CExperimentPage::OnGraphScaling() {
    if (tracePane_) tracePane_->OnGraphScaling();
}
void CExperimentPage::OnUp() {
    if (cellPane_) cellPane_->OnUp();
}
void CExperimentPage::OnDown() {
    if (cellPane_) cellPane_->OnDown();
}
void CExperimentPage::OnLeft() {
    if (cellPane_) cellPane_->OnLeft();
}
void CExperimentPage::OnRight() {
    if (cellPane_) cellPane_->OnRight();
}
void CExperimentPage::OnStop() {
    if (cellPane_) cellPane_->OnStop();
}
void CExperimentPage::OnStartExperiment() {
    if (sim_) sim_->StartExperiment();
}
void CExperimentPage::OnFinishExperiment() {
    if (sim_) sim_->FinishExperiment();
}
void CExperimentPage::OnClearData() {
    if (sim_) sim_->ClearData();
}
void CExperimentPage::OnVScroll(ScrollCode code, int position, PageScrollBar* bar) {
    if (resultsTable_ && bar != nullptr && bar->CommandId() == cmd::kScrollBar) {
        resultsTable_->OnVScroll(code, position, bar);
    }
}
void CExperimentPage::OnSoundModeChanged() {
    if (cellPane_) cellPane_->OnSoundModeChanged();
}
void CExperimentPage::OnDocumentReset() {
    // The emptied document keeps its initial values: the cells go back to intact without a
    // new group being drawn into it.
    if (sim_) sim_->ReturnToIdle();
    UpdateButtons();
}

// --- What the experiment asks of the screen --------------------------------------------------

void CExperimentPage::InvalidateView() {
    if (view != nullptr) view->Invalidate();
}

void CExperimentPage::RedrawOnView(CDisplayPane* pane) {
    // A pane that has never been on the screen has no place to redraw in: the next paint
    // draws it.
    if (view == nullptr || pane == nullptr || pane->ScreenRect().IsEmpty()) return;
    view->DrawOutsidePaint([pane](Surface& s) { pane->Draw(s); });
}

void CExperimentPage::RedrawPane() {
    RedrawOnView(cellPane_.get());
}

void CExperimentPage::RedrawElectrodeStrip() {
    if (view == nullptr || !cellPane_ || !cellPane_->HasImages()) return;
    view->DrawOutsidePaint([this](Surface& s) { cellPane_->RedrawElectrodeStrip(s); });
}

void CExperimentPage::DrawCell(int index) {
    if (view == nullptr || !cellPane_ || !cellPane_->HasImages()) return;
    view->DrawOutsidePaint([this, index](Surface& s) { cellPane_->DrawCellEverywhere(s, index); });
}

void CExperimentPage::DrawElectrode(bool highlighted) {
    if (view == nullptr || !cellPane_ || !cellPane_->HasImages()) return;
    view->DrawOutsidePaint(
        [this, highlighted](Surface& s) { cellPane_->DrawElectrodeOnScreen(s, highlighted); });
}

void CExperimentPage::RedrawOscilloscope() {
    RedrawOnView(tracePane_.get());
}

void CExperimentPage::RedrawResultsTable() {
    RedrawOnView(resultsTable_.get());
}

void CExperimentPage::UpdateButtons() {
    const bool active = document != nullptr && document->m_bExptActive != 0;
    for (int i = 0; i < kExperimentButtonCount; ++i) {
        if (PageButton* b = Button(i)) {
            b->SetEnabled(kExperimentButtons[static_cast<std::size_t>(i)].enabledWhileActive ==
                          active);
        }
    }
}

// --- The two pages ------------------------------------------------------------------------

CRestingExperimentPage::CRestingExperimentPage(ViewHost* viewHost, ExperimentServices services)
    : CExperimentPage(viewHost, std::move(services), ExperimentKind::Resting) {
    CreatePanes(MakeExperimentTracePane(viewHost, true),
                std::make_unique<CRestingCellPane>(viewHost),
                MakeExperimentResultsTable(viewHost, this, true));
}

void CRestingExperimentPage::Draw(Surface& surface) {
    CExperimentPage::Draw(surface);
    DrawTitle(surface, kRestingPageTitle);
}

CActionExperimentPage::CActionExperimentPage(ViewHost* viewHost, ExperimentServices services)
    : CExperimentPage(viewHost, std::move(services), ExperimentKind::Action) {
    CreatePanes(MakeExperimentTracePane(viewHost, false),
                std::make_unique<CActionCellPane>(viewHost),
                MakeExperimentResultsTable(viewHost, this, false));
}

void CActionExperimentPage::Draw(Surface& surface) {
    CExperimentPage::Draw(surface);
    DrawTitle(surface, kActionPageTitle);
}

}  // namespace zorvel
