/*
 * Draws a label byte by byte, moving right by the measured width of each character drawn; a mark
 * byte takes no width and shifts only its successor.
 */
#include "graph/marked_label.h"

#include "platform/surface.h"

namespace zorvel {

void DrawMarkedLabel(Surface& surface, std::string_view text, const Rect& rect) {
    constexpr unsigned char kSubscript = 0x80;
    constexpr unsigned char kSuperscript = 0x81;
    surface.SetTextAlign(kAlignLeftTop);
    // Whole-number division: a height of 16 gives a shift of 5 pixels.
    const int shift = surface.GetTextMetrics().tmHeight / 3;
    int advance = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int dy = 0;
        if (byte == kSubscript || byte == kSuperscript) {
            if (i + 1 >= text.size()) {
                break;  // a mark at the very end marks nothing
            }
            dy = byte == kSubscript ? shift : -shift;
            // Steps over the mark, so the byte after it is drawn whatever its value.
            ++i;
        }
        const std::string_view ch = text.substr(i, 1);
        surface.TextOut(rect.left + advance, rect.top + dy, ch);
        advance += surface.GetTextExtent(ch).cx;
    }
    surface.SetTextJustification(0, 0);
}

}  // namespace zorvel
