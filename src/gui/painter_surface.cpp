/*
 * Draws text, lines, shapes and image copies through a QPainter that stays open from a surface's
 * construction to its destruction, on an image, a widget or a printer. Coordinates pass through
 * ToDevice, and Touch gathers what was drawn into one bounding rectangle, which the view's
 * paintEvent reads back through DrawnBounds. Text is placed at whole-pixel advances cached per
 * font, so measuring and drawing agree. On a printer plain text is queued and sent as one glyph
 * run, so the other drawing methods flush that queue first to keep the stacking order. Thin dashed
 * or slanted lines are walked pixel by pixel; wide ones are left to the painter's own pens.
 */
#include "gui/painter_surface.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPolygon>
#include <QPrinter>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "gui/qt_text.h"

namespace zorvel {

namespace {

// The colour gets no alpha and is therefore opaque, which lets ThinLine overwrite pixels instead
// of blending them.
QColor ToQColor(Colour c) {
    return QColor(c.r, c.g, c.b);
}

// Pixels on, pixels off, ... of the one-pixel styled pens.
std::vector<int> DashPattern(PenStyle style) {
    // The same run lengths stand in DashMaskFor and the two must agree: ellipses take their dashes
    // from here, thin lines take theirs from the masks.
    switch (style) {
        case PenStyle::Dash:
            return {18, 6};
        case PenStyle::Dot:
            return {3, 3};
        case PenStyle::DashDot:
            return {9, 6, 3, 6};
        case PenStyle::DashDotDot:
            return {9, 3, 3, 3, 3, 3};
        default:
            return {};
    }
}

// The pen patterns as masks over one period of 24 pixels (every pattern's period divides 24):
// bit i is set when pixel i of the period is drawn.
constexpr int kDashPeriod = 24;

// Repeats the runs, on and off in turn, until 24 bits are decided. {3, 3} sets bits 0-2, 6-8,
// 12-14 and 18-20. The list needs an even number of runs, because each repeat starts with "on",
// and at least one positive run, or the loop would not end.
constexpr std::uint32_t DashMask(std::initializer_list<int> runs) {
    std::uint32_t mask = 0;
    int pos = 0;
    while (pos < kDashPeriod) {
        bool on = true;
        for (int run : runs) {
            for (int i = 0; i < run && pos < kDashPeriod; ++i, ++pos)
                if (on) mask |= 1u << pos;
            on = !on;
        }
    }
    return mask;
}

std::uint32_t DashMaskFor(PenStyle style) {
    switch (style) {
        case PenStyle::Dash:
            return DashMask({18, 6});
        case PenStyle::Dot:
            return DashMask({3, 3});
        // Draws pixels 0-8 and 15-17 of each period and leaves 9-14 and 18-23 blank.
        case PenStyle::DashDot:
            return DashMask({9, 6, 3, 6});
        case PenStyle::DashDotDot:
            return DashMask({9, 3, 3, 3, 3, 3});
        default:
            // All 24 bits set: a solid line is walked with the same code and has no gaps.
            return (1u << kDashPeriod) - 1;
    }
}

// The classic line walk from a to b, the end point left out, calling plot(x, y) for every
// pixel the pattern draws.
template <typename Plot>
void WalkLine(QPoint a, QPoint b, std::uint32_t mask, int& phase, Plot plot) {
    // Bresenham's walk: err weighs the x steps against the y steps. From (0,0) to (3,1) it starts
    // at err 2 and visits (0,0), (1,0) and (2,1). Leaving out the end lets the next segment start
    // there without drawing or counting that pixel twice; equal points draw nothing.
    int x = a.x();
    int y = a.y();
    const int dx = std::abs(b.x() - x);
    const int dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1;
    const int sy = y < b.y() ? 1 : -1;
    int err = dx + dy;
    while (x != b.x() || y != b.y()) {
        if ((mask >> phase) & 1u) plot(x, y);
        // The phase moves on for blank pixels too and stays within 0..23. It belongs to the
        // caller, so a pattern can run on over several segments.
        phase = phase + 1 == kDashPeriod ? 0 : phase + 1;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

}  // namespace

// Only a QImage fills m_image, which is what opens the direct pixel path in Direct(). With no
// device, or when begin() fails, the painter stays inactive and the drawing methods put out
// nothing.
PainterSurface::PainterSurface(QPaintDevice* device, bool printer, int dpiX, int dpiY, Rect area)
    : m_device(device),
      m_image(device != nullptr && device->devType() == QInternal::Image
                  ? static_cast<QImage*>(device)
                  : nullptr),
      m_printer(printer),
      m_dpiX(dpiX),
      m_dpiY(dpiY),
      m_area(area) {
    if (m_device != nullptr) m_painter.begin(m_device);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

PainterSurface::~PainterSurface() {
    // Text still queued must go out while the painter is active, or the last words of a printed
    // page would be lost.
    FlushText();
    if (m_painter.isActive()) m_painter.end();
}

void PainterSurface::FlushText() {
    // The queue holds device positions, so the run is drawn at the origin. It is filled only after
    // TextOut has found the painter active, so no check is needed here.
    if (m_pendingText.glyphs.isEmpty()) return;
    m_painter.setPen(m_pendingText.colour);
    QGlyphRun run;
    run.setRawFont(m_pendingText.font);
    run.setGlyphIndexes(m_pendingText.glyphs);
    run.setPositions(m_pendingText.positions);
    m_painter.drawGlyphRun(QPointF(0, 0), run);
    m_pendingText.glyphs.clear();
    m_pendingText.positions.clear();
}

// A list in order of last use, so repeated calls for the selected font cost one comparison. The
// returned reference lasts until that font is dropped from the list; don't keep it across font
// changes.
const PainterSurface::Measure& PainterSurface::Metrics() const {
    // The selected font's measures are kept in front; an earlier font is brought back there,
    // a new one measured.
    const Font& font = CurrentFont();
    if (!m_measures.empty() && m_measures.front().key == font) return m_measures.front();
    for (auto it = m_measures.begin(); it != m_measures.end(); ++it) {
        if (it->key == font) {
            // splice relinks the node without copying it, so the cached widths and glyphs survive.
            m_measures.splice(m_measures.begin(), m_measures, it);
            return m_measures.front();
        }
    }
    constexpr std::size_t kFontsKept = 8;  // more than any page uses at once
    // The last entry is the font unused for longest.
    if (m_measures.size() == kFontsKept) m_measures.pop_back();
    // One sixth of an inch in device pixels: 96 dpi gives 16. The lower bound keeps a tiny
    // resolution from giving size 0.
    const int defaultSize = std::max(1, m_dpiY / 6);  // 12 point
    return m_measures.emplace_front(font, ToQFont(font, defaultSize), m_device);
}

// Measures against the device, so that the numbers fit its resolution, and falls back to the
// screen's metrics without one.
PainterSurface::Measure::Measure(const Font& description, const QFont& f,
                                 const QPaintDevice* device)
    : key(description),
      font(f),
      metrics(device != nullptr ? QFontMetrics(f, device) : QFontMetrics(f)),
      raw(QRawFont::fromFont(f)) {
    ascent = metrics.ascent();
    descent = metrics.descent();
    // The part of the cell height beyond the font's size: ascent 15 and descent 4 at 16 pixels
    // give 3. Negative leading is cut to 0.
    internalLeading = std::max(0, ascent + descent - font.pixelSize());
    externalLeading = std::max(0, metrics.leading());
    average = metrics.averageCharWidth();
    maximum = metrics.maxWidth();
    // -1 marks a width not measured yet; Advance fills the table in on demand.
    advance.fill(-1);
}

// Each character is measured alone, without kerning. Extents are sums of these values, and TextOut
// places characters by the same sums.
int PainterSurface::Measure::Advance(unsigned char c) const {
    int& a = advance[c];
    if (a < 0) a = metrics.horizontalAdvance(FromAnsi(c));
    return a;
}

quint32 PainterSurface::Measure::Glyph(unsigned char c) const {
    // A separate flag is needed because 0 is itself an answer: the font has no glyph for the
    // character. That way a failed lookup is not repeated either.
    if (!glyphKnown[c]) {
        glyphKnown[c] = true;
        if (raw.isValid()) {
            const QList<quint32> g = raw.glyphIndexesForString(QString(FromAnsi(c)));
            // A character that does not map to exactly one glyph counts as lacking, which sends
            // the whole text down TextOut's slower path.
            glyph[c] = g.size() == 1 ? g.front() : 0;
        }
    }
    return glyph[c];
}

TextMetrics PainterSurface::GetTextMetrics() const {
    const Measure& m = Metrics();
    TextMetrics t;
    t.tmAscent = m.ascent;
    t.tmDescent = m.descent;
    // The height is that of one text cell; the external leading between lines is reported apart
    // and not included.
    t.tmHeight = m.ascent + m.descent;
    t.tmInternalLeading = m.internalLeading;
    t.tmExternalLeading = m.externalLeading;
    t.tmAveCharWidth = m.average;
    t.tmMaxCharWidth = m.maximum;
    return t;
}

// The plain sum of advances; the justification is added by GetTextExtent.
int PainterSurface::NaturalExtent(std::string_view text) const {
    const Measure& m = Metrics();
    return SumOfWidths(text, [&m](unsigned char c) { return m.Advance(c); });
}

Size PainterSurface::GetTextExtent(std::string_view text) const {
    const Measure& m = Metrics();
    return {NaturalExtent(text) + PendingJustification(text), m.ascent + m.descent};
}

std::optional<int> PainterSurface::GetTextFitCount(std::string_view text, int maxExtent) const {
    const Measure& m = Metrics();
    // Fits by natural advances only: the callback adds no justification to the spaces.
    return FitCount(text, maxExtent, [&m](unsigned char c) { return m.Advance(c); });
}

// Lays the text out first, then chooses between queueing it, drawing one glyph run and drawing
// character by character. The layout part runs even when nothing can be drawn, so the
// justification and the text position move on all the same.
void PainterSurface::TextOut(int x, int y, std::string_view text) {
    const Measure& m = Metrics();
    const int height = m.ascent + m.descent;

    // Character positions along the baseline, justification included.
    m_offsets.clear();
    int w = 0;
    int space = 0;
    bool drawable = true;  // every visible character has a glyph in the font
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Each offset is taken before the character's own width is added, so m_offsets[i] is the
        // left edge of character i, with the shares of the earlier spaces included.
        m_offsets.push_back(w);
        w += m.Advance(c);
        if (ch == ' ')
            w += JustificationShare(space++);
        else
            drawable = drawable && m.Glyph(c) != 0;
    }
    // Called after the loop, because the loop still reads the shares of this text's spaces.
    UseJustification(text);

    // The reference point is read before AdvancePastText moves on by the text's width.
    const Point ref = TextReference(x, y);
    const Point offset = AlignedCellOffset(w, m.ascent, height);
    int left = offset.x;
    int top = offset.y;
    AdvancePastText(w);
    if (!m_painter.isActive() || text.empty()) return;

    Point origin = ToDevice(ref.x, ref.y);
    // Tenths of a degree: 900 is a quarter turn, and 3600 counts as no rotation.
    const int escapement = CurrentFont().escapement;
    const bool rotated = escapement % 3600 != 0;
    // Opaque text is not queued because its background is filled at once, while queued glyphs
    // appear later. Rotated text needs its own transform, and missing glyphs need another font.
    const bool batched =
        m_printer && drawable && !rotated && GetBackgroundMode() != BackgroundMode::Opaque;
    const QColor colour = ToQColor(TextColour());
    // One run carries one font and one colour, so a change of either sends the queue out first.
    // Text that is not queued flushes too, so that it lands on top of the earlier text.
    if (!batched || m_pendingText.colour != colour || !(m_pendingText.font == m.raw)) FlushText();
    if (rotated) {
        m_painter.save();
        m_painter.translate(origin.x, origin.y);
        // Qt turns clockwise for positive angles, hence the minus sign: 900 becomes -90 degrees
        // and the text runs upwards.
        m_painter.rotate(-escapement / 10.0);
        // The translation already holds the origin; adding it again below would shift the text
        // twice.
        origin = {};
    }
    left += origin.x;
    top += origin.y;
    const QRect cell(left, top, w, height);
    // The transform maps the turned cell to its upright bounding box in device pixels.
    Touch(rotated ? m_painter.worldTransform().mapRect(cell) : cell, 0);
    if (GetBackgroundMode() == BackgroundMode::Opaque)
        m_painter.fillRect(QRect(left, top, w, height), ToQColor(BackgroundColour()));
    const int baseline = top + m.ascent;
    if (batched) {
        m_pendingText.font = m.raw;
        m_pendingText.colour = colour;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Spaces have no ink, and their width is already in the offsets of what follows.
            if (text[i] == ' ') continue;
            m_pendingText.glyphs.push_back(m.Glyph(static_cast<unsigned char>(text[i])));
            m_pendingText.positions.push_back(QPointF(left + m_offsets[i], baseline));
        }
        return;
    }
    m_painter.setPen(colour);
    if (drawable) {
        // The glyphs at exactly the summed whole-pixel advances, with no shaping: each
        // character lands where the extents say, justified or not, in one call.
        QList<quint32> glyphs;
        QList<QPointF> positions;
        glyphs.reserve(static_cast<qsizetype>(text.size()));
        positions.reserve(static_cast<qsizetype>(text.size()));
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == ' ') continue;
            glyphs.push_back(m.Glyph(static_cast<unsigned char>(text[i])));
            positions.push_back(QPointF(left + m_offsets[i], baseline));
        }
        if (!glyphs.isEmpty()) {
            QGlyphRun run;
            run.setRawFont(m.raw);
            run.setGlyphIndexes(glyphs);
            run.setPositions(positions);
            m_painter.drawGlyphRun(QPointF(0, 0), run);
        }
    } else {
        // Characters the font lacks: the toolkit's text drawing finds them in another font,
        // character by character at the exact positions.
        m_painter.setFont(m.font);
        // The loop relies on one QChar per byte, since m_offsets is indexed by byte.
        const QString s = FromAnsi(text);
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s[i] == QLatin1Char(' ')) continue;
            m_painter.drawText(QPoint(left + m_offsets[static_cast<std::size_t>(i)], baseline),
                               QString(s[i]));
        }
    }
    // Undoes the save() made for the rotation; an early return between the two would leave the
    // painter turned.
    if (rotated) m_painter.restore();
}

QBrush PainterSurface::ToQBrush(const Brush& brush) const {
    switch (brush.style) {
        case BrushStyle::Solid:
            return QBrush(ToQColor(brush.colour));
        case BrushStyle::Hollow:
            return QBrush(Qt::NoBrush);
        case BrushStyle::Pattern: {
            // The 64 pattern colours are stored row by row: pixel (3, 2) of the tile is entry 19.
            QImage tile(8, 8, QImage::Format_RGB32);
            for (int yy = 0; yy < 8; ++yy)
                for (int xx = 0; xx < 8; ++xx)
                    tile.setPixel(
                        xx, yy,
                        ToQColor(brush.pattern[static_cast<std::size_t>(yy * 8 + xx)]).rgb());
            return QBrush(tile);
        }
    }
    return QBrush(Qt::NoBrush);
}

QPen PainterSurface::ToQPen(const Pen& pen) const {
    if (pen.style == PenStyle::Null) return QPen(Qt::NoPen);
    QPen p(ToQColor(pen.colour));
    // At least 1, because Qt treats width 0 as a cosmetic pen.
    p.setWidth(std::max(1, pen.width));
    p.setJoinStyle(Qt::MiterJoin);
    // Only thin pens are dashed; a wider styled pen comes out solid. Qt counts dash lengths in pen
    // widths, so at width 1 they are pixels.
    if (pen.width <= 1 && pen.style != PenStyle::Solid) {
        const std::vector<int> d = DashPattern(pen.style);
        QList<qreal> q;
        for (int v : d) q.push_back(v);
        p.setDashPattern(q);
    }
    return p;
}

// Takes device coordinates and does not flush queued text, so the callers do that first. Empty
// rectangles are ignored, which lets callers pass sizes such as w - 2 unchecked.
void PainterSurface::FillDevice(const QRect& r, const Brush& brush) {
    if (!m_painter.isActive() || r.isEmpty() || brush.style == BrushStyle::Hollow) return;
    if (brush.style == BrushStyle::Solid) {
        m_painter.fillRect(r, ToQColor(brush.colour));
    } else {
        m_painter.setBrushOrigin(0, 0);  // patterns stay on the device grid
        m_painter.fillRect(r, ToQBrush(brush));
    }
}

void PainterSurface::FillRect(const Rect& rect, const Brush& brush) {
    FlushText();
    const Point a = ToDevice(rect.left, rect.top);
    Touch(QRect(a.x, a.y, rect.Width(), rect.Height()), 0);
    FillDevice(QRect(a.x, a.y, rect.Width(), rect.Height()), brush);
}

void PainterSurface::FrameRect(const Rect& rect, const Brush& brush) {
    FlushText();
    if (rect.IsEmpty()) return;
    const Point a = ToDevice(rect.left, rect.top);
    const int w = rect.Width();
    const int h = rect.Height();
    Touch(QRect(a.x, a.y, w, h), 0);
    FillDevice(QRect(a.x, a.y, w, 1), brush);
    FillDevice(QRect(a.x, a.y + h - 1, w, 1), brush);
    // The side strips overlap the top and bottom ones at the corners. All four lie inside the
    // rectangle: with left 5 and width 10 the right strip is at x = 14.
    FillDevice(QRect(a.x, a.y, 1, h), brush);
    FillDevice(QRect(a.x + w - 1, a.y, 1, h), brush);
}

int PainterSurface::PenReach() const {
    const Pen pen = CurrentPen();
    // How far a wide pen may draw beyond its path, rounded up: width 3 gives 2, width 5 gives 3.
    // Thin pens stay on the path itself.
    return pen.style == PenStyle::Null || pen.width <= 1 ? 0 : pen.width / 2 + 1;
}

void PainterSurface::Touch(const QRect& r, int margin) {
    const QRect grown = r.normalized().adjusted(-margin, -margin, margin, margin);
    // m_drawn is a single rectangle, so two distant drawings also cover the gap between them.
    if (!grown.isEmpty()) m_drawn |= grown;
}

Rect PainterSurface::DrawnBounds() const {
    // Cut to the device, so ink that falls off its edge is not reported.
    const QRect r = m_drawn.intersected(QRect(0, 0, m_device != nullptr ? m_device->width() : 0,
                                              m_device != nullptr ? m_device->height() : 0));
    if (r.isEmpty()) return {};
    // QRect's right and bottom are the last pixels inside, Rect's are one past them: a QRect 10
    // wide at 0 has right 9 and gives 10.
    return Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

// Gives the raw pixels only where writing an opaque value equals what the painter would do: no
// clip, no transform, normal blending and a 32-bit format. Otherwise bits is null and the caller
// draws through the painter.
PainterSurface::DirectPixels PainterSurface::Direct() {
    if (m_image == nullptr || m_painter.hasClipping() ||
        m_painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        !m_painter.combinedTransform().isIdentity())
        return {};
    const QImage::Format f = m_image->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
        f != QImage::Format_ARGB32_Premultiplied)
        return {};
    // The very buffer the painter draws into (taken when it began, unshared then): a
    // non-const bits() would detach a copy should the image be shared meanwhile.
    return {const_cast<uchar*>(m_image->constBits()), m_image->bytesPerLine(), m_image->width(),
            m_image->height()};
}

// Draws a one-pixel line in device coordinates without its end point. The phase says where in the
// dash pattern the line starts, and is updated for the segment that follows.
void PainterSurface::ThinLine(QPoint a, QPoint b, int& phase) {
    const Pen& pen = CurrentPen();
    if (!m_painter.isActive() || pen.style == PenStyle::Null) return;
    const QColor colour = ToQColor(pen.colour);
    if (pen.style == PenStyle::Solid && (a.y() == b.y() || a.x() == b.x())) {
        // Straight solid lines as fills: the same pixels, much faster.
        if (a == b) return;
        if (a.y() == b.y()) {
            // Drawn leftwards, the excluded end is the left one: from x = 10 to 4 the fill starts
            // at 5 and is 6 wide. The vertical case does the same with y.
            const int x0 = a.x() < b.x() ? a.x() : b.x() + 1;
            m_painter.fillRect(QRect(x0, a.y(), std::abs(b.x() - a.x()), 1), colour);
        } else {
            const int y0 = a.y() < b.y() ? a.y() : b.y() + 1;
            m_painter.fillRect(QRect(a.x(), y0, 1, std::abs(b.y() - a.y())), colour);
        }
        return;
    }
    const std::uint32_t mask = DashMaskFor(pen.style);
    if (const DirectPixels px = Direct(); px.bits != nullptr) {
        // Opaque pixels written in place: the painter would take them one by one.
        const QRgb value = colour.rgb();
        WalkLine(a, b, mask, phase, [&](int x, int y) {
            // This write bypasses the painter's own clipping; without the test, a line leaving the
            // image would write outside its memory.
            if (x < 0 || y < 0 || x >= px.width || y >= px.height) return;
            reinterpret_cast<QRgb*>(px.bits + y * px.bytesPerLine)[x] = value;
        });
        return;
    }
    // Widgets and printers have no pixel buffer here, so the points are collected and drawn in one
    // call.
    QPolygon points;
    WalkLine(a, b, mask, phase, [&](int x, int y) { points << QPoint(x, y); });
    if (points.isEmpty()) return;
    m_painter.save();
    m_painter.setPen(QPen(colour, 1));
    m_painter.drawPoints(points);
    m_painter.restore();
}

void PainterSurface::WideLine(QPoint a, QPoint b) {
    if (!m_painter.isActive()) return;
    QPen p = ToQPen(CurrentPen());
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    m_painter.save();
    m_painter.setPen(p);
    // Half a pixel moves the path from pixel corners to pixel centres.
    m_painter.drawLine(QPointF(a.x() + 0.5, a.y() + 0.5), QPointF(b.x() + 0.5, b.y() + 0.5));
    m_painter.restore();
}

Point PainterSurface::MoveTo(int x, int y) {
    // A new start begins the dash pattern afresh, while successive LineTo calls carry it round the
    // corners.
    m_dashPhase = 0;
    return SurfaceBase::MoveTo(x, y);
}

void PainterSurface::LineTo(int x, int y) {
    FlushText();
    const Point a = ToDevice(m_position.x, m_position.y);
    const Point b = ToDevice(x, y);
    // This QRect includes both corner points, so the bounds also cover the end pixel that a thin
    // line leaves out.
    Touch(QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                QPoint(std::max(a.x, b.x), std::max(a.y, b.y))),
          PenReach());
    if (CurrentPen().width > 1)
        WideLine({a.x, a.y}, {b.x, b.y});
    else
        ThinLine({a.x, a.y}, {b.x, b.y}, m_dashPhase);
    // The position is kept in logical coordinates and moves even if nothing was drawn.
    m_position = {x, y};
}

// Expects a path whose last point repeats the first: the thin branch joins successive points only
// and would otherwise leave the last side open.
void PainterSurface::Outline(const std::vector<QPoint>& path) {
    const Pen pen = CurrentPen();
    if (pen.style == PenStyle::Null || path.size() < 2) return;
    if (pen.width > 1) {
        if (!m_painter.isActive()) return;
        QPolygonF poly;
        for (const QPoint& p : path) poly << QPointF(p.x() + 0.5, p.y() + 0.5);
        m_painter.save();
        m_painter.setPen(ToQPen(pen));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPolygon(poly);
        m_painter.restore();
        return;
    }
    // One phase for the whole outline, so the dashes run on round the corners.
    int phase = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) ThinLine(path[i], path[i + 1], phase);
}

void PainterSurface::Rectangle(int left, int top, int right, int bottom) {
    FlushText();
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const Point a = ToDevice(left, top);
    const int w = right - left;
    const int h = bottom - top;
    Touch(QRect(a.x, a.y, w, h), PenReach());
    const Pen pen = CurrentPen();
    if (pen.style == PenStyle::Null) {
        // Without a pen the fill is one pixel smaller each way: a 10 by 10 rectangle at 0 fills
        // pixels 0 to 8.
        FillDevice(QRect(a.x, a.y, w - 1, h - 1), CurrentBrush());
        return;
    }
    // The border takes the outermost pixels, so the brush fills only what is inside: 8 by 8 for a
    // 10 by 10 rectangle.
    FillDevice(QRect(a.x + 1, a.y + 1, w - 2, h - 2), CurrentBrush());
    if (w <= 0 || h <= 0) return;
    const int r = a.x + w - 1;
    const int b = a.y + h - 1;
    if (pen.style == PenStyle::Solid && pen.width <= 1) {
        if (!m_painter.isActive()) return;
        const QColor c = ToQColor(pen.colour);
        m_painter.fillRect(QRect(a.x, a.y, w, 1), c);
        m_painter.fillRect(QRect(a.x, b, w, 1), c);
        m_painter.fillRect(QRect(a.x, a.y, 1, h), c);
        m_painter.fillRect(QRect(r, a.y, 1, h), c);
        return;
    }
    // A rectangle one pixel thin would be traced there and back, and the second pass would fill
    // gaps in the dashes. One line is drawn instead, lengthened by a pixel because ThinLine leaves
    // out its end: width 10 runs from a.x to a.x + 10.
    if (w == 1 || h == 1) {
        int phase = 0;
        ThinLine({a.x, a.y}, {r + (h == 1 ? 1 : 0), b + (h == 1 ? 0 : 1)}, phase);
        return;
    }
    Outline({{a.x, a.y}, {r, a.y}, {r, b}, {a.x, b}, {a.x, a.y}});
}

void PainterSurface::Ellipse(int left, int top, int right, int bottom) {
    FlushText();
    if (!m_painter.isActive()) return;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const Point a = ToDevice(left, top);
    Touch(QRect(a.x, a.y, right - left, bottom - top), PenReach());
    const Pen pen = CurrentPen();
    const Brush brush = CurrentBrush();
    m_painter.save();
    m_painter.setBrushOrigin(0, 0);
    m_painter.setBrush(ToQBrush(brush));
    m_painter.setPen(ToQPen(pen));
    // With a pen, the path lies half a pixel inside, so a thin outline keeps within the rectangle:
    // a width of 10 gives a path from 0.5 to 9.5.
    const double inset = pen.style == PenStyle::Null ? 0.0 : 0.5;
    m_painter.drawEllipse(
        QRectF(a.x + inset, a.y + inset, right - left - 2 * inset, bottom - top - 2 * inset));
    m_painter.restore();
}

void PainterSurface::Polygon(const std::vector<Point>& points) {
    FlushText();
    // Two points give no area but still an outline, a line there and back.
    if (points.size() < 2) return;
    std::vector<QPoint> path;
    path.reserve(points.size() + 1);
    QPolygon poly;
    for (const Point& p : points) {
        const Point d = ToDevice(p.x, p.y);
        path.emplace_back(d.x, d.y);
        poly << QPoint(d.x, d.y);
    }
    Touch(poly.boundingRect(), PenReach());
    const Brush brush = CurrentBrush();
    if (m_painter.isActive() && brush.style != BrushStyle::Hollow && points.size() >= 3) {
        // Pixels whose centres lie inside: the right and bottom edges stay outside the fill.
        m_painter.save();
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrushOrigin(0, 0);
        m_painter.setBrush(ToQBrush(brush));
        m_painter.drawPolygon(poly, Qt::OddEvenFill);
        m_painter.restore();
    }
    // Closes the path for Outline, which runs after the fill so that the border lies on top.
    path.push_back(path.front());
    Outline(path);
}

// Returns null for an empty size or a failed allocation, so callers must check; the caller owns
// the image.
std::unique_ptr<OffscreenImage> PainterSurface::CreateCompatibleImage(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto image = std::make_unique<PainterImage>(width, height, m_dpiX, m_dpiY);
    if (!image->IsValid()) return nullptr;
    return image;
}

void PainterSurface::BitBlt(int x, int y, int width, int height, OffscreenImage& source, int srcX,
                            int srcY) {
    FlushText();
    // An image of another kind is ignored without a message.
    auto* src = dynamic_cast<PainterImage*>(&source);
    if (src == nullptr || !m_painter.isActive() || width <= 0 || height <= 0) return;
    auto& srcSurface = static_cast<PainterSurface&>(src->GetSurface());
    // The source point goes through the source surface's own mapping, not this one's. Its text
    // needs no flush, as only printer surfaces queue text.
    const Point from = srcSurface.ToDevice(srcX, srcY);
    const Point to = ToDevice(x, y);
    Touch(QRect(to.x, to.y, width, height), 0);
    m_painter.save();
    // Source mode replaces the target pixels instead of blending with them.
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_painter.drawImage(QRect(to.x, to.y, width, height), src->Image(),
                        QRect(from.x, from.y, width, height));
    m_painter.restore();
}

// The painter works on the caller's image directly, so the image must outlive the surface.
ImageSurface::ImageSurface(QImage& image, int dpiX, int dpiY)
    : PainterSurface(&image, false, dpiX, dpiY, Rect{0, 0, image.width(), image.height()}) {}

// Qt lets a widget be painted only inside its paint event and by one painter at a time, so each
// such surface must be gone before the next is made.
WidgetSurface::WidgetSurface(QWidget& widget, int dpiX, int dpiY)
    : PainterSurface(&widget, false, dpiX, dpiY, Rect{0, 0, widget.width(), widget.height()}) {}

namespace {
Rect PrintableRect(QPrinter& printer) {
    // Only the size is kept: unless the printer is in full-page mode, its painter already has its
    // origin at the corner of the printable area.
    const QRect r = printer.pageLayout().paintRectPixels(printer.resolution());
    return Rect{0, 0, r.width(), r.height()};
}
}  // namespace

PrinterSurface::PrinterSurface(QPrinter& printer)
    : PainterSurface(&printer, true, printer.resolution(), printer.resolution(),
                     PrintableRect(printer)),
      m_printer(printer) {}

bool PrinterSurface::NewPage() {
    // Queued text belongs to the page being left; flushed later, it would print on the next one.
    FlushText();
    return m_painter.isActive() && m_printer.newPage();
}

PainterImage::PainterImage(int width, int height, int dpiX, int dpiY)
    : m_image(width, height, QImage::Format_RGB32) {
    // A failed allocation leaves a null image and no surface; CreateCompatibleImage then gives up
    // on it.
    if (m_image.isNull()) return;
    // A new QImage has undefined contents, so it starts white.
    m_image.fill(Qt::white);
    // The surface keeps its painter open on m_image, so it has to be destroyed before the image.
    m_surface = std::make_unique<ImageSurface>(m_image, dpiX, dpiY);
}

}  // namespace zorvel
