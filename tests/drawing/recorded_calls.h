#pragma once

// Reading a recording surface back in graph tests: lines by pen, texts by content.

#include <optional>
#include <string>
#include <vector>

#include "drawing/recording_surface.h"

namespace zorvel::testing {

struct Line {
    Point from;
    Point to;
    friend bool operator==(const Line&, const Line&) = default;
};

// The lines drawn with this pen, in order.
inline std::vector<Line> LinesWith(const RecordingSurface& s, const Pen& pen) {
    std::vector<Line> lines;
    for (const auto& c : s.CallsOf(CallKind::LineTo)) {
        if (c.pen == pen) lines.push_back({c.points[0], c.points[1]});
    }
    return lines;
}

// The first TextOut of this text, or null.
inline const RecordedCall* TextCall(const RecordingSurface& s, const std::string& text) {
    for (const auto& c : s.Calls()) {
        if (c.kind == CallKind::TextOut && c.text == text) return &c;
    }
    return nullptr;
}

// Where the first TextOut of this text was placed (its reference point).
inline std::optional<Point> TextAt(const RecordingSurface& s, const std::string& text) {
    const RecordedCall* c = TextCall(s, text);
    return c != nullptr ? std::optional<Point>(c->points[0]) : std::nullopt;
}

// How many pixels of `area` outside the holes no FillRect with this brush covers (0 when the
// brush's fills lie under everything but the holes, which later drawing paints over).
inline int PixelsLeftBare(const RecordingSurface& s, const Brush& brush, const Rect& area,
                          const std::vector<Rect>& holes) {
    const auto inside = [](const Rect& r, int x, int y) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    };
    std::vector<Rect> fills;
    for (const auto& c : s.CallsOf(CallKind::FillRect)) {
        if (c.brush == brush) fills.push_back(c.rect);
    }
    int bare = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            bool hole = false;
            for (const Rect& h : holes) hole = hole || inside(h, x, y);
            if (hole) continue;
            bool covered = false;
            for (const Rect& f : fills) covered = covered || inside(f, x, y);
            bare += covered ? 0 : 1;
        }
    }
    return bare;
}

}  // namespace zorvel::testing
