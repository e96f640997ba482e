/*
 * Computes where everything on the experiment page goes, from a width and height alone and without
 * touching a surface. Positions are fractions of that size, so the same functions serve different
 * page sizes. Most results are truncated to whole pixels, while the print size, the broken tip and
 * the cell box are rounded.
 */
#include "drawing/experiment_layout.h"

#include <charconv>
#include <cmath>

#include "core/number_format.h"

namespace zorvel {

namespace {

int Trunc(double v) {
    return static_cast<int>(v);
}
// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int RoundHalfUp(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

// Position and size are truncated separately, so boxes of equal size stay equal wherever they
// stand: x = 10.6 and w = 5.6 give 10 to 15, where truncating the sum 16.2 would give 16.
Rect Box(double x, double y, double w, double h) {
    const int left = Trunc(x);
    const int top = Trunc(y);
    return {left, top, left + Trunc(w), top + Trunc(h)};
}

}  // namespace

const std::array<ExperimentButtonEntry, kExperimentButtonCount> kExperimentButtons{{
    {"Left", 1102, true},
    {"Right", 1103, true},
    {"Up", 1100, true},
    {"Down", 1101, true},
    {"Stop", 1104, true},
    {"Start Expt...", 1110, false},
    {"Finish Expt...", 1112, true},
    {"Menu", 1111, false},
    {"Clear Data...", 1113, false},
    {"Show Report", 1160, false},
}};

// For 1015 x 705 the trace pane ends at x = 253 and y = 494, the cell pane covers 253 to 710 down
// to 493, the table runs from 710 to 999 and the scroll bar takes the last 16 pixels. Those 16 are
// fixed and do not scale; table and bar must agree on them.
ExperimentPageLayout ComputeExperimentPageLayout(int width, int height) {
    const double w = width;
    const double h = height;
    ExperimentPageLayout l;
    l.page = {0, 0, width, height};
    l.tracePane = {0, 0, width / 4, Trunc(0.7 * h) + 1};
    l.cellPane = {width / 4, 0, Trunc(0.7 * w), Trunc(0.7 * h)};
    l.resultsTable = {Trunc(0.7 * w), Trunc(0.3 * h), width - 16, height};

    const double bw = 0.08 * w;
    const double bh = 0.08 * h;
    // The four arrows surround Stop in steps of 0.1, and with a size of 0.08 a gap of 0.02 remains
    // between neighbours.
    l.buttons[kButtonUp] = Box(0.81 * w, 0.01 * h, bw, bh);
    l.buttons[kButtonDown] = Box(0.81 * w, 0.21 * h, bw, bh);
    l.buttons[kButtonLeft] = Box(0.71 * w, 0.11 * h, bw, bh);
    l.buttons[kButtonRight] = Box(0.91 * w, 0.11 * h, bw, bh);
    l.buttons[kButtonStop] = Box(0.81 * w, 0.11 * h, bw, bh);
    const double cw = 0.13 * w;
    l.buttons[kButtonMenu] = Box(0.01 * w, 0.9 * h, cw, bh);
    l.buttons[kButtonStart] = Box(0.16 * w, 0.9 * h, cw, bh);
    l.buttons[kButtonFinish] = Box(0.31 * w, 0.9 * h, cw, bh);
    l.buttons[kButtonClear] = Box(0.46 * w, 0.9 * h, cw, bh);
    l.buttons[kButtonReport] = Box(0.01 * w, 0.8 * h, cw, bh);

    const int barTop = Trunc(0.3 * h);
    l.scrollBar = {width - 16, barTop, width, height};
    l.title = {width / 2, Trunc(0.8 * h)};
    return l;
}

// A portrait page of 4800 x 6400 gives 4464 x 2560; in landscape 0.9 of the height is used instead
// of 0.4.
Size ExperimentPrintSize(int printWidth, int printHeight, bool portrait) {
    const double f = portrait ? 0.4 : 0.9;
    return {RoundHalfUp(0.93 * printWidth), RoundHalfUp(f * printHeight)};
}

Rect BathFloorRect(int width, int height) {
    return {Trunc(0.02 * width), Trunc(0.94 * height), Trunc(0.98 * width), Trunc(0.98 * height)};
}

Point ReferenceTip(int width, int height) {
    return {Trunc(0.85 * width), Trunc(0.5 * height)};
}

// Builds the outline as a closed path that ends on its first point. The shaft runs straight down
// to the shoulder, three electrode widths above the tip, then narrows. Both halves use e / 2, so
// the shaft stays symmetric about the tip even for an odd width.
ElectrodeShape ElectrodeOutline(int width, int height, Point tip, bool broken) {
    const int e = ElectrodeWidth(width);
    const int top = ElectrodeTop(height);
    const int left = tip.x - e / 2;
    const int right = tip.x + e / 2;
    const int shoulder = tip.y - 3 * e;
    ElectrodeShape shape;
    if (!broken) {
        shape.outline = {{left, top}, {right, top},     {right, shoulder},
                         tip,         {left, shoulder}, {left, top}};
        return shape;
    }
    const auto r = [e](double f) { return RoundHalfUp(f * e); };
    // With e = 20 and the tip at (100, 200), p4 is (106, 170), p5 (104, 170), p7 (94, 168) and p8
    // (96, 168). Offsets are rounded before they are added or subtracted, which keeps left and
    // right equally far from the tip.
    const Point p4{tip.x + r(0.3), tip.y - r(1.5)};
    const Point p5{tip.x + r(0.2), tip.y - r(1.5)};
    const Point p7{tip.x - r(0.3), tip.y - r(1.6)};
    const Point p8{tip.x - r(0.2), tip.y - r(1.6)};
    shape.outline = {{left, top}, {right, top}, {right, shoulder}, p4,         p5, tip,
                     p7,          p8,           {left, shoulder},  {left, top}};
    shape.cracks = {{p4, p7}, {Point{right, shoulder}, p8}};
    return shape;
}

Rect ElectrodeStrip(int width, int height, float horizontal, float vertical) {
    const int e = Trunc(0.07 * width);
    // The same float products as the tip itself, so the strip is centred on it.
    const int tipX = static_cast<int>(static_cast<float>(width) * horizontal);
    const int tipY = static_cast<int>(static_cast<float>(height) * vertical);
    // One spare pixel on each side and 8 below the tip: a width of 1010 with horizontal 0.5 gives
    // e = 70 and a tip at 505, hence a strip from 469 to 541.
    const int left = tipX - e / 2 - 1;
    return {left, 0, left + e + 2, tipY + 8};
}

// Adding 0.5 before the cast rounds the semi-axes, which must not be negative for this to hold.
// Centre (100, 200) with 30.6 and 12.2 gives 69 to 131 across and 188 to 213 down, the bottom
// having one extra pixel.
Rect CellBox(const CellPlacement& p) {
    const int a = static_cast<int>(p.semiAxisX + 0.5f);
    const int b = static_cast<int>(p.semiAxisY + 0.5f);
    return {p.centreX - a, p.centreY - b, p.centreX + a, p.centreY + b + 1};
}

Rect CellBox(const Cell& cell) {
    return CellBox(
        CellPlacement{cell.CentreX(), cell.CentreY(), cell.SemiAxisX(), cell.SemiAxisY()});
}

// Rows are 0.05 of the height apart from 0.1 down; at height 705 the first is at 70 and the second
// at 105.
int ValueRowTop(int height, int index) {
    return Trunc((0.1 + 0.05 * index) * height);
}

std::string FormatPotential(double value) {
    return FormatFixed(value, 1);
}

// Fixed captions come first, then the readings. A cell's row follows from its index and not from
// how many values precede it, so an intact cell leaves its row blank and the Vm and Vap values of
// one cell share a line.
std::vector<PaneLabel> CellPaneLabels(int width, int height, const CellGroup& cells, bool action) {
    const double w = width;
    const double h = height;
    const auto at = [](double x, double y) { return Point{Trunc(x), Trunc(y)}; };
    std::vector<PaneLabel> labels = {
        {at(0.85 * w, 0.6 * h), "Reference"},  {at(0.85 * w, 0.65 * h), "Electrode"},
        {at(0.85 * w, 0.7 * h), "3M KCl"},     {at(0.15 * w, 0.6 * h), "Internal"},
        {at(0.15 * w, 0.65 * h), "Electrode"}, {at(0.15 * w, 0.7 * h), "3M KCl"},
        {at(0.15 * w, 0.86 * h), "Cells"},     {at(0.1 * w, 0.05 * h), "Vm"},
    };
    for (int i = 0; i < kCellsPerGroup; ++i) {
        const Cell& cell = cells[static_cast<std::size_t>(i)];
        const int y = ValueRowTop(height, i);
        if (cell.GetState() != CellState::Intact) {
            labels.push_back({{Trunc(0.1 * w), y}, FormatPotential(cell.GetVm())});
        }
        if (cell.GetState() == CellState::Damaged) {
            labels.push_back({{Trunc(0.16 * w), y}, "--- Cell damaged, pierced near edge", true});
        }
    }
    if (action) {
        labels.push_back({at(0.2 * w, 0.05 * h), "Vap"});
        for (int i = 0; i < kCellsPerGroup; ++i) {
            const Cell& cell = cells[static_cast<std::size_t>(i)];
            // A peak is listed when the cell is no longer intact and an action potential was
            // recorded; a pierced cell without one shows its Vm alone.
            if (cell.GetState() != CellState::Intact && cell.ActionPotentialRecorded()) {
                labels.push_back(
                    {{Trunc(0.2 * w), ValueRowTop(height, i)}, FormatPotential(cell.GetVpeak())});
            }
        }
    }
    return labels;
}

}  // namespace zorvel
