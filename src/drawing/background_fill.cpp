/*
 * Cuts an area into rectangles that avoid a set of holes and fills them: the holes' edges divide
 * the area into bands, and a left-to-right sweep of each band emits the gaps, so no two output
 * rectangles overlap.
 */
#include "drawing/background_fill.h"

#include <algorithm>

#include "drawing/surface.h"

namespace zorvel {

std::vector<Rect> AreaAround(const Rect& area, const std::vector<Rect>& holes) {
    std::vector<Rect> clipped;
    for (const Rect& h : holes) {
        const Rect c{std::max(h.left, area.left), std::max(h.top, area.top),
                     std::min(h.right, area.right), std::min(h.bottom, area.bottom)};
        if (!c.IsEmpty()) clipped.push_back(c);
    }
    // Horizontal bands between the holes' top and bottom edges; in each, the spans that no hole
    // covers.
    std::vector<int> edges{area.top, area.bottom};
    for (const Rect& c : clipped) {
        edges.push_back(c.top);
        edges.push_back(c.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<Rect> out;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const int top = edges[i];
        const int bottom = edges[i + 1];
        if (top < area.top || bottom > area.bottom || top >= bottom) continue;
        std::vector<std::pair<int, int>> covered;
        for (const Rect& c : clipped) {
            // Bands run between neighbouring edges, so a hole either spans a band's full height or
            // misses it; partial overlap cannot occur.
            if (c.top <= top && c.bottom >= bottom) covered.emplace_back(c.left, c.right);
        }
        std::sort(covered.begin(), covered.end());
        int x = area.left;
        for (const auto& [left, right] : covered) {
            if (left > x) out.push_back(Rect{x, top, left, bottom});
            // The maximum stops a nested hole from pulling x back: after a hole from 10 to 50, one
            // from 20 to 30 leaves x at 50.
            x = std::max(x, right);
        }
        if (x < area.right) out.push_back(Rect{x, top, area.right, bottom});
    }
    return out;
}

void FillAround(Surface& surface, const Rect& area, const std::vector<Rect>& holes,
                const Brush& brush) {
    for (const Rect& r : AreaAround(area, holes)) surface.FillRect(r, brush);
}

}  // namespace zorvel
