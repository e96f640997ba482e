#pragma once

// Surface: the one drawing interface that pages and panes draw through (screen image, printer
// page, off-screen image, or the recording surface of the tests). It keeps a current pen,
// brush, font, text colour, background colour and mode, text alignment, current position,
// window and viewport origins and a text justification, like a classic device context.
//
// Coordinates and pixel rules (the same on every implementation):
// - Logical point (x, y) lands on device pixel (x - windowOrg.x + viewportOrg.x,
//   y - windowOrg.y + viewportOrg.y). Pattern brushes stay aligned to device pixel (0, 0).
// - Rectangle(l, t, r, b): the outline of a one-pixel pen covers the pixels l..r-1 and t..b-1
//   (the right and bottom edges lie outside the figure); the brush fills the inside of that
//   outline. With the null pen the fill covers l..r-2, t..b-2 (one pixel less, as the classic
//   rule has it). Wider pens are centred on the outline's path. Ellipse uses the same box.
// - FillRect(rect, brush) fills l..r-1, t..b-1 with no outline. FrameRect draws a one-pixel
//   frame on those pixels with a brush.
// - LineTo(x, y) draws from the current position to (x, y) leaving out the last pixel, and
//   makes (x, y) the current position. Dotted and dashed one-pixel pens step their pattern
//   pixel by pixel along the line.
// - Polygon fills the inside of the closed outline with the brush and draws the outline with
//   the pen, each edge leaving out its last pixel (the next edge begins there).
//
// Text (8-bit strings; every byte is one character, bytes 0x80..0x9F as in the Windows-1252
// character set, the rest as Latin-1):
// - TextOut(x, y, text) places the text by the text alignment relative to (x, y), or to the
//   current position with updateCurrentPosition. Opaque background mode first fills the text's
//   cell (extent wide, tmHeight high) with the background colour.
// - Extents are sums of whole-pixel character advances (no kerning), so a string's extent
//   equals the sum of the extents of its characters. Extents include the pending
//   justification (below).
// - SetTextJustification(extra, count) spreads `extra` pixels (negative narrows) over the next
//   `count` spaces drawn by TextOut, as evenly as whole pixels allow: the k-th space (k from 0)
//   gets floor((k+1)*extra/count) - floor(k*extra/count), so `count` spaces add exactly `extra`.
//   Each TextOut uses up the spaces it draws; GetTextExtent reports what the next TextOut of
//   the same text would advance, without using them up. SetTextJustification(0, 0) clears it.
// - Rotated fonts (escapement) turn the whole text, alignment included, about the reference
//   point.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "drawing/geometry.h"

namespace zorvel {

class OffscreenImage;

class Surface {
public:
    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    virtual ~Surface() = default;

    // --- Device ---------------------------------------------------------------------------
    virtual bool IsPrinter() const = 0;
    virtual int LogPixelsX() const = 0;  // logical pixels per inch, horizontally
    virtual int LogPixelsY() const = 0;  // and vertically
    // The area that can be drawn on, in device pixels, top-left at (0, 0): the printable area
    // of a printer page, the size of an image.
    virtual Rect PrintableArea() const = 0;
    // Printers: ends the current page and starts a new one; false when that failed or the
    // surface is not a printer (then nothing happens).
    virtual bool NewPage() = 0;

    // --- Selected objects (each returns the previous one, to select back) --------------------
    virtual Pen SelectPen(const Pen& pen) = 0;
    virtual Brush SelectBrush(const Brush& brush) = 0;
    virtual Font SelectFont(const Font& font) = 0;
    virtual Pen CurrentPen() const = 0;
    virtual Brush CurrentBrush() const = 0;
    virtual Font CurrentFont() const = 0;

    // --- Text state ------------------------------------------------------------------------
    virtual Colour SetTextColour(Colour c) = 0;
    virtual Colour SetBackgroundColour(Colour c) = 0;
    virtual BackgroundMode SetBackgroundMode(BackgroundMode mode) = 0;
    virtual TextAlign SetTextAlign(TextAlign align) = 0;
    virtual TextAlign GetTextAlign() const = 0;
    virtual void SetTextJustification(int breakExtra, int breakCount) = 0;

    // --- Origins (each returns the previous one) ----------------------------------------------
    virtual Point SetWindowOrg(Point org) = 0;
    virtual Point SetViewportOrg(Point org) = 0;
    virtual Point GetWindowOrg() const = 0;
    virtual Point GetViewportOrg() const = 0;

    // --- Text measuring ----------------------------------------------------------------------
    virtual TextMetrics GetTextMetrics() const = 0;
    // Width and height (tmHeight) of the text in the selected font, justification included.
    virtual Size GetTextExtent(std::string_view text) const = 0;
    // How many leading characters fit within maxExtent pixels (natural widths); none when
    // the measurement fails.
    virtual std::optional<int> GetTextFitCount(std::string_view text, int maxExtent) const = 0;

    // --- Drawing -----------------------------------------------------------------------------
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void Polygon(const std::vector<Point>& points) = 0;
    virtual Point MoveTo(int x, int y) = 0;  // returns the previous current position
    virtual void LineTo(int x, int y) = 0;
    virtual Point GetCurrentPosition() const = 0;
    virtual void FillRect(const Rect& rect, const Brush& brush) = 0;
    virtual void FrameRect(const Rect& rect, const Brush& brush) = 0;

    // --- Off-screen images ---------------------------------------------------------------------
    // An image of the given size whose pixels match this surface (same resolution), with a
    // surface of its own to draw on; null when it cannot be made.
    virtual std::unique_ptr<OffscreenImage> CreateCompatibleImage(int width, int height) = 0;
    // Copies width x height pixels from the image's (srcX, srcY) (logical coordinates of the
    // image's surface) to this surface's (x, y). The image must come from this surface's
    // CreateCompatibleImage, or from one of the same kind.
    virtual void BitBlt(int x, int y, int width, int height, OffscreenImage& source, int srcX,
                        int srcY) = 0;

    // Conveniences over the primitives above.
    void Rectangle(const Rect& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
    void Ellipse(const Rect& r) { Ellipse(r.left, r.top, r.right, r.bottom); }
    void TextOut(Point p, std::string_view text) { TextOut(p.x, p.y, text); }
    Point MoveTo(Point p) { return MoveTo(p.x, p.y); }
    void LineTo(Point p) { LineTo(p.x, p.y); }
};

// An off-screen image (the classic "compatible bitmap selected into a memory context"): it
// holds the pixels and a surface that draws on them, with its own state.
class OffscreenImage {
public:
    OffscreenImage() = default;
    OffscreenImage(const OffscreenImage&) = delete;
    OffscreenImage& operator=(const OffscreenImage&) = delete;
    virtual ~OffscreenImage() = default;

    virtual Size GetSize() const = 0;
    virtual Surface& GetSurface() = 0;
};

}  // namespace zorvel
