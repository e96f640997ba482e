/*
 * Draws text, lines and shapes on a QPaintDevice with pixel rules of its own: right and bottom
 * edges are excluded, and a thin line leaves out its end point. Coordinates pass through ToDevice
 * and then to one painter that stays open for the life of the surface. Text is measured with a
 * cached table of advances, which TextOut also uses to place characters, so measured and drawn
 * widths agree. Pen, brush, font and current position are shared state; methods that change the
 * painter's own settings for a shape save and restore them around it.
 */
#include "platform/painter_surface.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPolygon>
#include <QPrinter>
#include <algorithm>
#include <cstdlib>

#include "platform/qt_text.h"

namespace zorvel {

namespace {

QColor ToQColor(Colour c) {
    return QColor(c.r, c.g, c.b);
}

// Pixels on, pixels off, ... of the one-pixel styled pens.
std::vector<int> DashPattern(PenStyle style) {
    switch (style) {
        case PenStyle::Dash:
            return {18, 6};
        case PenStyle::Dot:
            return {3, 3};
        case PenStyle::DashDot:
            return {9, 6, 3, 6};
        case PenStyle::DashDotDot:
            return {9, 3, 3, 3, 3, 3};
        // An empty pattern means no gaps; PatternOn answers true for it at each phase.
        default:
            return {};
    }
}

// Walks through the pattern until the phase falls into an entry; even entries are on, odd ones
// off. For DashDot (9, 6, 3, 6; period 24) phase 40 becomes 16, minus 9 is 7, minus 6 is 1, which
// lies in entry 2, so the pixel is drawn.
bool PatternOn(const std::vector<int>& pattern, int phase) {
    if (pattern.empty()) return true;
    int period = 0;
    for (int p : pattern) period += p;
    int pos = phase % period;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pos < pattern[i]) return i % 2 == 0;
        pos -= pattern[i];
    }
    return true;
}

}  // namespace

PainterSurface::PainterSurface(QPaintDevice* device, bool printer, int dpiX, int dpiY, Rect area)
    : device_(device), printer_(printer), dpiX_(dpiX), dpiY_(dpiY), area_(area) {
    // Without a device the painter stays inactive: the drawing methods test for that and draw
    // nothing, while measuring and the current position still work.
    if (device_ != nullptr) painter_.begin(device_);
    // Shapes need exact pixels, so smoothing is off for them and on for text only.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

PainterSurface::~PainterSurface() {
    if (painter_.isActive()) painter_.end();
}

void PainterSurface::FontChanged() {
    // Must follow each change of font, or text would still be measured and drawn with the old one;
    // the next call to Metrics rebuilds the table.
    measure_.reset();
}

const PainterSurface::Measure& PainterSurface::Metrics() const {
    if (!measure_) {
        Measure m;
        // Twelve points are a sixth of an inch: 16 pixels at 96 dpi, 100 at 600 dpi.
        const int defaultSize = std::max(1, dpiY_ / 6);  // 12 point
        m.font = ToQFont(CurrentFont(), defaultSize);
        const QFontMetrics fm =
            device_ != nullptr ? QFontMetrics(m.font, device_) : QFontMetrics(m.font);
        m.ascent = fm.ascent();
        m.descent = fm.descent();
        // The part of the line height beyond the font's pixel size: ascent 15 and descent 4 at
        // size 16 give 3. A font lower than its size gives 0, not a negative value.
        m.internalLeading = std::max(0, m.ascent + m.descent - m.font.pixelSize());
        m.externalLeading = std::max(0, fm.leading());
        m.average = fm.averageCharWidth();
        m.maximum = fm.maxWidth();
        // One advance for each byte value. Lookups cast to unsigned char first, since a plain char
        // may be negative for values above 127.
        for (int c = 0; c < 256; ++c)
            m.advance[static_cast<std::size_t>(c)] =
                fm.horizontalAdvance(FromAnsi(static_cast<unsigned char>(c)));
        measure_ = std::move(m);
    }
    return *measure_;
}

TextMetrics PainterSurface::GetTextMetrics() const {
    const Measure& m = Metrics();
    TextMetrics t;
    t.tmAscent = m.ascent;
    t.tmDescent = m.descent;
    t.tmHeight = m.ascent + m.descent;
    t.tmInternalLeading = m.internalLeading;
    t.tmExternalLeading = m.externalLeading;
    t.tmAveCharWidth = m.average;
    t.tmMaxCharWidth = m.maximum;
    return t;
}

int PainterSurface::NaturalExtent(std::string_view text) const {
    const Measure& m = Metrics();
    int w = 0;
    for (char ch : text) w += m.advance[static_cast<unsigned char>(ch)];
    return w;
}

Size PainterSurface::GetTextExtent(std::string_view text) const {
    const Measure& m = Metrics();
    return {NaturalExtent(text) + PendingJustification(text), m.ascent + m.descent};
}

// Counts the characters that fit from the left, without justification. With advances of 8 and a
// limit of 20 the result is 2, since 16 fits and 24 does not; a width equal to the limit still
// fits.
std::optional<int> PainterSurface::GetTextFitCount(std::string_view text, int maxExtent) const {
    const Measure& m = Metrics();
    int w = 0;
    int n = 0;
    for (char ch : text) {
        w += m.advance[static_cast<unsigned char>(ch)];
        if (w > maxExtent) break;
        ++n;
    }
    return n;
}

void PainterSurface::TextOut(int x, int y, std::string_view text) {
    const Measure& m = Metrics();
    const TextAlign a = GetTextAlign();
    const int height = m.ascent + m.descent;

    // Character positions along the baseline, justification included.
    std::vector<int> offsets;
    offsets.reserve(text.size());
    int w = 0;
    int space = 0;
    bool justified = false;
    // Each offset is stored before its own character is added. With advances of 8 and a share of 2
    // per space, "a b" gets offsets 0, 8 and 18 and a total width of 26.
    for (char ch : text) {
        offsets.push_back(w);
        w += m.advance[static_cast<unsigned char>(ch)];
        if (ch == ' ') {
            const int share = JustificationShare(space++);
            w += share;
            justified = justified || share != 0;
        }
    }
    // Called after the loop has read its shares, and ahead of the early return, so it also happens
    // when nothing can be drawn.
    UseJustification(text);

    // Copied before position_ moves below, so the text starts at the old position.
    const Point ref = a.updateCurrentPosition ? position_ : Point{x, y};
    int left = 0;
    // left and top are relative to the reference point. A centred text 27 wide starts at -13.
    if (a.horizontal == HAlign::Centre) left = -(w / 2);
    if (a.horizontal == HAlign::Right) left = -w;
    int top = 0;
    if (a.vertical == VAlign::Baseline) top = -m.ascent;
    if (a.vertical == VAlign::Bottom) top = -height;
    // The position advances even without an active painter, so later output lands at the same
    // place. Right-aligned text moves it left, and centred text leaves it where it is.
    if (a.updateCurrentPosition) {
        if (a.horizontal == HAlign::Left) position_.x += w;
        if (a.horizontal == HAlign::Right) position_.x -= w;
    }
    if (!painter_.isActive() || text.empty()) return;

    const Point dev = ToDevice(ref.x, ref.y);
    const int escapement = CurrentFont().escapement;
    painter_.save();
    // The origin moves to the reference point first, so that the rotation turns the text about
    // that point.
    painter_.translate(dev.x, dev.y);
    // Escapement counts tenths of a degree anticlockwise, while QPainter turns clockwise for
    // positive angles: 900 becomes -90 and the text runs upwards.
    if (escapement % 3600 != 0) painter_.rotate(-escapement / 10.0);
    if (GetBackgroundMode() == BackgroundMode::Opaque)
        painter_.fillRect(QRect(left, top, w, height), ToQColor(BackgroundColour()));
    painter_.setFont(m.font);
    painter_.setPen(ToQColor(TextColour()));
    const QString s = FromAnsi(text);
    const int baseline = top + m.ascent;
    // Whole strings where the toolkit's own spacing agrees with the summed advances; else
    // (justified text, fractional spacing) character by character at the exact positions.
    const QFontMetrics fm(m.font, device_);
    if (!justified && fm.horizontalAdvance(s) == w) {
        painter_.drawText(QPoint(left, baseline), s);
    } else {
        // offsets is indexed by byte and s by QChar, so this relies on FromAnsi giving one QChar
        // for each byte. Spaces draw nothing; their width is already in the offsets.
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s[i] == QLatin1Char(' ')) continue;
            painter_.drawText(QPoint(left + offsets[static_cast<std::size_t>(i)], baseline),
                              QString(s[i]));
        }
    }
    painter_.restore();
}

QBrush PainterSurface::ToQBrush(const Brush& brush) const {
    switch (brush.style) {
        case BrushStyle::Solid:
            return QBrush(ToQColor(brush.colour));
        case BrushStyle::Hollow:
            return QBrush(Qt::NoBrush);
        case BrushStyle::Pattern: {
            QImage tile(8, 8, QImage::Format_RGB32);
            // The pattern is stored row by row, so the pixel at column 3 of row 2 is entry 19.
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
    // Width 0 becomes 1, because Qt would otherwise treat it as a cosmetic pen.
    p.setWidth(std::max(1, pen.width));
    p.setJoinStyle(Qt::MiterJoin);
    // Qt measures dashes in pen widths, so at width 1 the numbers are pixels. Wider pens ignore
    // the style and are drawn solid.
    if (pen.width <= 1 && pen.style != PenStyle::Solid) {
        const std::vector<int> d = DashPattern(pen.style);
        QList<qreal> q;
        for (int v : d) q.push_back(v);
        p.setDashPattern(q);
    }
    return p;
}

void PainterSurface::FillDevice(const QRect& r, const Brush& brush) {
    if (!painter_.isActive() || r.isEmpty() || brush.style == BrushStyle::Hollow) return;
    if (brush.style == BrushStyle::Solid) {
        painter_.fillRect(r, ToQColor(brush.colour));
    } else {
        painter_.setBrushOrigin(0, 0);  // patterns stay on the device grid
        painter_.fillRect(r, ToQBrush(brush));
    }
}

void PainterSurface::FillRect(const Rect& rect, const Brush& brush) {
    const Point a = ToDevice(rect.left, rect.top);
    // Only the corner is mapped and the size is used as it is, so this relies on ToDevice shifting
    // without scaling.
    FillDevice(QRect(a.x, a.y, rect.Width(), rect.Height()), brush);
}

void PainterSurface::FrameRect(const Rect& rect, const Brush& brush) {
    if (rect.IsEmpty()) return;
    const Point a = ToDevice(rect.left, rect.top);
    const int w = rect.Width();
    const int h = rect.Height();
    // Four fills one pixel thick, all inside the rectangle: for a height of 5 the bottom edge lies
    // at a.y + 4. The pen is not used.
    FillDevice(QRect(a.x, a.y, w, 1), brush);
    FillDevice(QRect(a.x, a.y + h - 1, w, 1), brush);
    FillDevice(QRect(a.x, a.y, 1, h), brush);
    FillDevice(QRect(a.x + w - 1, a.y, 1, h), brush);
}

void PainterSurface::ThinLine(QPoint a, QPoint b, int& phase) {
    const Pen pen = CurrentPen();
    if (!painter_.isActive() || pen.style == PenStyle::Null) return;
    const QColor colour = ToQColor(pen.colour);
    if (pen.style == PenStyle::Solid && (a.y() == b.y() || a.x() == b.x())) {
        // Straight solid lines as fills: the same pixels, much faster.
        if (a == b) return;
        if (a.y() == b.y()) {
            // The start is included and the end left out in both directions: from 2 to 5 this
            // fills 2 to 4, from 5 to 2 it fills 3 to 5.
            const int x0 = a.x() < b.x() ? a.x() : b.x() + 1;
            painter_.fillRect(QRect(x0, a.y(), std::abs(b.x() - a.x()), 1), colour);
        } else {
            const int y0 = a.y() < b.y() ? a.y() : b.y() + 1;
            painter_.fillRect(QRect(a.x(), y0, 1, std::abs(b.y() - a.y())), colour);
        }
        return;
    }
    const std::vector<int> pattern = DashPattern(pen.style);
    QPolygon points;
    int x = a.x();
    int y = a.y();
    const int dx = std::abs(b.x() - x);
    const int dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1;
    const int sy = y < b.y() ? 1 : -1;
    // Integer line stepping: err decides whether x, y or both advance. From (0,0) to (4,2), dx is
    // 4, dy is -2 and err starts at 2; the pixels are (0,0), (1,1), (2,1) and (3,2).
    int err = dx + dy;
    while (x != b.x() || y != b.y()) {  // the end point itself is left out
        if (PatternOn(pattern, phase)) points << QPoint(x, y);
        // Counts gap pixels too, and goes back to the caller by reference, so the next segment
        // continues the pattern where this one stopped.
        ++phase;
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
    if (points.isEmpty()) return;
    painter_.save();
    painter_.setPen(QPen(colour, 1));
    painter_.drawPoints(points);
    painter_.restore();
}

void PainterSurface::WideLine(QPoint a, QPoint b) {
    if (!painter_.isActive()) return;
    QPen p = ToQPen(CurrentPen());
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    painter_.save();
    painter_.setPen(p);
    // Half a pixel moves the line onto pixel centres. Round caps close the joints between
    // successive LineTo calls, which are drawn as separate lines.
    painter_.drawLine(QPointF(a.x() + 0.5, a.y() + 0.5), QPointF(b.x() + 0.5, b.y() + 0.5));
    painter_.restore();
}

Point PainterSurface::MoveTo(int x, int y) {
    // A new start restarts the dashes, while successive LineTo calls share the phase. After 10
    // pixels of a Dash pen the next line draws the remaining 8 of the 18 before its gap.
    dashPhase_ = 0;
    return SurfaceBase::MoveTo(x, y);
}

void PainterSurface::LineTo(int x, int y) {
    const Point a = ToDevice(position_.x, position_.y);
    const Point b = ToDevice(x, y);
    if (CurrentPen().width > 1)
        WideLine({a.x, a.y}, {b.x, b.y});
    else
        ThinLine({a.x, a.y}, {b.x, b.y}, dashPhase_);
    // Kept in logical coordinates and updated even if the pen or the painter drew nothing.
    position_ = {x, y};
}

// The caller closes the path by repeating its first point. Since a thin segment omits its end,
// each corner is drawn by the segment that starts there, and one phase runs round the whole
// outline.
void PainterSurface::Outline(const std::vector<QPoint>& path) {
    const Pen pen = CurrentPen();
    if (pen.style == PenStyle::Null || path.size() < 2) return;
    if (pen.width > 1) {
        if (!painter_.isActive()) return;
        QPolygonF poly;
        for (const QPoint& p : path) poly << QPointF(p.x() + 0.5, p.y() + 0.5);
        painter_.save();
        painter_.setPen(ToQPen(pen));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPolygon(poly);
        painter_.restore();
        return;
    }
    int phase = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) ThinLine(path[i], path[i + 1], phase);
}

void PainterSurface::Rectangle(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const Point a = ToDevice(left, top);
    const int w = right - left;
    const int h = bottom - top;
    const Pen pen = CurrentPen();
    if (pen.style == PenStyle::Null) {
        // Without a pen the shape is one pixel smaller each way: from 10 to 20 it fills 10 to 18.
        FillDevice(QRect(a.x, a.y, w - 1, h - 1), CurrentBrush());
        return;
    }
    // The interior inside a one-pixel border: from 10 to 20 the border takes 10 and 19 and the
    // fill 11 to 18. Sizes too small for an interior give an empty rectangle, which FillDevice
    // ignores.
    FillDevice(QRect(a.x + 1, a.y + 1, w - 2, h - 2), CurrentBrush());
    if (w <= 0 || h <= 0) return;
    const int r = a.x + w - 1;
    const int b = a.y + h - 1;
    if (pen.style == PenStyle::Solid && pen.width <= 1) {
        if (!painter_.isActive()) return;
        const QColor c = ToQColor(pen.colour);
        painter_.fillRect(QRect(a.x, a.y, w, 1), c);
        painter_.fillRect(QRect(a.x, b, w, 1), c);
        painter_.fillRect(QRect(a.x, a.y, 1, h), c);
        painter_.fillRect(QRect(r, a.y, 1, h), c);
        return;
    }
    // One pixel thin, so the outline would run back over itself. A single line is drawn instead,
    // ending one pixel further on because ThinLine omits its end.
    if (w == 1 || h == 1) {
        int phase = 0;
        ThinLine({a.x, a.y}, {r + (h == 1 ? 1 : 0), b + (h == 1 ? 0 : 1)}, phase);
        return;
    }
    Outline({{a.x, a.y}, {r, a.y}, {r, b}, {a.x, b}, {a.x, a.y}});
}

void PainterSurface::Ellipse(int left, int top, int right, int bottom) {
    if (!painter_.isActive()) return;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const Point a = ToDevice(left, top);
    const Pen pen = CurrentPen();
    const Brush brush = CurrentBrush();
    painter_.save();
    painter_.setBrushOrigin(0, 0);
    painter_.setBrush(ToQBrush(brush));
    painter_.setPen(ToQPen(pen));
    // Puts the stroke on pixel centres: from 10 to 20 the path runs from 10.5 to 19.5, so a
    // one-pixel pen covers 10 to 19. Without a pen the full width is filled.
    const double inset = pen.style == PenStyle::Null ? 0.0 : 0.5;
    painter_.drawEllipse(
        QRectF(a.x + inset, a.y + inset, right - left - 2 * inset, bottom - top - 2 * inset));
    painter_.restore();
}

void PainterSurface::Polygon(const std::vector<Point>& points) {
    if (points.size() < 2) return;
    std::vector<QPoint> path;
    path.reserve(points.size() + 1);
    QPolygon poly;
    for (const Point& p : points) {
        const Point d = ToDevice(p.x, p.y);
        path.emplace_back(d.x, d.y);
        poly << QPoint(d.x, d.y);
    }
    const Brush brush = CurrentBrush();
    // Two points enclose nothing and get only the outline. The fill comes first, so the outline
    // lies over its edge; with the odd-even rule, areas covered twice stay empty.
    if (painter_.isActive() && brush.style != BrushStyle::Hollow && points.size() >= 3) {
        // Pixels whose centres lie inside: the right and bottom edges stay outside the fill.
        painter_.save();
        painter_.setPen(Qt::NoPen);
        painter_.setBrushOrigin(0, 0);
        painter_.setBrush(ToQBrush(brush));
        painter_.drawPolygon(poly, Qt::OddEvenFill);
        painter_.restore();
    }
    path.push_back(path.front());
    Outline(path);
}

std::unique_ptr<OffscreenImage> PainterSurface::CreateCompatibleImage(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto image = std::make_unique<PainterImage>(width, height, dpiX_, dpiY_);
    // An image that could not be allocated also gives null, so callers must test the result. The
    // new image shares this surface's resolution, which keeps font sizes equal on both.
    if (!image->IsValid()) return nullptr;
    return image;
}

void PainterSurface::BitBlt(int x, int y, int width, int height, OffscreenImage& source, int srcX,
                            int srcY) {
    auto* src = dynamic_cast<PainterImage*>(&source);
    // A source of another image class is ignored, because only PainterImage offers a QImage to
    // copy from.
    if (src == nullptr || !painter_.isActive() || width <= 0 || height <= 0) return;
    auto& srcSurface = static_cast<PainterSurface&>(src->GetSurface());
    // Source coordinates pass through the source surface's own mapping, as drawing on it did.
    const Point from = srcSurface.ToDevice(srcX, srcY);
    const Point to = ToDevice(x, y);
    painter_.save();
    // Copies pixels over the target instead of blending them with it.
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.drawImage(QRect(to.x, to.y, width, height), src->Image(),
                       QRect(from.x, from.y, width, height));
    painter_.restore();
}

// The painter works directly on the caller's image, which must outlive this surface.
ImageSurface::ImageSurface(QImage& image, int dpiX, int dpiY)
    : PainterSurface(&image, false, dpiX, dpiY, Rect{0, 0, image.width(), image.height()}) {}

namespace {
Rect PrintableRect(QPrinter& printer) {
    const QRect r = printer.pageLayout().paintRectPixels(printer.resolution());
    // Only the size is kept: unless full-page mode is on, QPrinter already puts the painter's
    // origin at the corner of the printable area.
    return Rect{0, 0, r.width(), r.height()};
}
}  // namespace

PrinterSurface::PrinterSurface(QPrinter& printer)
    : PainterSurface(&printer, true, printer.resolution(), printer.resolution(),
                     PrintableRect(printer)),
      printer_(printer) {}

bool PrinterSurface::NewPage() {
    // False when painting never started or the printer refuses the page; the caller should then
    // stop drawing.
    return painter_.isActive() && printer_.newPage();
}

PainterImage::PainterImage(int width, int height, int dpiX, int dpiY)
    : image_(width, height, QImage::Format_RGB32) {
    // A failed allocation leaves surface_ empty, so IsValid has to be checked before the surface
    // is used.
    if (image_.isNull()) return;
    image_.fill(Qt::white);
    surface_ = std::make_unique<ImageSurface>(image_, dpiX, dpiY);
}

}  // namespace zorvel
