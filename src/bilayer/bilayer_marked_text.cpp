/*
 * Wraps text with embedded subscript and superscript marks to a rectangle and draws it line by
 * line. DrawMarkedText has Wrap cut the text into lines, then DrawLine measures each without its
 * marks and places it character by character. Each call wraps afresh, so a returned line index
 * fits a later call only with the same text, width and font.
 */
#include "bilayer/bilayer_marked_text.h"

#include <string>
#include <vector>

#include "platform/surface.h"

namespace zorvel::bilayer {

namespace {
constexpr unsigned char kSubscript = 0x80;
constexpr unsigned char kSuperscript = 0x81;

bool IsMark(char c) {
    // Plain char may be signed, which would make 0x80 negative and the comparison fail without the
    // cast.
    return static_cast<unsigned char>(c) >= kSubscript;
}

// paragraphEnd is also set on the text's last line; such lines are not justified and get extra
// space below.
struct Line {
    std::string text;
    bool paragraphEnd = false;
};

std::vector<Line> Wrap(const Surface& s, std::string_view text, int width) {
    std::vector<Line> lines;
    while (!text.empty()) {
        const auto fit = s.GetTextFitCount(text, width);
        if (!fit) break;
        std::size_t n = static_cast<std::size_t>(*fit);
        // The bound grows with each mark found, so marks pulled in by the growth count too. With a
        // fit of 3, "H", 0x80, "2O" extends to all 4 bytes.
        for (std::size_t i = 0; i < n && i < text.size(); ++i) {
            if (IsMark(text[i])) ++n;  // marks have no width of their own
        }
        const std::size_t len = text.size();
        if (n > len) n = len + 1;
        std::size_t k = 0;
        bool last = false;
        bool found = false;
        for (; k <= n; ++k) {
            // The end is tested before text[k] is read, so a text that fits whole stops here
            // without indexing past its end.
            if (k == len || text[k] == '\r' || text[k] == '\n') {
                found = true;
                last = k == len;
                break;
            }
        }
        Line line;
        if (found) {
            line.paragraphEnd = true;
        } else {
            k = n;
            // Breaks at the last space before the limit, or inside the word if there is none. "the
            // cell" with n = 6 gives "the", and "cell" starts the next line.
            for (std::size_t j = n; j-- > 0;) {
                if (text[j] == ' ') {
                    k = j;
                    break;
                }
            }
            // Takes at least one character even when nothing fits, otherwise the loop would not
            // advance.
            if (k == 0 && text[0] != ' ') k = 1;
        }
        line.text = std::string(text.substr(0, k));
        lines.push_back(std::move(line));
        text.remove_prefix(k);
        // Just one separator is dropped, so two newlines in a row leave an empty line between
        // paragraphs.
        if (!text.empty() && (text[0] == ' ' || text[0] == '\r' || text[0] == '\n')) {
            text.remove_prefix(1);
        }
        if (last) break;
    }
    return lines;
}

void DrawLine(Surface& s, const std::string& line, int x, int y, int width, bool noJustify) {
    const int h = s.GetTextMetrics().tmHeight;
    std::string stripped;
    for (char c : line) {
        if (!IsMark(c)) stripped.push_back(c);
    }
    int spaces = 0;
    for (char c : stripped) spaces += c == ' ' ? 1 : 0;
    if (!noJustify && spaces >= 1) {
        // The unused width is shared among the spaces: a 185-pixel line in 200 pixels with 3
        // spaces gets 15 extra pixels.
        s.SetTextJustification(width - s.GetTextExtent(stripped).cx, spaces);
    }
    s.SetTextAlign(kAlignLeftTop);
    int advance = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        int dy = 0;
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == kSubscript || c == kSuperscript) {
            // A mark at the end of a line has no character to shift.
            if (i + 1 >= line.size()) break;
            // y grows downwards, so a height of 16 lowers a subscript by 5 pixels and raises a
            // superscript by 5.
            dy = c == kSubscript ? h / 3 : -(h / 3);
            ++i;
        }
        const std::string_view one(&line[i], 1);
        const int w = s.GetTextExtent(one).cx;
        s.TextOut(x + advance, y + dy, one);
        advance += w;
    }
    // Justification is surface state and would otherwise carry over into the text drawn next.
    s.SetTextJustification(0, 0);
}
}  // namespace

int DrawMarkedText(Surface& s, std::string_view text, const Rect& rect, int firstLine) {
    const std::vector<Line> lines = Wrap(s, text, rect.Width());
    const int h = s.GetTextMetrics().tmHeight;
    int y = rect.top;
    const auto count = static_cast<int>(lines.size());
    for (int i = firstLine; i < count;) {
        const Line& line = lines[static_cast<std::size_t>(i)];
        DrawLine(s, line.text, rect.left, y, rect.Width(), line.paragraphEnd);
        // With a height of 20, lines are 26 pixels apart, and 36 after a paragraph.
        y += static_cast<int>(static_cast<double>(h) * 1.3);
        if (line.paragraphEnd) y += h / 2;
        ++i;
        // Room is checked after drawing, so each call that has a line to draw draws at least one,
        // even in a rectangle that is too low.
        if (y + h > rect.bottom) return i;
    }
    s.SetTextAlign(kAlignLeftTop);
    return -1;
}

}  // namespace zorvel::bilayer
