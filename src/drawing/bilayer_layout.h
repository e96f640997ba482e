#pragma once

#include <array>

#include "core/bilayer_model.h"
#include "drawing/geometry.h"

namespace zorvel::bilayer {

using zorvel::Point;
using zorvel::Rect;

// One channel glyph: its rectangle and the x of the membrane edge that splits the full-height
// block (left of it) from the narrower band (right of it).
struct GlyphPlace {
    Rect rect;
    int membraneX = 0;
    friend bool operator==(const GlyphPlace&, const GlyphPlace&) = default;
};

// Everything of the page that depends only on its size and the title font.
struct BilayerLayout {
    Point titleCentre;  // centre x, top y of "Hypothetical Bilayer"
    int panesTop = 0;
    Rect frame;
    Rect instructions;
    Rect tracePane;
    Rect membrane;
    Rect outside;  // the outside solution, left of the membrane
    Rect inside;   // the inside solution, right of the membrane
    std::array<GlyphPlace, kChannelsPerKind> kGlyphs{};
    std::array<GlyphPlace, kChannelsPerKind> naGlyphs{};
    GlyphPlace kLegendGlyph;
    GlyphPlace naLegendGlyph;
    Rect menuButton;  // as left, top, right, bottom
    Rect chooseButton;
};

// W, H: the page size; largeCharHeight: character height of the 18-point title font.
BilayerLayout ComputeBilayerLayout(int width, int height, int largeCharHeight);

// The instruction text's rectangle inside the instructions box (cw, ch of the 10-point font).
Rect InstructionTextRect(const Rect& instructions, int cw, int ch);

// A text box centred on (xc, yc) from the text's extent: (xc - ex/2, yc - ey/2, xc + ex/2,
// yc + 2 ey / 3).
Rect CentredTextRect(Point centre, int ex, int ey);

// Labels inside the frame that depend on the text metrics.
Point KLegendCentre(const Rect& frame);
Point NaLegendCentre(const Rect& frame);
// The legend box: the text rectangle raised at the top to make room for the legend glyph.
Rect LegendBox(const Rect& textRect, const Rect& frame);
Point OutLabelAt(const Rect& frame, int ch);  // centre x, top y
Point InLabelAt(const Rect& frame, int ch);
Point OutsidePotentialAt(const Rect& frame);  // "  0.0 mV  "
Point PotentialCentre(const Rect& frame, int ch);
// Start of a concentration line of the given width, centred on the outside (or inside) half.
Point OutsideConcentrationAt(const Rect& frame, int textWidth);
Point InsideConcentrationAt(const Rect& frame, int textWidth);

// Geometry of one channel glyph as drawn.
enum class ChannelKind { K, Na };

struct GlyphShape {
    std::array<Point, 9> outline{};  // closed polygon, first point repeated last
    Rect pore;                       // drawn only when the channel is open
    int signTop = 0;                 // top of the "+" and "-" texts
    int plusX = 0;                   // centre x of "+"
    int minusX = 0;                  // centre x of "-"
};

GlyphShape ComputeGlyphShape(ChannelKind kind, const GlyphPlace& place, int cw, int ch);

}  // namespace zorvel::bilayer
