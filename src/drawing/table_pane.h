#pragma once

// The text tables beside the experiment and graph pages: the resting and action results and
// the curve-fitting trials. Each is a list of rows drawn from the m_document at every paint,
// scrolled by its page's scroll bar, and scrolled to its newest row after an addition. Only
// the rows on the screen are formatted and drawn.

#include <string>
#include <vector>

#include "core/curve_fit.h"
#include "drawing/display_pane.h"
#include "drawing/table_layout.h"

namespace zorvel {

class DisplayPage;

class TablePane : public DisplayPane {
public:
    // `owner` is the page whose scroll bar this pane drives (it may have none).
    TablePane(ViewHost* m_view, DisplayPage* owner);

    void DrawIn(Surface& surface, const Rect& r) override;
    // Moves the scroll position; when it changed, redraws at once outside a paint.
    void OnVScroll(ScrollCode code, int position, PageScrollBar* bar) override;
    // Back to the first row, without drawing (another document is shown next).
    void Reset() override;

    int ScrollPos() const { return m_scrollPos; }
    // Index of the last row, also the largest scroll position.
    virtual int LineCount() const = 0;
    // The texts the next drawing shows (what a screen reader and the clipboard get).
    std::vector<TableCell> CellTexts();

protected:
    // The texts on the rows of `rows` for a pane `paneWidth` wide.
    virtual std::vector<TableCell> Cells(int paneWidth, int aveCharWidth, RowRange rows) = 0;

private:
    PageScrollBar* Bar() const;

    DisplayPage* m_owner;
    int m_scrollPos = 0;
};

class RestingResultsPane : public TablePane {
public:
    using TablePane::TablePane;
    int LineCount() const override;

protected:
    std::vector<TableCell> Cells(int paneWidth, int aveCharWidth, RowRange rows) override;
};

class ActionResultsPane : public TablePane {
public:
    using TablePane::TablePane;
    int LineCount() const override;

protected:
    std::vector<TableCell> Cells(int paneWidth, int aveCharWidth, RowRange rows) override;
};

// The trials of one kind; every draw with at least one trial also chooses the best trial and
// stores it in the m_document's reference of that kind.
class TrialsPane : public TablePane {
public:
    TrialsPane(ViewHost* m_view, DisplayPage* owner, FitKind kind);
    int LineCount() const override;

protected:
    std::vector<TableCell> Cells(int paneWidth, int aveCharWidth, RowRange rows) override;

private:
    FitKind m_kind;
};

}  // namespace zorvel
