#include "drawing/graph_page.h"

#include "drawing/command_ids.h"
#include "drawing/display_page.h"
#include "drawing/shared_drawing_objects.h"
#include "core/document.h"
#include "drawing/data_plot_pane.h"
#include "drawing/graph_page_dialogs.h"
#include "drawing/table_pane.h"
#include "core/trial_dialog_rules.h"
#include "drawing/surface.h"

namespace zorvel {

CGraphPage::CGraphPage(ViewHost* viewHost, std::unique_ptr<GraphPageDialogs> dialogs, FitKind kind)
    : CDisplayPage(viewHost), kind_(kind), dialogs_(std::move(dialogs)) {
    for (const GraphButtonEntry& button : kGraphButtons) {
        AddButton(button.caption, button.commandId,
                  button.dialogBarFont ? ButtonFontKind::DialogBar : ButtonFontKind::Button);
    }
    CreateScrollBar();
    if (kind == FitKind::Resting) {
        plotPane_ = std::make_unique<CRestingPlotPane>(viewHost);
    } else {
        plotPane_ = std::make_unique<CActionPlotPane>(viewHost);
    }
    plotPane_->SetDialogs(dialogs_.get());
    trialsPane_ = std::make_unique<CTrialsPane>(viewHost, this, kind);
}

CGraphPage::~CGraphPage() = default;

PageButton* CGraphPage::Button(GraphButton which) const {
    const auto& buttons = Buttons();
    const auto i = static_cast<std::size_t>(which);
    return i < buttons.size() ? buttons[i].get() : nullptr;
}

std::string CGraphPage::PageTitle() const {
    return kGraphPageBaseTitle;
}

void CGraphPage::Draw(Surface& surface) {
    const Brush oldBrush = surface.SelectBrush(brushWhite);
    const Pen oldPen = surface.SelectPen(penBlack);
    MeasureClient();
    const Colour oldBack = surface.SetBackgroundColour(Rgb(192, 255, 255));
    const BackgroundMode oldMode = surface.SetBackgroundMode(BackgroundMode::Transparent);
    CreateFonts(surface);
    const Font oldFont = surface.SelectFont(fontNormal);

    const bool printing = surface.IsPrinter();
    if (printing && view != nullptr) {
        const Size size =
            GraphPrintSize(view->PrintWidth(), view->PrintHeight(), IsPortrait(surface));
        clientWidth = size.cx;
        clientHeight = size.cy;
    }
    layoutWidth_ = clientWidth;
    layoutHeight_ = clientHeight;
    surface.FillRect(Rect{0, 0, clientWidth, clientHeight}, brushLightCyan);
    DrawTitle(surface);
    PlaceGraphPane(surface);
    PlaceTablePane(surface);
    surface.SelectFont(oldFont);
    DeleteFonts();

    if (!printing) {
        for (int i = 0; i < kGraphButtonCount; ++i) {
            const Rect& r = layout_.buttons[static_cast<std::size_t>(i)];
            if (PageButton* b = Button(static_cast<GraphButton>(i))) {
                PlaceButton(*b, r.left, r.top, r.Width(), r.Height());
            }
        }
        UpdateButtons();
        if (scrollBar) scrollBar->Move(layout_.scrollBar);
    }
    surface.SetBackgroundMode(oldMode);
    surface.SetBackgroundColour(oldBack);
    surface.SelectPen(oldPen);
    surface.SelectBrush(oldBrush);
}

void CGraphPage::DrawTitle(Surface& surface) {
    const Font previous = surface.SelectFont(fontLarge);
    const int ch = surface.GetTextMetrics().tmHeight;
    layout_ = ComputeGraphPageLayout(layoutWidth_, layoutHeight_, ch);
    const TextAlign oldAlign = surface.SetTextAlign(kAlignCentreTop);
    const Colour oldText = surface.SetTextColour(Rgb(0, 0, 0));
    surface.TextOut(layout_.title, PageTitle());
    surface.SetTextColour(oldText);
    surface.SetTextAlign(oldAlign);
    surface.SelectFont(previous);
}

void CGraphPage::PlaceGraphPane(Surface& surface) {
    plotPane_->DrawIn(surface, layout_.graphPane);
}

void CGraphPage::PlaceTablePane(Surface& surface) {
    trialsPane_->DrawIn(surface, layout_.tablePane);
}

void CGraphPage::UpdateButtons() {
    if (document == nullptr) return;
    const bool resting = kind_ == FitKind::Resting;
    const int points = resting ? document->m_nRestPoints : document->m_nActionPoints;
    const bool trials = !(resting ? document->m_RestTrials : document->m_ActionTrials).empty();
    const bool fitDone = (resting ? document->m_bRestFitDone : document->m_bActionFitDone) != 0;
    if (PageButton* b = Button(kGraphButtonTryFit)) b->SetEnabled(points >= 2);
    if (PageButton* b = Button(kGraphButtonClearTrials)) b->SetEnabled(trials);
    if (PageButton* b = Button(kGraphButtonIdealCurve)) b->SetEnabled(fitDone);
}

void CGraphPage::OnVScroll(ScrollCode code, int position, PageScrollBar* bar) {
    if (bar != nullptr && bar->CommandId() == cmd::kScrollBar) {
        trialsPane_->OnVScroll(code, position, bar);
    }
}

void CGraphPage::OnEnterEditData() {
    plotPane_->OnEditData();
}

void CGraphPage::OnTryCurveFit() {
    if (document == nullptr || !dialogs_) return;
    const TrialRequest request{kind_, TrialRangeOf(kind_).initial,
                               document->m_Prefs.allowForSem != 0};
    const std::optional<TrialAnswer> answer = dialogs_->AskTrial(request);
    if (!answer) return;
    document->m_Prefs.allowForSem = answer->allowForSem ? 1 : 0;
    MakeTrial(*document, kind_, answer->value);
    // The table scrolls to its newest line while the page is drawn at once.
    document->m_bScrollToEnd = 1;
    if (view != nullptr) {
        view->Invalidate();
        view->DrawOutsidePaint([this](Surface& s) { Draw(s); });
    }
    document->m_bScrollToEnd = 0;
}

void CGraphPage::OnClearTrials() {
    if (document == nullptr || !dialogs_) return;
    if (!dialogs_->AskYesNo(kClearTrialsQuestion, kConfirmCaption)) return;
    if (kind_ == FitKind::Resting) {
        document->ClearRestTrials();
        document->m_bRestFitDone = 0;
    } else {
        document->ClearActionTrials();
        document->m_bActionFitDone = 0;
    }
    if (view != nullptr) view->Invalidate();
}

void CGraphPage::OnShowIdealCurve() {
    if (view == nullptr) return;
    view->DrawOutsidePaint([this](Surface& s) { plotPane_->ShowIdealCurveNow(s); });
}

CRestingGraphPage::CRestingGraphPage(ViewHost* viewHost, std::unique_ptr<GraphPageDialogs> dialogs)
    : CGraphPage(viewHost, std::move(dialogs), FitKind::Resting) {}

std::string CRestingGraphPage::PageTitle() const {
    return kRestingGraphPageTitle;
}

CActionGraphPage::CActionGraphPage(ViewHost* viewHost, std::unique_ptr<GraphPageDialogs> dialogs)
    : CGraphPage(viewHost, std::move(dialogs), FitKind::Action) {}

std::string CActionGraphPage::PageTitle() const {
    return kActionGraphPageTitle;
}

}  // namespace zorvel
