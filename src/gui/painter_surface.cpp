#include "gui/painter_surface.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPolygon>
#include <QPrinter>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "gui/qt_text.h"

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
        default:
            return {};
    }
}

// The pen patterns as masks over one period of 24 pixels (every pattern's period divides 24):
// bit i is set when pixel i of the period is drawn.
constexpr int kDashPeriod = 24;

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
        case PenStyle::DashDot:
            return DashMask({9, 6, 3, 6});
        case PenStyle::DashDotDot:
            return DashMask({9, 3, 3, 3, 3, 3});
        default:
            return (1u << kDashPeriod) - 1;
    }
}

// The classic line walk from a to b, the end point left out, calling plot(x, y) for every
// pixel the pattern draws.
template <typename Plot>
void WalkLine(QPoint a, QPoint b, std::uint32_t mask, int& phase, Plot plot) {
    int x = a.x();
    int y = a.y();
    const int dx = std::abs(b.x() - x);
    const int dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1;
    const int sy = y < b.y() ? 1 : -1;
    int err = dx + dy;
    while (x != b.x() || y != b.y()) {
        if ((mask >> phase) & 1u) plot(x, y);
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

PainterSurface::PainterSurface(QPaintDevice* device, bool printer, int dpiX, int dpiY, Rect area)
    : device_(device),
      image_(device != nullptr && device->devType() == QInternal::Image
                 ? static_cast<QImage*>(device)
                 : nullptr),
      printer_(printer),
      dpiX_(dpiX),
      dpiY_(dpiY),
      area_(area) {
    if (device_ != nullptr) painter_.begin(device_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

PainterSurface::~PainterSurface() {
    if (painter_.isActive()) painter_.end();
}

const PainterSurface::Measure& PainterSurface::Metrics() const {
    // The selected font's measures are kept in front; an earlier font is brought back there,
    // a new one measured.
    const Font& font = CurrentFont();
    if (!measures_.empty() && measures_.front().key == font) return measures_.front();
    for (auto it = measures_.begin(); it != measures_.end(); ++it) {
        if (it->key == font) {
            measures_.splice(measures_.begin(), measures_, it);
            return measures_.front();
        }
    }
    constexpr std::size_t kFontsKept = 8;  // more than any page uses at once
    if (measures_.size() == kFontsKept) measures_.pop_back();
    const int defaultSize = std::max(1, dpiY_ / 6);  // 12 point
    return measures_.emplace_front(font, ToQFont(font, defaultSize), device_);
}

PainterSurface::Measure::Measure(const Font& description, const QFont& f,
                                 const QPaintDevice* device)
    : key(description),
      font(f),
      metrics(device != nullptr ? QFontMetrics(f, device) : QFontMetrics(f)),
      raw(QRawFont::fromFont(f)) {
    ascent = metrics.ascent();
    descent = metrics.descent();
    internalLeading = std::max(0, ascent + descent - font.pixelSize());
    externalLeading = std::max(0, metrics.leading());
    average = metrics.averageCharWidth();
    maximum = metrics.maxWidth();
    advance.fill(-1);
}

int PainterSurface::Measure::Advance(unsigned char c) const {
    int& a = advance[c];
    if (a < 0) a = metrics.horizontalAdvance(FromAnsi(c));
    return a;
}

quint32 PainterSurface::Measure::Glyph(unsigned char c) const {
    if (!glyphKnown[c]) {
        glyphKnown[c] = true;
        if (raw.isValid()) {
            const QList<quint32> g = raw.glyphIndexesForString(QString(FromAnsi(c)));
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
    t.tmHeight = m.ascent + m.descent;
    t.tmInternalLeading = m.internalLeading;
    t.tmExternalLeading = m.externalLeading;
    t.tmAveCharWidth = m.average;
    t.tmMaxCharWidth = m.maximum;
    return t;
}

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
    return FitCount(text, maxExtent, [&m](unsigned char c) { return m.Advance(c); });
}

void PainterSurface::TextOut(int x, int y, std::string_view text) {
    const Measure& m = Metrics();
    const int height = m.ascent + m.descent;

    // Character positions along the baseline, justification included.
    offsets_.clear();
    int w = 0;
    int space = 0;
    bool drawable = true;  // every visible character has a glyph in the font
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        offsets_.push_back(w);
        w += m.Advance(c);
        if (ch == ' ')
            w += JustificationShare(space++);
        else
            drawable = drawable && m.Glyph(c) != 0;
    }
    UseJustification(text);

    const Point ref = TextReference(x, y);
    const Point offset = AlignedCellOffset(w, m.ascent, height);
    int left = offset.x;
    int top = offset.y;
    AdvancePastText(w);
    if (!painter_.isActive() || text.empty()) return;

    Point origin = ToDevice(ref.x, ref.y);
    const int escapement = CurrentFont().escapement;
    const bool rotated = escapement % 3600 != 0;
    if (rotated) {
        painter_.save();
        painter_.translate(origin.x, origin.y);
        painter_.rotate(-escapement / 10.0);
        origin = {};
    }
    left += origin.x;
    top += origin.y;
    const QRect cell(left, top, w, height);
    Touch(rotated ? painter_.worldTransform().mapRect(cell) : cell, 0);
    if (GetBackgroundMode() == BackgroundMode::Opaque)
        painter_.fillRect(QRect(left, top, w, height), ToQColor(BackgroundColour()));
    painter_.setPen(ToQColor(TextColour()));
    const int baseline = top + m.ascent;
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
            positions.push_back(QPointF(left + offsets_[i], baseline));
        }
        if (!glyphs.isEmpty()) {
            QGlyphRun run;
            run.setRawFont(m.raw);
            run.setGlyphIndexes(glyphs);
            run.setPositions(positions);
            painter_.drawGlyphRun(QPointF(0, 0), run);
        }
    } else {
        // Characters the font lacks: the toolkit's text drawing finds them in another font,
        // character by character at the exact positions.
        painter_.setFont(m.font);
        const QString s = FromAnsi(text);
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s[i] == QLatin1Char(' ')) continue;
            painter_.drawText(QPoint(left + offsets_[static_cast<std::size_t>(i)], baseline),
                              QString(s[i]));
        }
    }
    if (rotated) painter_.restore();
}

QBrush PainterSurface::ToQBrush(const Brush& brush) const {
    switch (brush.style) {
        case BrushStyle::Solid:
            return QBrush(ToQColor(brush.colour));
        case BrushStyle::Hollow:
            return QBrush(Qt::NoBrush);
        case BrushStyle::Pattern: {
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
    p.setWidth(std::max(1, pen.width));
    p.setJoinStyle(Qt::MiterJoin);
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
    Touch(QRect(a.x, a.y, rect.Width(), rect.Height()), 0);
    FillDevice(QRect(a.x, a.y, rect.Width(), rect.Height()), brush);
}

void PainterSurface::FrameRect(const Rect& rect, const Brush& brush) {
    if (rect.IsEmpty()) return;
    const Point a = ToDevice(rect.left, rect.top);
    const int w = rect.Width();
    const int h = rect.Height();
    Touch(QRect(a.x, a.y, w, h), 0);
    FillDevice(QRect(a.x, a.y, w, 1), brush);
    FillDevice(QRect(a.x, a.y + h - 1, w, 1), brush);
    FillDevice(QRect(a.x, a.y, 1, h), brush);
    FillDevice(QRect(a.x + w - 1, a.y, 1, h), brush);
}

int PainterSurface::PenReach() const {
    const Pen pen = CurrentPen();
    return pen.style == PenStyle::Null || pen.width <= 1 ? 0 : pen.width / 2 + 1;
}

void PainterSurface::Touch(const QRect& r, int margin) {
    const QRect grown = r.normalized().adjusted(-margin, -margin, margin, margin);
    if (!grown.isEmpty()) drawn_ |= grown;
}

Rect PainterSurface::DrawnBounds() const {
    const QRect r = drawn_.intersected(QRect(0, 0, device_ != nullptr ? device_->width() : 0,
                                             device_ != nullptr ? device_->height() : 0));
    if (r.isEmpty()) return {};
    return Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

PainterSurface::DirectPixels PainterSurface::Direct() {
    if (image_ == nullptr || painter_.hasClipping() ||
        painter_.compositionMode() != QPainter::CompositionMode_SourceOver ||
        !painter_.combinedTransform().isIdentity())
        return {};
    const QImage::Format f = image_->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
        f != QImage::Format_ARGB32_Premultiplied)
        return {};
    // The very buffer the painter draws into (taken when it began, unshared then): a
    // non-const bits() would detach a copy should the image be shared meanwhile.
    return {const_cast<uchar*>(image_->constBits()), image_->bytesPerLine(), image_->width(),
            image_->height()};
}

void PainterSurface::ThinLine(QPoint a, QPoint b, int& phase) {
    const Pen& pen = CurrentPen();
    if (!painter_.isActive() || pen.style == PenStyle::Null) return;
    const QColor colour = ToQColor(pen.colour);
    if (pen.style == PenStyle::Solid && (a.y() == b.y() || a.x() == b.x())) {
        // Straight solid lines as fills: the same pixels, much faster.
        if (a == b) return;
        if (a.y() == b.y()) {
            const int x0 = a.x() < b.x() ? a.x() : b.x() + 1;
            painter_.fillRect(QRect(x0, a.y(), std::abs(b.x() - a.x()), 1), colour);
        } else {
            const int y0 = a.y() < b.y() ? a.y() : b.y() + 1;
            painter_.fillRect(QRect(a.x(), y0, 1, std::abs(b.y() - a.y())), colour);
        }
        return;
    }
    const std::uint32_t mask = DashMaskFor(pen.style);
    if (const DirectPixels px = Direct(); px.bits != nullptr) {
        // Opaque pixels written in place: the painter would take them one by one.
        const QRgb value = colour.rgb();
        WalkLine(a, b, mask, phase, [&](int x, int y) {
            if (x < 0 || y < 0 || x >= px.width || y >= px.height) return;
            reinterpret_cast<QRgb*>(px.bits + y * px.bytesPerLine)[x] = value;
        });
        return;
    }
    QPolygon points;
    WalkLine(a, b, mask, phase, [&](int x, int y) { points << QPoint(x, y); });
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
    painter_.drawLine(QPointF(a.x() + 0.5, a.y() + 0.5), QPointF(b.x() + 0.5, b.y() + 0.5));
    painter_.restore();
}

Point PainterSurface::MoveTo(int x, int y) {
    dashPhase_ = 0;
    return SurfaceBase::MoveTo(x, y);
}

void PainterSurface::LineTo(int x, int y) {
    const Point a = ToDevice(position_.x, position_.y);
    const Point b = ToDevice(x, y);
    Touch(QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                QPoint(std::max(a.x, b.x), std::max(a.y, b.y))),
          PenReach());
    if (CurrentPen().width > 1)
        WideLine({a.x, a.y}, {b.x, b.y});
    else
        ThinLine({a.x, a.y}, {b.x, b.y}, dashPhase_);
    position_ = {x, y};
}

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
    Touch(QRect(a.x, a.y, w, h), PenReach());
    const Pen pen = CurrentPen();
    if (pen.style == PenStyle::Null) {
        FillDevice(QRect(a.x, a.y, w - 1, h - 1), CurrentBrush());
        return;
    }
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
    Touch(QRect(a.x, a.y, right - left, bottom - top), PenReach());
    const Pen pen = CurrentPen();
    const Brush brush = CurrentBrush();
    painter_.save();
    painter_.setBrushOrigin(0, 0);
    painter_.setBrush(ToQBrush(brush));
    painter_.setPen(ToQPen(pen));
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
    Touch(poly.boundingRect(), PenReach());
    const Brush brush = CurrentBrush();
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
    if (!image->IsValid()) return nullptr;
    return image;
}

void PainterSurface::BitBlt(int x, int y, int width, int height, OffscreenImage& source, int srcX,
                            int srcY) {
    auto* src = dynamic_cast<PainterImage*>(&source);
    if (src == nullptr || !painter_.isActive() || width <= 0 || height <= 0) return;
    auto& srcSurface = static_cast<PainterSurface&>(src->GetSurface());
    const Point from = srcSurface.ToDevice(srcX, srcY);
    const Point to = ToDevice(x, y);
    Touch(QRect(to.x, to.y, width, height), 0);
    painter_.save();
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.drawImage(QRect(to.x, to.y, width, height), src->Image(),
                       QRect(from.x, from.y, width, height));
    painter_.restore();
}

ImageSurface::ImageSurface(QImage& image, int dpiX, int dpiY)
    : PainterSurface(&image, false, dpiX, dpiY, Rect{0, 0, image.width(), image.height()}) {}

namespace {
Rect PrintableRect(QPrinter& printer) {
    const QRect r = printer.pageLayout().paintRectPixels(printer.resolution());
    return Rect{0, 0, r.width(), r.height()};
}
}  // namespace

PrinterSurface::PrinterSurface(QPrinter& printer)
    : PainterSurface(&printer, true, printer.resolution(), printer.resolution(),
                     PrintableRect(printer)),
      printer_(printer) {}

bool PrinterSurface::NewPage() {
    return painter_.isActive() && printer_.newPage();
}

PainterImage::PainterImage(int width, int height, int dpiX, int dpiY)
    : image_(width, height, QImage::Format_RGB32) {
    if (image_.isNull()) return;
    image_.fill(Qt::white);
    surface_ = std::make_unique<ImageSurface>(image_, dpiX, dpiY);
}

}  // namespace zorvel
