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

}  // namespace zorvel::testing
