/*
 * Places the title, both panes, the six buttons and the scroll bar by pure arithmetic on a page
 * size and a title character height, and holds the table of button captions and commands. No
 * surface is involved, so the same calculation serves the screen and a printout, whose size comes
 * from GraphPrintSize.
 */
#include "drawing/graph_page_layout.h"

#include "drawing/axis_layout.h"
#include "drawing/command_ids.h"
#include "drawing/display_page.h"

namespace zorvel {

// Rows follow the order of GraphButton, the index that also selects a rectangle in
// GraphPageLayout::buttons.
const std::array<GraphButtonEntry, kGraphButtonCount> kGraphButtons = {{
    {"Menu", cmd::kMenu, false},
    {"Enter/Edit Data...", cmd::kEnterEditData, false},
    {"Try Curve Fit...", cmd::kTryCurveFit, false},
    {"Clear Curve Fit Trials...", cmd::kClearTrials, true},
    {"Show Ideal Curve", cmd::kShowIdealCurve, false},
    {"Show Report", cmd::kShowReport, false},
}};

namespace {
int Cut(double v) {
    return TruncPixel(v);
}
}  // namespace

GraphPageLayout ComputeGraphPageLayout(int width, int height, int titleCharHeight) {
    GraphPageLayout l;
    const double w = width;
    const double h = height;
    l.page = {0, 0, width, height};
    l.title = {width / 2, titleCharHeight / 5};
    l.panesTop = Cut(1.3 * titleCharHeight);
    l.graphPane = {Cut(0.02 * w), l.panesTop, Cut(0.66 * w), Cut(0.84 * h)};
    // The table gives up the bar's 16 pixels: at width 1000 it ends at 964 and the bar spans 964
    // to 980.
    l.tablePane = {Cut(0.68 * w), l.panesTop, Cut(0.98 * w) - kGraphScrollBarWidth, Cut(0.84 * h)};
    // Two rows of three, at 0.21, 0.41 and 0.61 of the width, 0.86 and 0.93 of the height.
    const double xs[3] = {0.21, 0.41, 0.61};
    const double ys[2] = {0.86, 0.93};
    const int bw = Cut(0.18 * w);
    const int bh = Cut(0.06 * h);
    for (int i = 0; i < kGraphButtonCount; ++i) {
        // Index 4 gives column 1 and row 1, so "Show Ideal Curve" starts at 0.41 of the width and
        // 0.93 of the height.
        const int x = Cut(xs[i % 3] * w);
        const int y = Cut(ys[i / 3] * h);
        l.buttons[static_cast<std::size_t>(i)] = {x, y, x + bw, y + bh};
    }
    const Rect& t = l.tablePane;
    l.scrollBar = {t.right, t.top, t.right + kGraphScrollBarWidth, t.bottom + 1};
    return l;
}

Size GraphPrintSize(int printWidth, int printHeight, bool portrait) {
    return {RoundHalfUp(0.93 * printWidth), RoundHalfUp(printHeight * (portrait ? 0.4 : 0.9))};
}

}  // namespace zorvel
