#pragma once

// Where everything of an experiment page and its cell pane lies, as plain numbers computed
// from the page's client size or the pane's pixel size. Fractions are cut towards zero
// unless noted, so an 800 x 600 page puts its cell pane at (200, 0)-(560, 420).

#include <array>
#include <string>
#include <vector>

#include "core/cell.h"
#include "drawing/geometry.h"

namespace zorvel {

// The ten buttons in their order of creation.
enum ExperimentButton : int {
    kButtonLeft,
    kButtonRight,
    kButtonUp,
    kButtonDown,
    kButtonStop,
    kButtonStart,
    kButtonFinish,
    kButtonMenu,
    kButtonClear,
    kButtonReport,
    kExperimentButtonCount
};

struct ExperimentButtonEntry {
    const char* caption;
    int commandId;
    bool enabledWhileActive;  // else enabled while idle
};
extern const std::array<ExperimentButtonEntry, kExperimentButtonCount> kExperimentButtons;

struct ExperimentPageLayout {
    Rect page;  // (0, 0)-(W, H), filled light cyan
    Rect tracePane;
    Rect cellPane;
    Rect resultsTable;
    std::array<Rect, kExperimentButtonCount> buttons{};  // indexed by ExperimentButton
    Rect scrollBar;
    Point title;  // horizontal centre and top of the title
};
ExperimentPageLayout ComputeExperimentPageLayout(int width, int height);

// The layout size of a printed experiment page: 0.93 of the printable width and 0.4 (page
// taller than wide) or 0.9 of its height, rounded half up.
Size ExperimentPrintSize(int printWidth, int printHeight, bool portrait);

// --- The cell pane (W, H: right - left + 1 and bottom - top + 1 of its rectangle) ---------

Rect BathFloorRect(int width, int height);
inline int ElectrodeWidth(int width) {
    return static_cast<int>(0.05 * width);
}
inline int ElectrodeTop(int height) {
    return static_cast<int>(0.02 * height);
}
Point ReferenceTip(int width, int height);

struct ElectrodeShape {
    std::vector<Point> outline;  // closed polygon
    // A broken tip's two cracks (from, to), drawn in black.
    std::vector<std::array<Point, 2>> cracks;
};
ElectrodeShape ElectrodeOutline(int width, int height, Point tip, bool broken);

// The strip around the internal electrode that every step repaints: from the pane's top to
// 8 pixels below the tip, 2 pixels wider than 0.07 W.
Rect ElectrodeStrip(int width, int height, float horizontal, float vertical);

// The bounding box of a cell's ellipse (half-axes rounded half up; one extra pixel below).
Rect CellBox(const Cell& cell);
Rect CellBox(const CellPlacement& placement);

struct PaneLabel {
    Point at;
    std::string text;
    bool leftAligned = false;  // else centred on at.x; top at at.y
};
// Labels and value rows of the cell pane; the action pane adds the "Vap" column.
std::vector<PaneLabel> CellPaneLabels(int width, int height, const CellGroup& cells, bool action);
// Top of value row i (cell i), whether or not the rows above have values.
int ValueRowTop(int height, int index);

// "%1.1lf" in the C locale.
std::string FormatPotential(double value);

}  // namespace zorvel
