/*
 * Turns a document's results or a list of curve-fitting trials into text cells, each with a row
 * and an x, and does the integer arithmetic for scrolling through them. The cell builders lay out
 * the headings first and format an entry only when its row falls in the requested range. Rows
 * count from the top of the whole table, not of the pane; TableRowTop later turns them into a y.
 * TableLineCount must agree with the rows the builders use, so a row moved in one has to be moved
 * in the other.
 */
#include "drawing/table_layout.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/curve_fit.h"
#include "core/number_format.h"

namespace zorvel {

namespace {
void Centred(std::vector<TableCell>& cells, int row, std::string text, bool red, int x) {
    cells.push_back({row, std::move(text), red, false, x});
}

void Marked(std::vector<TableCell>& cells, int row, std::string text, bool red, int x, int cw,
            int correction = 1) {
    // Worked out before the text is moved into the cell, because MarkedTextX needs its length.
    const int left = MarkedTextX(x, text, cw, correction);
    cells.push_back({row, std::move(text), red, true, left});
}

// Rows 0 .. 7 (resting) or 0 .. 8 (action): the two solutions.
void SolutionRows(std::vector<TableCell>& cells, int width, int cw, double ko, const double* cholo,
                  double nao) {
    const int mid = width / 2;
    Centred(cells, 0, "Cell Membrane Potentials", true, mid);
    Centred(cells, 2, "Internal Cations", true, mid);
    // The internal concentrations are constants here; only the external ones come from the caller.
    Marked(cells, 3, "[K]\200i = " + FormatFixed(150.0, 1), false, mid, cw);
    Marked(cells, 4, "[Na]\200i = " + FormatFixed(15.0, 1), false, mid, cw);
    Centred(cells, 5, "External Cations", true, mid);
    Marked(cells, 6, "[K]\200o = " + FormatFixed(ko, 1), false, mid, cw);
    // Without `cholo` the sodium line takes row 7; with it, choline takes row 7 and sodium moves
    // down to row 8. That one row is why the action table's headings and results start one row
    // lower than the resting table's.
    int row = 7;
    if (cholo != nullptr) {
        Marked(cells, row++, "[chol]\200o = " + FormatFixed(*cholo, 1), false, mid, cw);
    }
    Marked(cells, row, "[Na]\200o = " + FormatFixed(nao, 1), false, mid, cw);
}

void ResultHeads(std::vector<TableCell>& cells, int row, const char* firstHead, int width, int cw) {
    Marked(cells, row, firstHead, true, ResultColumnX(0, width), cw);
    Centred(cells, row, "Vav(mv)", true, ResultColumnX(1, width));
    Centred(cells, row, "SEM", true, ResultColumnX(2, width));
    Centred(cells, row, "n", true, ResultColumnX(3, width));
}

void ResultRow(std::vector<TableCell>& cells, int row, double conc, double v, double sem,
               std::int32_t n, int width) {
    Centred(cells, row, FormatFixed(conc, 1), false, ResultColumnX(0, width));
    Centred(cells, row, FormatFixed(v, 1), false, ResultColumnX(1, width));
    Centred(cells, row, FormatFixed(sem, 1), false, ResultColumnX(2, width));
    Centred(cells, row, std::to_string(n), false, ResultColumnX(3, width));
}

}  // namespace

int TableLineCount(TableKind kind, std::size_t entries) {
    // Capped before the conversion, so a huge count neither overflows int nor does so when the
    // heading rows are added.
    const int n = static_cast<int>(std::min<std::size_t>(entries, 1'000'000));
    switch (kind) {
        case TableKind::RestingResults:
            // Results start on row 11, so the last of n is on row 11 + n - 1 = n + 10; the action
            // table starts on row 12 and ends on n + 11. An empty table still reports 10 or 11,
            // although its cells stop at the solutions.
            return n + 10;
        case TableKind::ActionResults:
            return n + 11;
        case TableKind::Trials:
            // The standard error, the last line under the trials, is on row n + 13.
            return n + 13;
    }
    return n;
}

// A font height of 16 gives 19.2, cut to 19. The lower bound of 1 keeps the result usable as a
// divisor.
int TableRowHeight(int charHeight) {
    return std::max(1, static_cast<int>(1.2 * charHeight));
}

int TableVisibleRows(int paneHeight, int rowHeight) {
    // The result is an index, not a count: 200 / 19 = 10 whole rows fit, so it is 9. A pane lower
    // than one row gives -1, which callers have to cope with.
    return paneHeight / std::max(1, rowHeight) - 1;
}

std::optional<int> TableRowTop(int row, int scrollPos, int rowHeight, int visible) {
    const int shown = row - scrollPos;
    // Both ends count as shown. With scroll position 5, row height 19 and `visible` 9, row 12
    // lands at y = 133, row 14 is the last one drawn and row 15 is dropped.
    if (shown < 0 || shown > visible) {
        return std::nullopt;
    }
    return rowHeight * shown;
}

int ScrollToEndPosition(int lineCount, int scrollPos, int visible) {
    // With last row 30, position 5 and `visible` 9 the excess is 16, so the position becomes 21
    // and row 30 is on the bottom line (21 + 9). An excess of zero or less means the last row is
    // already in view and the position stays.
    const int excess = lineCount - scrollPos - visible;
    if (excess > 0) {
        scrollPos += excess;
    }
    // A pane lower than one row (visible = -1) would otherwise scroll past the last row.
    return std::clamp(scrollPos, 0, std::max(0, lineCount));
}

int ScrollPosition(ScrollCode code, int thumb, int oldPos, int lineCount) {
    int pos = oldPos;
    switch (code) {
        case ScrollCode::LineUp:
            pos = oldPos - 1;
            break;
        case ScrollCode::LineDown:
            pos = oldPos + 1;
            break;
        case ScrollCode::PageUp:
            // A page is ten rows whatever the pane's height.
            pos = oldPos - 10;
            break;
        case ScrollCode::PageDown:
            pos = oldPos + 10;
            break;
        case ScrollCode::ThumbPosition:
        case ScrollCode::ThumbTrack:
            // `thumb` is read for these two codes only; the others work from the old position.
            pos = thumb;
            break;
        case ScrollCode::Top:
            pos = 0;
            break;
        case ScrollCode::Bottom:
            pos = lineCount;
            break;
        case ScrollCode::EndScroll:
            break;
    }
    return std::clamp(pos, 0, std::max(0, lineCount));
}

int ResultColumnX(int column, int width) {
    // Multiplied before dividing, so that truncation happens once: a width of 400 gives centres at
    // 50, 150, 250 and 350.
    return (2 * column + 1) * width / 8;
}

int MarkedTextX(int x, const std::string& text, int aveCharWidth, int correction) {
    // `correction` takes bytes that should not count towards the width out of the length. For 13
    // bytes, a correction of 1 and a character width of 8, the text starts 48 pixels left of x.
    // This is an estimate from the average width, not a measurement.
    return x - ((static_cast<int>(text.size()) - correction) * aveCharWidth) / 2;
}

namespace {

// Indices of the entries of a list whose rows (firstRow + index) fall in the range.
std::pair<std::size_t, std::size_t> EntriesShown(std::size_t count, int firstRow, RowRange rows) {
    // Widened to long long so that the subtraction cannot overflow at extreme row numbers. The
    // result is half open: 50 entries from row 11 with rows 5..14 asked for give {0, 4}, which are
    // rows 11 to 14.
    const long long from = std::max<long long>(0, static_cast<long long>(rows.first) - firstRow);
    const long long to = std::min<long long>(static_cast<long long>(count),
                                             static_cast<long long>(rows.last) - firstRow + 1);
    // Has to come before the casts, as `to` is negative when the range ends above the first entry.
    if (to <= from) return {0, 0};
    return {static_cast<std::size_t>(from), static_cast<std::size_t>(to)};
}

// Keeps the cells on the rows of the range.
std::vector<TableCell> Shown(std::vector<TableCell> cells, RowRange rows) {
    std::erase_if(cells, [&](const TableCell& c) { return !rows.Holds(c.row); });
    return cells;
}

}  // namespace

std::vector<TableCell> RestingResultCells(const Document& doc, int width, int aveCharWidth,
                                          RowRange rows) {
    std::vector<TableCell> cells;
    SolutionRows(cells, width, aveCharWidth, doc.resting.ko, nullptr, doc.resting.nao);
    if (doc.resting.results.empty()) {
        return Shown(std::move(cells), rows);
    }
    Centred(cells, 9, "Average Resting Potentials", true, width / 2);
    ResultHeads(cells, 10, "[K]\200o", width, aveCharWidth);
    // The headings are filtered before the results are added; the loop below then adds only rows
    // already inside the range, so nothing has to be filtered again.
    cells = Shown(std::move(cells), rows);
    const auto [from, to] = EntriesShown(doc.resting.results.size(), 11, rows);
    for (std::size_t i = from; i < to; ++i) {
        const RestingResult& r = *doc.resting.results[i];
        ResultRow(cells, 11 + static_cast<int>(i), r.ko, r.vm, r.sem, r.n, width);
    }
    return cells;
}

std::vector<TableCell> ActionResultCells(const Document& doc, int width, int aveCharWidth,
                                         RowRange rows) {
    std::vector<TableCell> cells;
    SolutionRows(cells, width, aveCharWidth, doc.action.ko, &doc.action.cholo, doc.action.nao);
    if (doc.action.results.empty()) {
        return Shown(std::move(cells), rows);
    }
    Centred(cells, 10, "Average Action Potentials", true, width / 2);
    ResultHeads(cells, 11, "[Na]\200o", width, aveCharWidth);
    cells = Shown(std::move(cells), rows);
    const auto [from, to] = EntriesShown(doc.action.results.size(), 12, rows);
    for (std::size_t i = from; i < to; ++i) {
        const ActionResult& r = *doc.action.results[i];
        ResultRow(cells, 12 + static_cast<int>(i), r.nao, r.vap, r.sem, r.n, width);
    }
    return cells;
}

std::vector<TableCell> TrialCells(const RecordList<CurveFitTrial>& trials, CurveFitTrial*& best,
                                  bool allowForSem, const std::string& note, int width,
                                  int aveCharWidth, RowRange rows) {
    std::vector<TableCell> cells;
    const int mid = width / 2;
    const int col0 = width / 4;
    const int col1 = 3 * width / 4;
    Centred(cells, 0, "Curve-Fitting Trials", true, mid);
    Centred(cells, 1, allowForSem ? "* Corrected for SEMs *" : "Not Corrected for SEMs", false,
            mid);
    Marked(cells, 2, "P\200N\200a / P\200K", true, col0, aveCharWidth, 2);
    Centred(cells, 2, "Av Sum Sqrs", true, col1);
    const int n = static_cast<int>(trials.size());
    const auto [from, to] = EntriesShown(trials.size(), 3, rows);
    for (std::size_t i = from; i < to; ++i) {
        const CurveFitTrial& t = *trials[i];
        const int row = 3 + static_cast<int>(i);
        Centred(cells, row, FormatFixed(t.p, 4), false, col0);
        Centred(cells, row, FormatFixed(TrialScore(t, allowForSem), 3), false, col1);
    }
    // Chosen over the whole list, not only the rows in range, so scrolling cannot change the
    // result. Without trials the function returns before `best` is assigned, and the caller's
    // pointer keeps its old value.
    const int bestIndex = BestTrialIndex(trials, allowForSem);
    if (bestIndex < 0) {
        return Shown(std::move(cells), rows);
    }
    // A plain pointer into the list, which keeps ownership: it is valid only as long as that trial
    // exists.
    best = trials[static_cast<std::size_t>(bestIndex)].get();
    // The summary follows the trials, so its rows move with n: with 5 trials they fill rows 3 to
    // 7, row 8 stays blank, this heading is on row 9 and the last line on row 18.
    Marked(cells, n + 4, "Best Value of P\200N\200a / P\200K", true, mid, aveCharWidth, 2);
    Centred(cells, n + 5, "= " + FormatFixed(best->p, 4), false, mid);
    Centred(cells, n + 6, note, false, mid);
    Centred(cells, n + 8, "Average Sum of Squares", true, mid);
    Centred(cells, n + 9, "= " + FormatFixed(TrialScore(*best, allowForSem), 4), false, mid);
    Centred(cells, n + 11, "Standard Error", true, mid);
    Marked(cells, n + 12, "of Estimate, S\200y", true, mid, aveCharWidth);
    Centred(cells, n + 13, "= " + FormatFixed(best->s, 5), false, mid);
    return Shown(std::move(cells), rows);
}

}  // namespace zorvel
