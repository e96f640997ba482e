/*
 * Computes where the parts of a report go, as whole-number rectangles and line positions, from
 * window, page and font sizes. PlanReport walks the lines with a running y and page number and
 * lets WrappedRun decide where a paragraph must stop. WrappedLinesEnd exposes that same stopping
 * rule, so that drawing and planning can break at the same wrapped line. Nothing is kept between
 * calls.
 */
#include "drawing/report_layout.h"

#include <algorithm>
#include <cmath>

#include "drawing/marked_text.h"

namespace zorvel::report {

namespace {

// Cuts towards zero, so edges of ordinary sizes round down: 32.5 becomes 32.
int Trunc(double v) {
    return static_cast<int>(v);
}

constexpr int kScrollBarWidth = 16;
// Page-up and page-down move by ten report lines, whatever the window's height.
constexpr int kPageScrollLines = 10;

// Where a run of wrapped lines stops, and the y below its last line.
struct RunEnd {
    int end = 0;
    int y = 0;
};

// Each line is taken before the test, which asks whether another line would still fit; this is why
// at least one is taken if any remain. With h 10, steps of 13, top 0 and bottom 40, y goes 13, 26,
// 39; 39 + 10 passes 40, so the run ends at index 3 with y 39. A `first` at or past the end
// returns `top` unchanged.
RunEnd WrappedRun(const std::vector<std::int16_t>& ends, int h, int top, int bottom, int first) {
    const int count = static_cast<int>(ends.size());
    int y = top;
    for (int i = std::max(0, first); i < count;) {
        y += MarkedLineAdvance(h, ends[static_cast<std::size_t>(i)] != 0);
        ++i;
        if (y + h > bottom) return {i, y};
    }
    return {count, y};
}

}  // namespace

ScreenLayout ComputeScreenLayout(int width, int height, int titleHeight) {
    const double w = width;
    const double h = height;
    ScreenLayout l;
    l.titleTop = titleHeight / 5;
    l.titleBottom = Trunc(1.3 * titleHeight);
    // The right edge gives up the scroll bar's width. For a width of 1000 the area runs from 50 to
    // 934 and the bar from 933 to 949, overlapping the area by one pixel.
    l.area =
        Rect{Trunc(0.05 * w), l.titleBottom, Trunc(0.95 * w) - kScrollBarWidth, Trunc(0.84 * h)};
    const int buttonWidth = Trunc(0.2 * w);
    const int buttonHeight = Trunc(0.08 * h);
    const int buttonTop = Trunc(0.88 * h);
    // Both buttons are 0.2 wide, so they span 0.25 to 0.45 and 0.55 to 0.75, symmetrical about the
    // middle.
    const int menuLeft = Trunc(0.25 * w);
    const int returnLeft = Trunc(0.55 * w);
    l.menuButton = Rect{menuLeft, buttonTop, menuLeft + buttonWidth, buttonTop + buttonHeight};
    l.returnButton =
        Rect{returnLeft, buttonTop, returnLeft + buttonWidth, buttonTop + buttonHeight};
    l.scrollBar =
        Rect{l.area.right - 1, l.area.top, l.area.right - 1 + kScrollBarWidth, l.area.bottom};
    return l;
}

Rect PrintArea(int width, int height) {
    const double w = width;
    const double h = height;
    return Rect{Trunc(0.05 * w), Trunc(0.05 * h), Trunc(0.95 * w), Trunc(0.95 * h)};
}

int LineAdvance(int tmHeight) {
    // Adding 0.5 before the floor rounds to the nearest pixel: a height of 16 gives 20.8 and so
    // 21.
    return static_cast<int>(std::floor(1.3 * tmHeight + 0.5));
}

int TextLineLeft(const Rect& area, int textWidth) {
    return (area.left + area.right - textWidth) / 2;
}

int TableRowLeft(const Rect& area, int cells, int pitch) {
    // For an area from 50 to 934 and five cells at pitch 100 this is 50 + 467 - 250 = 267.
    return area.left + area.right / 2 - (cells * pitch) / 2;
}

std::vector<int> TableCellLefts(int x0, int pitch, const std::vector<int>& widths, int gap) {
    std::vector<int> lefts;
    lefts.reserve(widths.size());
    for (std::size_t i = 0; i < widths.size(); ++i) {
        int x = x0 + static_cast<int>(i) * pitch;
        // Uses the previous cell's final left edge, so a push carries over, but a cell returns to
        // the grid once there is room. With x0 0, pitch 50, gap 5 and widths 60, 10, 10 the edges
        // are 0, 65, 100.
        if (i > 0) x = std::max(x, lefts[i - 1] + widths[i - 1] + gap);
        lefts.push_back(x);
    }
    return lefts;
}

int ScrollTarget(ScrollCode code, int thumbPosition, int current, int lineCount) {
    int target = current;
    switch (code) {
        case ScrollCode::LineUp:
            target = current - 1;
            break;
        case ScrollCode::LineDown:
            target = current + 1;
            break;
        case ScrollCode::PageUp:
            target = current - kPageScrollLines;
            break;
        case ScrollCode::PageDown:
            target = current + kPageScrollLines;
            break;
        case ScrollCode::ThumbTrack:
        case ScrollCode::ThumbPosition:
            target = thumbPosition;
            break;
        case ScrollCode::Top:
            target = 0;
            break;
        case ScrollCode::Bottom:
            target = lineCount;
            break;
        case ScrollCode::EndScroll:
            break;
    }
    // The inner max keeps the bounds in order, which std::clamp requires, even for a negative line
    // count. Page-up from 3 gives -7 and ends at 0.
    return std::clamp(target, 0, std::max(0, lineCount));
}

int WrappedLinesEnd(const std::vector<std::int16_t>& wrappedEnds, int tmHeight, int top, int bottom,
                    int firstWrapped) {
    return WrappedRun(wrappedEnds, tmHeight, top, bottom, firstWrapped).end;
}

ReportPlan PlanReport(const std::vector<LineBox>& lines, const Rect& area, int firstShown,
                      bool printing) {
    ReportPlan plan;
    // The printer ignores the scroll position and starts with the first line.
    const int first = printing ? 0 : firstShown;
    int page = 0;
    int y = area.top;
    int counter = 0;
    // A new printer page only when something is on this one: a line taller than the whole
    // area is drawn where it is rather than after a blank page.
    auto breakPageIfFull = [&](int height) {
        // An exact fit counts as fitting. False tells the caller to stop and is returned only on
        // the screen; on the printer, page and y have already moved on when a new page was needed.
        if (y + height <= area.bottom) return true;
        if (!printing) return false;
        if (y > area.top) {
            ++page;
            y = area.top;
        }
        return true;
    };

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineBox& line = lines[i];
        if (line.kind != LineKind::Paragraph) {
            // A skipped line is counted but leaves y alone, so the lines after it move up.
            if (counter < first) {
                ++counter;
                continue;
            }
            if (!breakPageIfFull(line.height)) break;  // the screen is full
            plan.placements.push_back({i, page, y, 0, 0});
            ++counter;
            // The fit test uses the bare height while the step adds the spacing, so the last line
            // on a page needs no room for the gap below it.
            y += LineAdvance(line.height);
            continue;
        }
        // A paragraph is drawn whatever the scroll position.
        const int count = static_cast<int>(line.wrappedEnds.size());
        if (count == 0) {
            // Nothing to draw: it takes its step, but never a printer page of its own.
            if (!printing && y + line.height > area.bottom) break;
            plan.placements.push_back({i, page, y, 0, 0});
            ++counter;
            y += LineAdvance(line.height);
            continue;
        }
        if (!breakPageIfFull(line.height)) break;
        RunEnd run = WrappedRun(line.wrappedEnds, line.height, y, area.bottom, 0);
        plan.placements.push_back({i, page, y, 0, run.end});
        // Ends even when a single line is taller than the page, because each run takes at least
        // one more wrapped line.
        while (printing && run.end < count) {
            ++page;
            y = area.top;
            const int from = run.end;
            run = WrappedRun(line.wrappedEnds, line.height, y, area.bottom, from);
            plan.placements.push_back({i, page, y, from, run.end});
        }
        // A paragraph counts as one line here, however many wrapped lines or pages it takes.
        ++counter;
        // Below the paragraph's last drawn line, so that anything after it would not overlap.
        y = std::max(run.y, y + LineAdvance(line.height));
        if (!printing && run.end < count) break;  // the rest of it is off the screen
    }
    // Pages are numbered from 0, so an empty report still has one page.
    plan.pages = page + 1;
    return plan;
}

}  // namespace zorvel::report
