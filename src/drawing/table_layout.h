#pragma once

// Plain layout of the results and trials tables: which text goes on which row, in which
// colour and where across, how many rows fit, and how the scroll position moves. The table
// panes in zorvel_gui draw what these functions return.

#include <optional>
#include <string>
#include <vector>

#include "core/document.h"
#include "drawing/view_host.h"

namespace zorvel {

enum class TableKind { RestingResults, ActionResults, Trials };

// One text of a table. Plain texts are drawn centred on x with their top at the row's y;
// marked texts (sub- and superscripts) are drawn by the marked-up text drawing into the
// rectangle (x, y, width, height) of the pane, x already holding the centring correction.
struct TableCell {
    int row = 0;
    std::string text;
    bool red = false;
    bool marked = false;
    int x = 0;
    friend bool operator==(const TableCell&, const TableCell&) = default;
};

// The index of a table's last row, which is also its largest scroll position.
int TableLineCount(TableKind kind, std::size_t entries);

// Row height trunc(1.2 x font height) (at least 1) and the index, counted from the scroll
// position, of the last row that fits: height / row height - 1.
int TableRowHeight(int charHeight);
int TableVisibleRows(int paneHeight, int rowHeight);

// The y of row k at the given scroll position, or nothing when the row is not shown.
std::optional<int> TableRowTop(int row, int scrollPos, int rowHeight, int visible);

// After a result or trial was added: the position that puts the last row on the bottom
// visible row, or the old one when the last row is shown already. Held within 0..lineCount.
int ScrollToEndPosition(int lineCount, int scrollPos, int visible);

// The new scroll position for a scroll-bar event, clamped to 0..lineCount.
int ScrollPosition(ScrollCode code, int thumb, int oldPos, int lineCount);

// Centre of column c (0..3) of a results table of width w: trunc((2c + 1) w / 8).
int ResultColumnX(int column, int width);
// Left edge of a marked text of `text` centred on x: x - ((bytes - correction) x cw) / 2.
int MarkedTextX(int x, const std::string& text, int aveCharWidth, int correction = 1);

// The rows first..last (inclusive) of a table: a pane formats only the rows it shows, so its
// repaint costs the same with ten results as with ten thousand.
struct RowRange {
    int first = 0;
    int last = 2'000'000'000;
    bool Holds(int row) const { return row >= first && row <= last; }
};

// The texts of the two results tables for a pane `width` wide, on the rows of `rows`.
std::vector<TableCell> RestingResultCells(const Document& doc, int width, int aveCharWidth,
                                          RowRange rows = {});
std::vector<TableCell> ActionResultCells(const Document& doc, int width, int aveCharWidth,
                                         RowRange rows = {});

// The texts of a trials table on the rows of `rows`. With at least one trial, the best one is
// chosen (by the rule of the curve fitting, over all trials) and stored in `best`
// (restingGraph.bestTrial or actionGraph.bestTrial) as a side effect, as on every draw.
std::vector<TableCell> TrialCells(const RecordList<CurveFitTrial>& trials, CurveFitTrial*& best,
                                  bool allowForSem, const std::string& note, int width,
                                  int aveCharWidth, RowRange rows = {});

inline constexpr char kRestingTrialsNote[] = "for Resting Potentials";
inline constexpr char kActionTrialsNote[] = "for Action Potential Peaks";

}  // namespace zorvel
