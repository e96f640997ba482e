#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <array>
#include <bitset>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "drawing/surface_base.h"

class QPrinter;
class QWidget;

namespace zorvel {

// A surface drawing with QPainter on a paint device (an image or a printer). All the pixel
// rules of surface.h are carried out here, in device pixels, with the painter's own transform
// left alone: the origins are applied by this class.
class PainterSurface : public SurfaceBase {
public:
    ~PainterSurface() override;

    bool IsActive() const { return m_painter.isActive(); }
    bool IsPrinter() const override { return m_printer; }
    int LogPixelsX() const override { return m_dpiX; }
    int LogPixelsY() const override { return m_dpiY; }
    Rect PrintableArea() const override { return m_area; }
    bool NewPage() override { return false; }

    TextMetrics GetTextMetrics() const override;
    Size GetTextExtent(std::string_view text) const override;
    std::optional<int> GetTextFitCount(std::string_view text, int maxExtent) const override;

    void TextOut(int x, int y, std::string_view text) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Polygon(const std::vector<Point>& points) override;
    Point MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void FillRect(const Rect& rect, const Brush& brush) override;
    void FrameRect(const Rect& rect, const Brush& brush) override;
    std::unique_ptr<OffscreenImage> CreateCompatibleImage(int width, int height) override;
    void BitBlt(int x, int y, int width, int height, OffscreenImage& source, int srcX,
                int srcY) override;

    using Surface::Ellipse;
    using Surface::LineTo;
    using Surface::MoveTo;
    using Surface::Rectangle;
    using Surface::TextOut;

    // The device pixels drawing may have changed since the surface was made (a bounding
    // rectangle, never smaller than the ink), clipped to the device; empty when nothing was
    // drawn. Drawing outside a paint shows just this part again.
    Rect DrawnBounds() const;

protected:
    PainterSurface(QPaintDevice* device, bool printer, int dpiX, int dpiY, Rect area);
    // Printers: the glyphs of consecutive texts in one font and colour wait to be drawn as one
    // run, at the next other drawing (a print engine's cost is mostly per text it is given).
    void FlushText();
    QPainter m_painter;

private:
    // Metrics of one font on this device. Character advances and glyphs are looked up the
    // first time a character is used: pages switch fonts often, and use few characters.
    struct Measure {
        Font key;
        QFont font;
        QFontMetrics metrics;
        QRawFont raw;
        int ascent = 0;
        int descent = 0;
        int internalLeading = 0;
        int externalLeading = 0;
        int average = 0;
        int maximum = 0;
        mutable std::array<int, 256> advance;  // -1 until measured
        mutable std::array<quint32, 256> glyph{};
        mutable std::bitset<256> glyphKnown;
        Measure(const Font& description, const QFont& f, const QPaintDevice* device);
        int Advance(unsigned char c) const;
        // The glyph of a character in this font; 0 when the font has none.
        quint32 Glyph(unsigned char c) const;
    };
    const Measure& Metrics() const;
    int NaturalExtent(std::string_view text) const;
    void FillDevice(const QRect& r, const Brush& brush);
    // Adds a device rectangle (grown by margin on each side) to the drawn bounds.
    void Touch(const QRect& r, int margin);
    // How far a wide pen reaches beyond the path it strokes.
    int PenReach() const;
    // The pixels of an image device that lines may write directly (32-bit, no clip, no
    // transform, plain composition); null when drawing must go through the painter.
    struct DirectPixels {
        uchar* bits = nullptr;
        qsizetype bytesPerLine = 0;
        int width = 0;
        int height = 0;
    };
    DirectPixels Direct();
    // One-pixel styled line in device pixels from a to b, its last pixel left out; `phase`
    // carries the dash pattern on from line to line.
    void ThinLine(QPoint a, QPoint b, int& phase);
    void WideLine(QPoint a, QPoint b);
    void Outline(const std::vector<QPoint>& closedPath);
    QBrush ToQBrush(const Brush& brush) const;
    QPen ToQPen(const Pen& pen) const;

    struct PendingText {
        QRawFont font;
        QColor colour;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    PendingText m_pendingText;

    QPaintDevice* m_device;
    QImage* m_image;  // the device when it is an image
    bool m_printer;
    int m_dpiX;
    int m_dpiY;
    Rect m_area;
    // Fonts measured on this surface, the selected one first.
    mutable std::list<Measure> m_measures;
    std::vector<int> m_offsets;  // TextOut's character positions, kept to spare allocations
    int m_dashPhase = 0;
    QRect m_drawn;
};

// Draws on an image: a page rendered whole, or an off-screen image. The resolution is the
// screen's (pass the screen's logical pixels per inch).
class ImageSurface : public PainterSurface {
public:
    explicit ImageSurface(QImage& image, int dpiX = 96, int dpiY = 96);
};

// Draws on a widget during its paint event, through the widget's own painter (the window's
// backing store): the same pixels as on an image of the widget's size.
class WidgetSurface : public PainterSurface {
public:
    WidgetSurface(QWidget& widget, int dpiX, int dpiY);
};

// Draws on a printer page; the painter begins the print job, the destructor ends it. The
// origin (0, 0) is the top-left corner of the printable area.
class PrinterSurface : public PainterSurface {
public:
    explicit PrinterSurface(QPrinter& printer);
    bool NewPage() override;

private:
    QPrinter& m_printer;
};

// An off-screen image with a surface of its own (RGB, no alpha).
class PainterImage : public OffscreenImage {
public:
    PainterImage(int width, int height, int dpiX, int dpiY);
    Size GetSize() const override { return {m_image.width(), m_image.height()}; }
    Surface& GetSurface() override { return *m_surface; }
    const QImage& Image() const { return m_image; }
    bool IsValid() const { return !m_image.isNull() && m_surface && m_surface->IsActive(); }

private:
    QImage m_image;
    std::unique_ptr<ImageSurface> m_surface;
};

}  // namespace zorvel
