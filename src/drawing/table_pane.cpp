#include "drawing/table_pane.h"

#include "drawing/display_page.h"
#include "drawing/marked_text.h"
#include "drawing/shared_drawing_objects.h"
#include "core/document.h"
#include "drawing/surface.h"

namespace zorvel {

CTablePane::CTablePane(ViewHost* viewHost, CDisplayPage* owner)
    : CDisplayPane(viewHost), owner_(owner) {}

PageScrollBar* CTablePane::Bar() const {
    return owner_ != nullptr ? owner_->ScrollBar() : nullptr;
}

void CTablePane::DrawIn(Surface& surface, const Rect& r) {
    surface.SelectBrush(brushWhite);
    surface.SelectPen(penBlack);
    const int lines = LineCount();
    PageScrollBar* bar = Bar();
    if (bar != nullptr) {
        bar->SetRange(0, lines);
    }
    StoreDrawRect(surface, r);
    // Both edges belong to the table: its border is one pixel wider and higher than r.
    width = r.right - r.left + 1;
    height = r.bottom - r.top + 1;
    const Point previousOrg = surface.SetWindowOrg({-r.left, -r.top});
    surface.Rectangle(0, 0, width, height);

    CreateFonts(surface);
    const Font previousFont = surface.SelectFont(fontNormal);
    const Colour previousColour = surface.SetTextColour(Rgb(0, 0, 0));
    const TextMetrics tm = surface.GetTextMetrics();
    const int rowH = TableRowHeight(tm.tmHeight);
    const int visible = TableVisibleRows(height, rowH);
    if (document != nullptr && document->m_bScrollToEnd == 1) {
        const int pos = ScrollToEndPosition(lines, scrollPos_, visible);
        if (pos != scrollPos_) {
            scrollPos_ = pos;
            if (bar != nullptr) {
                bar->SetPosition(scrollPos_);
            }
        }
    }
    for (const TableCell& cell : Cells(width, tm.tmAveCharWidth)) {
        const auto y = TableRowTop(cell.row, scrollPos_, rowH, visible);
        if (!y) {
            continue;
        }
        surface.SetTextColour(cell.red ? Rgb(255, 0, 0) : Rgb(0, 0, 0));
        if (cell.marked) {
            DrawMarkedText(surface, cell.text, {cell.x, *y, width, height});
        } else {
            surface.SetTextAlign(kAlignCentreTop);
            surface.TextOut(cell.x, *y, cell.text);
        }
    }
    surface.SetTextColour(previousColour);

    surface.SelectPen(penBlack);
    surface.SelectBrush(brushHollow);
    surface.Rectangle(0, 0, width, height);
    surface.SetWindowOrg(previousOrg);
    surface.SelectFont(previousFont);
    DeleteFonts();
}

void CTablePane::OnVScroll(ScrollCode code, int position, PageScrollBar* bar) {
    const int pos = ScrollPosition(code, position, scrollPos_, LineCount());
    if (bar == nullptr) {
        bar = Bar();
    }
    if (bar != nullptr) {
        bar->SetPosition(pos);
    }
    if (pos == scrollPos_) {
        return;
    }
    scrollPos_ = pos;
    if (view != nullptr) {
        view->DrawOutsidePaint([this](Surface& surface) { Draw(surface); });
    }
}

int CRestingResultsPane::LineCount() const {
    return TableLineCount(TableKind::RestingResults,
                          document != nullptr ? document->m_RestResults.size() : 0);
}

std::vector<TableCell> CRestingResultsPane::Cells(int paneWidth, int aveCharWidth) {
    if (document == nullptr) {
        return {};
    }
    return RestingResultCells(*document, paneWidth, aveCharWidth);
}

int CActionResultsPane::LineCount() const {
    return TableLineCount(TableKind::ActionResults,
                          document != nullptr ? document->m_ActionResults.size() : 0);
}

std::vector<TableCell> CActionResultsPane::Cells(int paneWidth, int aveCharWidth) {
    if (document == nullptr) {
        return {};
    }
    return ActionResultCells(*document, paneWidth, aveCharWidth);
}

CTrialsPane::CTrialsPane(ViewHost* viewHost, CDisplayPage* owner, FitKind kind)
    : CTablePane(viewHost, owner), kind_(kind) {}

int CTrialsPane::LineCount() const {
    if (document == nullptr) {
        return TableLineCount(TableKind::Trials, 0);
    }
    const auto& trials =
        kind_ == FitKind::Resting ? document->m_RestTrials : document->m_ActionTrials;
    return TableLineCount(TableKind::Trials, trials.size());
}

std::vector<TableCell> CTrialsPane::Cells(int paneWidth, int aveCharWidth) {
    if (document == nullptr) {
        return {};
    }
    const bool resting = kind_ == FitKind::Resting;
    return TrialCells(resting ? document->m_RestTrials : document->m_ActionTrials,
                      resting ? document->m_pBestRestTrial : document->m_pBestActionTrial,
                      document->m_Prefs.allowForSem != 0,
                      resting ? kRestingTrialsNote : kActionTrialsNote, paneWidth, aveCharWidth);
}

}  // namespace zorvel
