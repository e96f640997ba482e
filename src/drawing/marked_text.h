#pragma once

// Texts with lowered and raised characters ([K]o, Na+, P with Na/K below), laid out with word
// wrapping, paragraph spacing and full justification, on any surface in its selected font.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/geometry.h"

namespace zorvel {

class Surface;

// A mark lowers (subscript) or raises (superscript) the one character after it by a third of
// the font height. Marks have no width of their own.
inline constexpr unsigned char MARK_SUBSCRIPT = 0x80;
inline constexpr unsigned char MARK_SUPERSCRIPT = 0x81;

// Longest wrapped line, in bytes; a longer run continues on the next line.
inline constexpr int kMaxMarkedLine = 511;

struct WrappedText {
    std::vector<std::string> lines;          // marks kept, break characters dropped
    std::vector<std::int16_t> paragraphEnd;  // 1: ended at CR, LF or the end; 0: at a space
};

// Wraps the text to the width of rect (only its width matters).
WrappedText WrapMarkedText(Surface& surface, std::string_view text, const Rect& rect);

// How far y moves down after a wrapped line of a font tmHeight high: 1.3 lines, truncated, and
// half a line more after a paragraph's end. Layouts that must stop where the drawing stops
// (report printing) step with this too.
int MarkedLineAdvance(int tmHeight, bool paragraphEnd);

// Draws the wrapped lines from firstLine on, top-down from rect's top, and returns the index
// of the first line left out because rect was full, or -1 when the text ended first. At least
// one line is always drawn. Leaves the surface's alignment left/top, justification cleared.
int DrawMarkedText(Surface& surface, std::string_view text, const Rect& rect, int firstLine = 0);

// Draws one wrapped line with its top-left at (x, y), stretched to exactly `width` over its
// spaces unless noJustify (or it has no space).
void DrawMarkedLine(Surface& surface, std::string_view line, int x, int y, int width,
                    bool noJustify);

// The line without its marks (and without any other byte of 0x80 or above), as measured for
// justification; also what a caller measures to centre a marked text.
std::string StripMarks(std::string_view line);

}  // namespace zorvel
