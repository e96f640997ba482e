/*
 * Draws a scrollable text table into its pane and keeps the scroll position in step with the
 * page's scroll bar. The base class does the drawing and scrolling; the derived panes supply the
 * line count and the cells, read afresh from the document at each draw. A draw settles the scroll
 * position first, then asks for just the rows in view. The pane's own position is the one that
 * counts, and the bar is set to match it. The bar and the document may both be absent.
 */
#include "drawing/table_pane.h"

#include <algorithm>

#include "core/document.h"
#include "drawing/display_page.h"
#include "drawing/marked_text.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/surface.h"

namespace zorvel {

TablePane::TablePane(ViewHost* viewHost, DisplayPage* owner)
    : DisplayPane(viewHost), m_owner(owner) {}

PageScrollBar* TablePane::Bar() const {
    return m_owner != nullptr ? m_owner->ScrollBar() : nullptr;
}

void TablePane::DrawIn(Surface& surface, const Rect& r) {
    surface.SelectBrush(brushWhite);
    surface.SelectPen(penBlack);
    const int lines = LineCount();
    PageScrollBar* bar = Bar();
    if (bar != nullptr) {
        // Set at each draw because the line count follows the document.
        bar->SetRange(0, lines);
    }
    StoreDrawRect(surface, r);
    // Both edges belong to the table: its border is one pixel wider and higher than r.
    m_width = r.right - r.left + 1;
    m_height = r.bottom - r.top + 1;
    // Moves the origin to the pane's top left corner, so everything below uses pane coordinates
    // until the old origin is put back.
    const Point previousOrg = surface.SetWindowOrg({-r.left, -r.top});
    surface.Rectangle(0, 0, m_width, m_height);

    CreateFonts(surface);
    const Font previousFont = surface.SelectFont(m_fontNormal);
    const Colour previousColour = surface.SetTextColour(Rgb(0, 0, 0));
    // A table that became shorter (trials cleared) keeps a position inside it.
    if (m_scrollPos > lines || m_scrollPos < 0) {
        m_scrollPos = std::clamp(m_scrollPos, 0, std::max(0, lines));
        if (bar != nullptr) {
            bar->SetPosition(m_scrollPos);
        }
    }
    // Read after the normal font is selected, since the row height and the centring of marked
    // texts depend on its metrics.
    const TextMetrics tm = surface.GetTextMetrics();
    const int rowH = TableRowHeight(tm.tmHeight);
    const int visible = TableVisibleRows(m_height, rowH);
    if (m_document != nullptr && m_document->experiment.scrollToEnd) {
        // Done after the position was brought inside the table, and again at each draw while the
        // flag is set, so the last row stays in view.
        const int pos = ScrollToEndPosition(lines, m_scrollPos, visible);
        if (pos != m_scrollPos) {
            m_scrollPos = pos;
            if (bar != nullptr) {
                bar->SetPosition(m_scrollPos);
            }
        }
    }
    // With `visible` at -1 the range still holds one row, but TableRowTop then rejects it and no
    // text is drawn. Cells is called all the same, which lets the trials pane update its best
    // trial.
    const RowRange shown{m_scrollPos, m_scrollPos + std::max(visible, 0)};
    for (const TableCell& cell : Cells(m_width, tm.tmAveCharWidth, shown)) {
        const auto y = TableRowTop(cell.row, m_scrollPos, rowH, visible);
        if (!y) {
            continue;
        }
        surface.SetTextColour(cell.red ? Rgb(255, 0, 0) : Rgb(0, 0, 0));
        if (cell.marked) {
            DrawMarkedText(surface, cell.text, {cell.x, *y, m_width, m_height});
        } else {
            // Set for each plain text, so it does not depend on what drawing a marked text left
            // behind.
            surface.SetTextAlign(kAlignCentreTop);
            surface.TextOut(cell.x, *y, cell.text);
        }
    }
    surface.SetTextColour(previousColour);

    // The border is drawn a second time, over any text that ran across it; the hollow brush leaves
    // the inside as it is.
    surface.SelectPen(penBlack);
    surface.SelectBrush(brushHollow);
    surface.Rectangle(0, 0, m_width, m_height);
    surface.SetWindowOrg(previousOrg);
    // The old font goes back in first, so that no font is deleted while still selected.
    surface.SelectFont(previousFont);
    DeleteFonts();
}

void TablePane::OnVScroll(ScrollCode code, int position, PageScrollBar* bar) {
    const int pos = ScrollPosition(code, position, m_scrollPos, LineCount());
    if (bar == nullptr) {
        bar = Bar();
    }
    if (bar != nullptr) {
        // Set even when the position did not change, so the bar shows the clamped value: PageUp
        // from row 3 gives -7, held at 0.
        bar->SetPosition(pos);
    }
    if (pos == m_scrollPos) {
        return;
    }
    // Stored before drawing, because DrawIn reads it to choose the rows.
    m_scrollPos = pos;
    if (m_view != nullptr) {
        m_view->DrawOutsidePaint(ScreenRect(), [this](Surface& surface) { Draw(surface); });
    }
}

void TablePane::Reset() {
    m_scrollPos = 0;
    // The bar's range is left alone here; the next draw sets it.
    if (PageScrollBar* bar = Bar()) {
        bar->SetPosition(0);
    }
}

int RestingResultsPane::LineCount() const {
    // Without a document this counts as an empty table, giving 10 rather than 0.
    return TableLineCount(TableKind::RestingResults,
                          m_document != nullptr ? m_document->resting.results.size() : 0);
}

std::vector<TableCell> RestingResultsPane::Cells(int paneWidth, int aveCharWidth, RowRange rows) {
    if (m_document == nullptr) {
        return {};
    }
    return RestingResultCells(*m_document, paneWidth, aveCharWidth, rows);
}

int ActionResultsPane::LineCount() const {
    return TableLineCount(TableKind::ActionResults,
                          m_document != nullptr ? m_document->action.results.size() : 0);
}

std::vector<TableCell> ActionResultsPane::Cells(int paneWidth, int aveCharWidth, RowRange rows) {
    if (m_document == nullptr) {
        return {};
    }
    return ActionResultCells(*m_document, paneWidth, aveCharWidth, rows);
}

TrialsPane::TrialsPane(ViewHost* viewHost, DisplayPage* owner, FitKind kind)
    : TablePane(viewHost, owner), m_kind(kind) {}

int TrialsPane::LineCount() const {
    if (m_document == nullptr) {
        return TableLineCount(TableKind::Trials, 0);
    }
    const auto& trials = m_kind == FitKind::Resting ? m_document->restingGraph.trials
                                                    : m_document->actionGraph.trials;
    return TableLineCount(TableKind::Trials, trials.size());
}

std::vector<TableCell> TrialsPane::Cells(int paneWidth, int aveCharWidth, RowRange rows) {
    if (m_document == nullptr) {
        return {};
    }
    const bool resting = m_kind == FitKind::Resting;
    // Both choices are references into the document, not copies, so the best trial picked by
    // TrialCells is written straight to the graph of this pane's kind. It is therefore refreshed
    // by drawing, not by adding a trial.
    return TrialCells(
        resting ? m_document->restingGraph.trials : m_document->actionGraph.trials,
        resting ? m_document->restingGraph.bestTrial : m_document->actionGraph.bestTrial,
        m_document->prefs.allowForSem != 0, resting ? kRestingTrialsNote : kActionTrialsNote,
        paneWidth, aveCharWidth, rows);
}

}  // namespace zorvel
