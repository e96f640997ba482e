/*
 * Keeps the drawing state that surfaces have in common and does the arithmetic for text alignment
 * and justification. Setters return the old value so callers can restore it. Drawing code reads
 * the justification shares first and calls UseJustification afterwards, because that call moves on
 * the count the shares start from.
 */
#include "drawing/surface_base.h"

#include <algorithm>
#include <utility>

namespace zorvel {

namespace {

// C++ division rounds toward zero, but narrowing needs the floor: -5 / 3 gives -1 with a
// remainder, so q becomes -2.
int FloorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return static_cast<int>(q);
}

int CountSpaces(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), ' '));
}

}  // namespace

Pen SurfaceBase::SelectPen(const Pen& pen) {
    return std::exchange(m_pen, pen);
}
Brush SurfaceBase::SelectBrush(const Brush& brush) {
    return std::exchange(m_brush, brush);
}

Font SurfaceBase::SelectFont(const Font& font) {
    Font old = std::exchange(m_font, font);
    // Runs after m_font holds the new font, so an override can read it, and is skipped when the
    // same font is selected again.
    if (!(old == m_font)) FontChanged();
    return old;
}

Colour SurfaceBase::SetTextColour(Colour c) {
    return std::exchange(m_textColour, c);
}
Colour SurfaceBase::SetBackgroundColour(Colour c) {
    return std::exchange(m_backgroundColour, c);
}
BackgroundMode SurfaceBase::SetBackgroundMode(BackgroundMode mode) {
    return std::exchange(m_backgroundMode, mode);
}
TextAlign SurfaceBase::SetTextAlign(TextAlign align) {
    return std::exchange(m_align, align);
}

void SurfaceBase::SetTextJustification(int breakExtra, int breakCount) {
    // Either value being useless clears both, and a zero m_breakCount is what the other methods
    // test before dividing.
    if (breakCount <= 0 || breakExtra == 0) {
        m_breakExtra = 0;
        m_breakCount = 0;
    } else {
        m_breakExtra = breakExtra;
        m_breakCount = breakCount;
    }
    m_breaksUsed = 0;
}

Point SurfaceBase::SetWindowOrg(Point org) {
    return std::exchange(m_windowOrg, org);
}
Point SurfaceBase::SetViewportOrg(Point org) {
    return std::exchange(m_viewportOrg, org);
}
Point SurfaceBase::MoveTo(int x, int y) {
    return std::exchange(m_position, Point{x, y});
}

Point SurfaceBase::AlignedCellOffset(int width, int ascent, int height) const {
    Point offset{};
    // An odd width rounds down: 7 pixels shift the text left by 3.
    if (m_align.horizontal == HAlign::Centre) offset.x = -(width / 2);
    if (m_align.horizontal == HAlign::Right) offset.x = -width;
    if (m_align.vertical == VAlign::Baseline) offset.y = -ascent;
    if (m_align.vertical == VAlign::Bottom) offset.y = -height;
    return offset;
}

void SurfaceBase::AdvancePastText(int width) {
    if (!m_align.updateCurrentPosition) return;
    // Centred text matches neither test and leaves the position alone.
    if (m_align.horizontal == HAlign::Left) m_position.x += width;
    if (m_align.horizontal == HAlign::Right) m_position.x -= width;
}

int SurfaceBase::JustificationShare(int spaceIndex) const {
    if (m_breakCount == 0) return 0;
    // Spaces beyond the announced count keep getting the last share's rhythm, continuing
    // the same even spread.
    const long long k = m_breaksUsed + spaceIndex;
    // Differences of running totals make the shares add up exactly: 5 pixels over 3 spaces give 1,
    // 2, 2, and -5 gives -2, -2, -1.
    return FloorDiv((k + 1) * m_breakExtra, m_breakCount) -
           FloorDiv(k * m_breakExtra, m_breakCount);
}

int SurfaceBase::PendingJustification(std::string_view text) const {
    if (m_breakCount == 0) return 0;
    const int spaces = CountSpaces(text);
    int total = 0;
    // Leaves m_breaksUsed alone, so measuring a text twice gives the same result.
    for (int i = 0; i < spaces; ++i) total += JustificationShare(i);
    return total;
}

void SurfaceBase::UseJustification(std::string_view text) {
    if (m_breakCount != 0) m_breaksUsed += CountSpaces(text);
}

}  // namespace zorvel
