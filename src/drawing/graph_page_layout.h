#pragma once

// Where everything of a graph-plotting page lies, as plain numbers from the page's layout
// size (the client area, or the printed size) and the title font's character height.
// Fractions are cut towards zero.

#include <array>

#include "drawing/geometry.h"

namespace zorvel {

// The six buttons in their order of creation.
enum GraphButton : int {
    kGraphButtonMenu,
    kGraphButtonEnterData,
    kGraphButtonTryFit,
    kGraphButtonClearTrials,
    kGraphButtonIdealCurve,
    kGraphButtonReport,
    kGraphButtonCount
};

struct GraphButtonEntry {
    const char* caption;
    int commandId;
    bool dialogBarFont;  // the longest caption gets the smaller font
};
extern const std::array<GraphButtonEntry, kGraphButtonCount> kGraphButtons;

inline constexpr int kGraphScrollBarWidth = 16;

struct GraphPageLayout {
    Rect page;    // (0, 0)-(W, H), filled light cyan
    Point title;  // horizontal centre and top of the title
    int panesTop = 0;
    Rect graphPane;  // the data plot
    Rect tablePane;  // the trials table (its right and bottom edges belong to it)
    std::array<Rect, kGraphButtonCount> buttons{};
    Rect scrollBar;  // right of the table, as high as the table
};
// `titleCharHeight` is the character height of the 18-point title font.
GraphPageLayout ComputeGraphPageLayout(int width, int height, int titleCharHeight);

// The layout size of a printed graph page: 0.93 of the printable width and 0.4 (page taller
// than wide) or 0.9 of its height, rounded half up.
Size GraphPrintSize(int printWidth, int printHeight, bool portrait);

}  // namespace zorvel
