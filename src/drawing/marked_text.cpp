/*
 * Wraps and draws text whose mark bytes lower or raise the next character. DrawMarkedText wraps
 * the whole text, then steps down line by line, handing each line to DrawMarkedLine, which spreads
 * the spaces and places the characters one at a time. Widths come from the font selected in the
 * surface, so the caller selects it first and keeps it for both wrapping and drawing.
 */
#include "drawing/marked_text.h"

#include <algorithm>

#include "drawing/surface.h"

namespace zorvel {

namespace {

constexpr int kMaxStripped = 499;

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}
bool IsHigh(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

WrappedText WrapMarkedText(Surface& surface, std::string_view text, const Rect& rect) {
    WrappedText out;
    const int width = rect.right - rect.left;
    std::string_view rest = text;
    while (!rest.empty()) {
        const int length = static_cast<int>(rest.size());
        const auto fit = surface.GetTextFitCount(rest, width);
        // Without a fit count the wrapping ends here: the lines found so far are returned and the
        // rest of the text is left out.
        if (!fit) break;
        // Example: for "K", a mark, "+ out" a fit of 3 grows to 4, which reaches the space, so the
        // first line is "K", the mark and "+".
        int n = std::max(0, *fit);
        // Marks were measured as characters; each one in reach makes room for one more byte.
        for (int i = 0; i < n && i < length; ++i)
            if (IsHigh(rest[static_cast<std::size_t>(i)])) ++n;
        if (n > length) n = length + 1;  // the end of the text is within reach
        // A line never holds more than the longest line: the rest wraps on.
        if (n > kMaxMarkedLine && length > kMaxMarkedLine) n = kMaxMarkedLine;

        int k = -1;
        bool last = false;
        // Index n itself is looked at too, so a break or the end of the text directly behind the
        // last fitting character still closes this line as a paragraph.
        for (int i = 0; i <= n; ++i) {
            if (i == length) {
                k = i;
                last = true;
                break;
            }
            if (i < length && IsBreak(rest[static_cast<std::size_t>(i)])) {
                k = i;
                break;
            }
        }
        std::int16_t paragraphEnd = 1;
        if (k < 0) {
            paragraphEnd = 0;
            // No break in reach: go back to the last space, which is left out of the line.
            for (int i = std::min(n, length) - 1; i >= 0; --i) {
                if (rest[static_cast<std::size_t>(i)] == ' ') {
                    k = i;
                    break;
                }
            }
            // Taking at least one byte keeps the loop moving even when the width holds no
            // character.
            if (k < 0) k = std::max(1, std::min(n, length));  // the word is cut
        }
        out.lines.emplace_back(rest.substr(0, static_cast<std::size_t>(k)));
        out.paragraphEnd.push_back(paragraphEnd);
        if (last) break;
        rest.remove_prefix(static_cast<std::size_t>(k));
        // Drops just one separator, so two breaks in a row give an empty line. When the line was
        // cut at index 0, this removal is what moves the loop on.
        if (!rest.empty() && (rest.front() == ' ' || IsBreak(rest.front()))) rest.remove_prefix(1);
    }
    return out;
}

int MarkedLineAdvance(int tmHeight, bool paragraphEnd) {
    // Height 16 gives 20 (20.8 truncated), or 28 after a paragraph's end.
    return static_cast<int>(tmHeight * 1.3) + (paragraphEnd ? tmHeight / 2 : 0);
}

int DrawMarkedText(Surface& surface, std::string_view text, const Rect& rect, int firstLine) {
    // Left/top and no justification afterwards, even when no line is drawn.
    surface.SetTextAlign(kAlignLeftTop);
    surface.SetTextJustification(0, 0);
    const WrappedText wrapped = WrapMarkedText(surface, text, rect);
    const int h = surface.GetTextMetrics().tmHeight;
    const int width = rect.right - rect.left;
    const int count = static_cast<int>(wrapped.lines.size());
    int y = rect.top;
    for (int i = std::max(0, firstLine); i < count;) {
        const auto line = static_cast<std::size_t>(i);
        DrawMarkedLine(surface, wrapped.lines[line], rect.left, y, width,
                       wrapped.paragraphEnd[line] != 0);
        y += MarkedLineAdvance(h, wrapped.paragraphEnd[line] != 0);
        ++i;
        // Tests whether the next line would still fit. With top 0, bottom 50, height 16 and no
        // paragraph ends, lines go at 0 and 20; 40 + 16 passes 50, so 2 is returned.
        if (y + h > rect.bottom) return i;
    }
    return -1;
}

std::string StripMarks(std::string_view line) {
    std::string stripped;
    for (char c : line)
        if (!IsHigh(c)) stripped.push_back(c);
    return stripped;
}

void DrawMarkedLine(Surface& surface, std::string_view line, int x, int y, int width,
                    bool noJustify) {
    const int h = surface.GetTextMetrics().tmHeight;
    surface.SetTextJustification(0, 0);  // measure the natural width
    std::string stripped = StripMarks(line);
    if (stripped.size() > kMaxStripped) stripped.resize(kMaxStripped);
    const int natural = surface.GetTextExtent(stripped).cx;
    const int spaces = static_cast<int>(std::count(stripped.begin(), stripped.end(), ' '));
    // The slack has to be set before drawing, since drawAt takes each step from the measured
    // width, which then includes the share of a space.
    if (!noJustify && spaces >= 1) surface.SetTextJustification(width - natural, spaces);

    surface.SetTextAlign(kAlignLeftTop);
    int advance = 0;
    // Draws one character dy below the line's top and moves on by its width; dy leaves the advance
    // alone, so shifted characters take their normal room.
    auto drawAt = [&](char c, int dy) {
        const std::string_view one(&c, 1);
        const int w = surface.GetTextExtent(one).cx;  // a space's share of the spread included
        surface.TextOut(x + advance, y + dy, one);
        advance += w;
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b == MARK_SUBSCRIPT || b == MARK_SUPERSCRIPT) {
            if (i + 1 >= line.size()) break;  // a mark at the very end marks nothing
            drawAt(line[++i], b == MARK_SUBSCRIPT ? h / 3 : -(h / 3));
        } else {
            drawAt(line[i], 0);
        }
    }
    surface.SetTextJustification(0, 0);
}

}  // namespace zorvel
