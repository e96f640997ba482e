#pragma once

// Where a report page puts its title, report area, buttons and scroll bar, and how the report's
// lines fall into that area: on the screen from the scroll position down to the area's bottom,
// on the printer over as many printer pages as the report needs. Plain numbers, no drawing.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawing/geometry.h"
#include "drawing/view_host.h"

namespace zorvel::report {

// The page on the screen for a client area of width x height and a title font of titleHeight.
struct ScreenLayout {
    int titleTop = 0;     // top of the centred title
    int titleBottom = 0;  // where the report area starts
    Rect area{};          // the framed white report area
    Rect menuButton{};
    Rect returnButton{};
    Rect scrollBar{};  // along the area's right edge, inside the frame
};

ScreenLayout ComputeScreenLayout(int width, int height, int titleHeight);

// The report area on a printed page of width x height: 5 % margins all round.
Rect PrintArea(int width, int height);

// Vertical step from one report line to the next: 1.3 line heights, rounded.
int LineAdvance(int tmHeight);

// Left edge of a text line of textWidth centred on the area.
int TextLineLeft(const Rect& area, int textWidth);

// Left edge of the first cell of a table row of `cells` columns at `pitch`; the row is centred
// on area.left + area.right / 2, right of the area's centre by half its left margin, where
// the report tables sit.
int TableRowLeft(const Rect& area, int cells, int pitch);

// Left edges of the cells of a table row: cell i at x0 + i x pitch, unless the cell before it
// (`widths` as drawn) would then reach closer than `gap` to it; such a cell starts `gap` past
// the end of the one before, and the cells after it follow the same rule.
std::vector<int> TableCellLefts(int x0, int pitch, const std::vector<int>& widths, int gap);

// The scroll position after a scroll-bar event, clamped to 0 .. lineCount.
int ScrollTarget(ScrollCode code, int thumbPosition, int current, int lineCount);

// What the layout needs to know of one report line.
enum class LineKind { Text, TableRow, Paragraph };
struct LineBox {
    LineKind kind = LineKind::Text;
    int height = 0;  // tmHeight of the line's font
    // Paragraphs: paragraphEnd of each wrapped line (the wrapping of the marked text).
    std::vector<std::int16_t> wrappedEnds;
};

// One line (or, for a paragraph, one run of its wrapped lines) placed on a page.
struct Placement {
    std::size_t line = 0;  // index in the report's lines
    int page = 0;          // printer page from 0; always 0 on the screen
    int y = 0;             // top of the line (of the run's first wrapped line)
    int firstWrapped = 0;  // paragraphs: wrapped lines [firstWrapped, endWrapped) drawn here
    int endWrapped = 0;
};

struct ReportPlan {
    std::vector<Placement> placements;  // in drawing order
    int pages = 1;                      // printer pages used (1 on the screen)
};

// Lays the lines out in the area. On the screen (printing false) text lines and table rows
// before firstShown are skipped, the paragraph is always placed, and what does not fit below
// the area's bottom is left out. On the printer every line is placed and a line that does not
// fit starts a new printer page; a paragraph cut by the page's end goes on at the next page's
// top with its remaining wrapped lines.
ReportPlan PlanReport(const std::vector<LineBox>& lines, const Rect& area, int firstShown,
                      bool printing);

// How the marked-up text drawing stops: drawing wrapped lines from firstWrapped on, from top,
// in lines of tmHeight, the index of the first wrapped line that is left out because the next
// one would pass bottom, or the number of lines when all of them fit. At least one line is
// always taken.
int WrappedLinesEnd(const std::vector<std::int16_t>& wrappedEnds, int tmHeight, int top, int bottom,
                    int firstWrapped);

}  // namespace zorvel::report
