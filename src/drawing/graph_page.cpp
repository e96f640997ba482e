/*
 * Shows measured results as a plot beside a table of trial fits, and lets the user try a fit,
 * clear the trials or show the ideal curve. Both graph pages share this code: the fit kind chooses
 * the plot pane and the part of the document that is used, and the virtual PageTitle supplies the
 * heading. The commands change the document and then have the page repainted, and each drawing on
 * the screen also brings the buttons up to date. Within Draw the title must come first, because
 * DrawTitle computes the layout that the panes, buttons and scroll bar are placed by.
 */
#include "drawing/graph_page.h"

#include "core/document.h"
#include "core/trial_dialog_rules.h"
#include "drawing/background_fill.h"
#include "drawing/command_ids.h"
#include "drawing/data_plot_pane.h"
#include "drawing/display_page.h"
#include "drawing/graph_page_dialogs.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/surface.h"
#include "drawing/table_pane.h"

namespace zorvel {

// Adds the buttons in table order, which must match the GraphButton values that Button uses as
// indices. The plot has one class for each kind, while the trials table is a single class that is
// told the kind.
GraphPage::GraphPage(ViewHost* viewHost, std::unique_ptr<GraphPageDialogs> dialogs, FitKind kind)
    : DisplayPage(viewHost), m_kind(kind), m_dialogs(std::move(dialogs)) {
    for (const GraphButtonEntry& button : kGraphButtons) {
        AddButton(button.caption, button.commandId,
                  button.dialogBarFont ? ButtonFontKind::DialogBar : ButtonFontKind::Button);
    }
    CreateScrollBar();
    if (kind == FitKind::Resting) {
        m_plotPane = std::make_unique<RestingPlotPane>(viewHost);
    } else {
        m_plotPane = std::make_unique<ActionPlotPane>(viewHost);
    }
    // The plot pane only borrows the dialogs; the page owns them. The pointer is null if the page
    // was made without dialogs.
    m_plotPane->SetDialogs(m_dialogs.get());
    m_trialsPane = std::make_unique<TrialsPane>(viewHost, this, kind);
}

GraphPage::~GraphPage() = default;

// Returns null for a value past the end of the list; a negative one becomes a huge index in the
// cast and is caught by the same test.
PageButton* GraphPage::Button(GraphButton which) const {
    const auto& buttons = Buttons();
    const auto i = static_cast<std::size_t>(which);
    return i < buttons.size() ? buttons[i].get() : nullptr;
}

std::string GraphPage::PageTitle() const {
    return kGraphPageBaseTitle;
}

// Draws the whole page on the screen or on a printer, and is also called directly by
// OnTryCurveFit. The surface's settings are restored at the end.
void GraphPage::Draw(Surface& surface) {
    const Brush oldBrush = surface.SelectBrush(brushWhite);
    const Pen oldPen = surface.SelectPen(penBlack);
    MeasureClient();
    const Colour oldBack = surface.SetBackgroundColour(Rgb(192, 255, 255));
    const BackgroundMode oldMode = surface.SetBackgroundMode(BackgroundMode::Transparent);
    CreateFonts(surface);
    const Font oldFont = surface.SelectFont(m_fontNormal);

    const bool printing = surface.IsPrinter();
    if (printing && m_view != nullptr) {
        const Size size =
            GraphPrintSize(m_view->PrintWidth(), m_view->PrintHeight(), IsPortrait(surface));
        // The printed size replaces the measured client size in the members themselves;
        // MeasureClient runs again at the start of the next drawing.
        m_clientWidth = size.cx;
        m_clientHeight = size.cy;
    }
    m_layoutWidth = m_clientWidth;
    m_layoutHeight = m_clientHeight;
    const Rect page{0, 0, m_clientWidth, m_clientHeight};
    if (printing) {
        surface.FillRect(page, brushLightCyan);
    } else {
        // The two panes paint over their rectangles: the background goes only around them.
        const Font previous = surface.SelectFont(m_fontLarge);
        // The background has to be filled before the title is drawn, so the layout is needed
        // before DrawTitle stores it. It is computed here from the same size and the same large
        // font height, which makes the two agree.
        const GraphPageLayout layout = ComputeGraphPageLayout(m_layoutWidth, m_layoutHeight,
                                                              surface.GetTextMetrics().tmHeight);
        surface.SelectFont(previous);
        FillAround(surface, page, {layout.graphPane, layout.tablePane}, brushLightCyan);
    }
    DrawTitle(surface);
    PlaceGraphPane(surface);
    PlaceTablePane(surface);
    surface.SelectFont(oldFont);
    DeleteFonts();

    if (!printing) {
        for (int i = 0; i < kGraphButtonCount; ++i) {
            const Rect& r = m_layout.buttons[static_cast<std::size_t>(i)];
            if (PageButton* b = Button(static_cast<GraphButton>(i))) {
                PlaceButton(*b, r.left, r.top, r.Width(), r.Height());
            }
        }
        // Done with each drawing on the screen, so a command that changes the document only has to
        // invalidate the view for the buttons to follow.
        UpdateButtons();
        if (m_scrollBar) m_scrollBar->Move(m_layout.scrollBar);
    }
    surface.SetBackgroundMode(oldMode);
    surface.SetBackgroundColour(oldBack);
    surface.SelectPen(oldPen);
    surface.SelectBrush(oldBrush);
}

// Besides drawing the title, this sets m_layout for the rest of the drawing. The layout depends on
// the height of the large font, so that font must be selected before the metrics are read.
void GraphPage::DrawTitle(Surface& surface) {
    const Font previous = surface.SelectFont(m_fontLarge);
    const int ch = surface.GetTextMetrics().tmHeight;
    m_layout = ComputeGraphPageLayout(m_layoutWidth, m_layoutHeight, ch);
    const TextAlign oldAlign = surface.SetTextAlign(kAlignCentreTop);
    const Colour oldText = surface.SetTextColour(Rgb(0, 0, 0));
    surface.TextOut(m_layout.title, PageTitle());
    surface.SetTextColour(oldText);
    surface.SetTextAlign(oldAlign);
    surface.SelectFont(previous);
}

void GraphPage::PlaceGraphPane(Surface& surface) {
    m_plotPane->DrawIn(surface, m_layout.graphPane);
}

void GraphPage::PlaceTablePane(Surface& surface) {
    m_trialsPane->DrawIn(surface, m_layout.tablePane);
}

// Reads the graph of the page's own kind. Without a document the buttons keep their present state.
void GraphPage::UpdateButtons() {
    if (m_document == nullptr) return;
    const bool resting = m_kind == FitKind::Resting;
    const int points =
        resting ? m_document->restingGraph.pointCount : m_document->actionGraph.pointCount;
    const bool trials =
        !(resting ? m_document->restingGraph.trials : m_document->actionGraph.trials).empty();
    const bool fitDone =
        (resting ? m_document->restingGraph.fitDone : m_document->actionGraph.fitDone) != 0;
    // A fit needs at least two points: with 1 the button is disabled, with 2 it is enabled.
    if (PageButton* b = Button(kGraphButtonTryFit)) b->SetEnabled(points >= 2);
    if (PageButton* b = Button(kGraphButtonClearTrials)) b->SetEnabled(trials);
    if (PageButton* b = Button(kGraphButtonIdealCurve)) b->SetEnabled(fitDone);
}

void GraphPage::OnVScroll(ScrollCode code, int position, PageScrollBar* bar) {
    if (bar != nullptr && bar->CommandId() == cmd::kScrollBar) {
        m_trialsPane->OnVScroll(code, position, bar);
    }
}

void GraphPage::OnEnterEditData() {
    m_plotPane->OnEditData();
}

// Asks for a trial value, starting from the initial value for this kind, and adds the trial to the
// document. A cancelled dialog leaves the document unchanged, including the preference.
void GraphPage::OnTryCurveFit() {
    if (m_document == nullptr || !m_dialogs) return;
    const TrialRequest request{m_kind, TrialRangeOf(m_kind).initial,
                               m_document->prefs.allowForSem != 0};
    const std::optional<TrialAnswer> answer = m_dialogs->AskTrial(request);
    if (!answer) return;
    // Stored before MakeTrial, which receives the document and so finds the new preference in it.
    m_document->prefs.allowForSem = answer->allowForSem ? 1 : 0;
    MakeTrial(*m_document, m_kind, answer->value);
    // The table scrolls to its newest line while the page is drawn at once.
    m_document->experiment.scrollToEnd = true;
    if (m_view != nullptr) {
        m_view->Invalidate();
        // Draws now, while scrollToEnd is still set. The flag is cleared afterwards, so later
        // repaints do not take the table back to its end.
        m_view->DrawOutsidePaint(m_view->ClientRect(), [this](Surface& s) { Draw(s); });
    }
    m_document->experiment.scrollToEnd = false;
}

// Clears the trials only after the user confirms. The repaint then also disables the buttons that
// no longer apply.
void GraphPage::OnClearTrials() {
    if (m_document == nullptr || !m_dialogs) return;
    if (!m_dialogs->AskYesNo(kClearTrialsQuestion, kConfirmCaption)) return;
    if (m_kind == FitKind::Resting) {
        m_document->ClearRestFit();
    } else {
        m_document->ClearActionFit();
    }
    if (m_view != nullptr) m_view->Invalidate();
}

// Paints only in the plot pane's present rectangle and leaves the rest of the page as it is.
void GraphPage::OnShowIdealCurve() {
    if (m_view == nullptr) return;
    m_view->DrawOutsidePaint(m_plotPane->ScreenRect(),
                             [this](Surface& s) { m_plotPane->ShowIdealCurveNow(s); });
}

void GraphPage::OnDocumentReplaced() {
    m_trialsPane->Reset();
}

RestingGraphPage::RestingGraphPage(ViewHost* viewHost, std::unique_ptr<GraphPageDialogs> dialogs)
    : GraphPage(viewHost, std::move(dialogs), FitKind::Resting) {}

// DrawTitle calls this through the virtual function, so the title is all this page has to add to
// the shared drawing.
std::string RestingGraphPage::PageTitle() const {
    return kRestingGraphPageTitle;
}

ActionGraphPage::ActionGraphPage(ViewHost* viewHost, std::unique_ptr<GraphPageDialogs> dialogs)
    : GraphPage(viewHost, std::move(dialogs), FitKind::Action) {}

std::string ActionGraphPage::PageTitle() const {
    return kActionGraphPageTitle;
}

}  // namespace zorvel
