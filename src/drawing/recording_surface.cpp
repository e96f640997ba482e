/*
 * Turns drawing calls into a list that tests can read back. Each drawing method goes through
 * Record, which appends an entry stamped with the current pen, brush, font, colours and origins,
 * and then fills in the fields of its own kind. Measuring and TextOut share the same width
 * arithmetic, so a measured text and its recorded cell agree.
 */
#include "drawing/recording_surface.h"

#include <algorithm>
#include <cstdlib>

namespace zorvel {

// A stored 0 means that no width is set, so passing 0 restores the default just as a negative
// width does.
void RecordingSurface::SetCharWidth(unsigned char c, int width) {
    m_charWidths[c] = width < 0 ? 0 : width;
}

std::vector<RecordedCall> RecordingSurface::CallsOf(CallKind kind) const {
    std::vector<RecordedCall> out;
    for (const auto& c : m_calls)
        if (c.kind == kind) out.push_back(c);
    return out;
}

std::vector<std::string> RecordingSurface::Texts() const {
    std::vector<std::string> out;
    for (const auto& c : m_calls)
        if (c.kind == CallKind::TextOut) out.push_back(c.text);
    return out;
}

// On a screen this records and counts nothing. The page count is separate from the call list and
// survives Clear.
bool RecordingSurface::NewPage() {
    if (!m_printer) return false;
    Record(CallKind::NewPage);
    ++m_pagesStarted;
    return true;
}

// A height of -20 gives 20, ascent 16, descent 4 and width 10. Descent is the remainder, so ascent
// and descent add up to the height at any size.
TextMetrics RecordingSurface::GetTextMetrics() const {
    const int h = CurrentFont().height == 0 ? 16 : std::abs(CurrentFont().height);
    TextMetrics m;
    m.tmHeight = h;
    m.tmAscent = h * 4 / 5;
    m.tmDescent = h - m.tmAscent;
    m.tmAveCharWidth = std::max(1, h / 2);
    m.tmMaxCharWidth = m.tmAveCharWidth;
    return m;
}

// The default width follows the current font; a width that was set stays the same in every font.
int RecordingSurface::CharWidth(unsigned char c) const {
    return m_charWidths[c] != 0 ? m_charWidths[c] : GetTextMetrics().tmAveCharWidth;
}

int RecordingSurface::NaturalExtent(std::string_view text) const {
    return SumOfWidths(text, [this](unsigned char c) { return CharWidth(c); });
}

// Includes the justification still pending, as TextOut does, but does not use it up.
Size RecordingSurface::GetTextExtent(std::string_view text) const {
    return {NaturalExtent(text) + PendingJustification(text), GetTextMetrics().tmHeight};
}

// Counts natural widths only, without pending justification.
std::optional<int> RecordingSurface::GetTextFitCount(std::string_view text, int maxExtent) const {
    if (m_measureFails) return std::nullopt;
    return FitCount(text, maxExtent, [this](unsigned char c) { return CharWidth(c); });
}

// The reference points into m_calls and may dangle after the next Record, so fill in the entry at
// once.
RecordedCall& RecordingSurface::Record(CallKind kind) {
    RecordedCall& c = m_calls.emplace_back();
    c.kind = kind;
    c.pen = CurrentPen();
    c.brush = CurrentBrush();
    c.font = CurrentFont();
    c.textColour = TextColour();
    c.backgroundColour = BackgroundColour();
    c.backgroundMode = GetBackgroundMode();
    c.align = GetTextAlign();
    c.windowOrg = GetWindowOrg();
    c.viewportOrg = GetViewportOrg();
    return c;
}

// The entry is complete before UseJustification and AdvancePastText run, so it shows the state the
// text was drawn in.
void RecordingSurface::TextOut(int x, int y, std::string_view text) {
    const TextMetrics m = GetTextMetrics();
    const int extra = PendingJustification(text);
    const int w = NaturalExtent(text) + extra;
    const Point ref = TextReference(x, y);
    const Point offset = AlignedCellOffset(w, m.tmAscent, m.tmHeight);
    const int left = ref.x + offset.x;
    const int top = ref.y + offset.y;

    RecordedCall& c = Record(CallKind::TextOut);
    c.rect = {left, top, left + w, top + m.tmHeight};
    c.points = {ref};
    c.text = std::string(text);
    c.justification = extra;
    UseJustification(text);
    AdvancePastText(w);
}

void RecordingSurface::Rectangle(int left, int top, int right, int bottom) {
    Record(CallKind::Rectangle).rect = {left, top, right, bottom};
}

void RecordingSurface::Ellipse(int left, int top, int right, int bottom) {
    Record(CallKind::Ellipse).rect = {left, top, right, bottom};
}

void RecordingSurface::Polygon(const std::vector<Point>& points) {
    Record(CallKind::Polygon).points = points;
}

void RecordingSurface::LineTo(int x, int y) {
    // The start point must be recorded before the position moves.
    Record(CallKind::LineTo).points = {m_position, Point{x, y}};
    m_position = {x, y};
}

void RecordingSurface::FillRect(const Rect& rect, const Brush& brush) {
    RecordedCall& c = Record(CallKind::FillRect);
    c.rect = rect;
    // Replaces the current brush that Record stamped; the surface's own brush stays as it is.
    c.brush = brush;
}

void RecordingSurface::FrameRect(const Rect& rect, const Brush& brush) {
    RecordedCall& c = Record(CallKind::FrameRect);
    c.rect = rect;
    c.brush = brush;
}

std::unique_ptr<OffscreenImage> RecordingSurface::CreateCompatibleImage(int width, int height) {
    if (m_imagesFail || width <= 0 || height <= 0) return nullptr;
    auto image = std::make_unique<RecordingImage>(width, height);
    // The image takes over the resolution only; printer mode and character widths start at their
    // defaults.
    image->Recorder().SetResolution(m_dpiX, m_dpiY);
    return image;
}

void RecordingSurface::BitBlt(int x, int y, int width, int height, OffscreenImage& source, int srcX,
                              int srcY) {
    RecordedCall& c = Record(CallKind::BitBlt);
    c.rect = {x, y, x + width, y + height};
    c.points = {Point{srcX, srcY}};
    // A plain pointer that owns nothing: it is valid only while the caller keeps the image alive.
    c.source = &source;
}

}  // namespace zorvel
