#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "drawing/surface_base.h"

namespace zorvel {

enum class CallKind {
    TextOut,
    Rectangle,
    Ellipse,
    Polygon,
    LineTo,
    FillRect,
    FrameRect,
    BitBlt,
    NewPage
};

// One drawing call as the recording surface saw it, with the state it was drawn in.
struct RecordedCall {
    CallKind kind = CallKind::TextOut;
    // TextOut: the text's cell after alignment (left, top, left + extent, top + tmHeight), in
    //   logical coordinates (unrotated);
    // Rectangle, Ellipse, FillRect, FrameRect: the rectangle as given;
    // BitBlt: the destination (x, y, x + width, y + height).
    Rect rect{};
    // TextOut: the reference point used (the current position with updateCurrentPosition);
    // LineTo: from and to; Polygon: the points; BitBlt: the source point.
    std::vector<Point> points;
    std::string text;                        // TextOut
    int justification = 0;                   // TextOut: extra pixels its spaces received
    const OffscreenImage* source = nullptr;  // BitBlt
    Pen pen{};
    Brush brush{};  // FillRect and FrameRect: the brush passed
    Font font{};
    Colour textColour{};
    Colour backgroundColour{};
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    TextAlign align{};
    Point windowOrg{};
    Point viewportOrg{};
};

// A surface that draws nothing and records every drawing call, for tests. Its font metrics
// are fixed, so layouts come out as exact numbers:
// - tmHeight = |font height| (16 when the height is 0), whichever the sign; no leading;
// - tmAscent = tmHeight * 4 / 5 (integer division), tmDescent = tmHeight - tmAscent;
// - every character, mark bytes included, is tmAveCharWidth = max(1, tmHeight / 2) pixels
//   wide (tmMaxCharWidth the same), unless SetCharWidth gave that byte another width.
// Screen by default at 96 x 96 pixels per inch with a 1000 x 500 area; all adjustable.
class RecordingSurface : public SurfaceBase {
public:
    RecordingSurface() = default;

    // --- Set-up --------------------------------------------------------------------------------
    void SetPrinter(bool printer) { m_printer = printer; }
    void SetResolution(int x, int y) {
        m_dpiX = x;
        m_dpiY = y;
    }
    void SetPrintableArea(Rect area) { m_area = area; }
    void SetCharWidth(unsigned char c, int width);  // < 0 restores the default width
    void SetMeasureFails(bool fails) { m_measureFails = fails; }
    void SetImageCreationFails(bool fails) { m_imagesFail = fails; }

    // --- Reading back ----------------------------------------------------------------------------
    const std::vector<RecordedCall>& Calls() const { return m_calls; }
    std::vector<RecordedCall> CallsOf(CallKind kind) const;
    std::vector<std::string> Texts() const;  // the texts of the TextOut calls, in order
    void Clear() { m_calls.clear(); }
    int PagesStarted() const { return m_pagesStarted; }

    // --- Surface ------------------------------------------------------------------------------
    bool IsPrinter() const override { return m_printer; }
    int LogPixelsX() const override { return m_dpiX; }
    int LogPixelsY() const override { return m_dpiY; }
    Rect PrintableArea() const override { return m_area; }
    bool NewPage() override;

    TextMetrics GetTextMetrics() const override;
    Size GetTextExtent(std::string_view text) const override;
    std::optional<int> GetTextFitCount(std::string_view text, int maxExtent) const override;

    void TextOut(int x, int y, std::string_view text) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Polygon(const std::vector<Point>& points) override;
    void LineTo(int x, int y) override;
    void FillRect(const Rect& rect, const Brush& brush) override;
    void FrameRect(const Rect& rect, const Brush& brush) override;
    std::unique_ptr<OffscreenImage> CreateCompatibleImage(int width, int height) override;
    void BitBlt(int x, int y, int width, int height, OffscreenImage& source, int srcX,
                int srcY) override;

    using Surface::Ellipse;
    using Surface::LineTo;
    using Surface::Rectangle;
    using Surface::TextOut;

private:
    int NaturalExtent(std::string_view text) const;
    int CharWidth(unsigned char c) const;
    RecordedCall& Record(CallKind kind);

    bool m_printer = false;
    int m_dpiX = 96;
    int m_dpiY = 96;
    Rect m_area{0, 0, 1000, 500};
    bool m_measureFails = false;
    bool m_imagesFail = false;
    int m_pagesStarted = 0;
    std::array<int, 256> m_charWidths{};  // 0: default width
    std::vector<RecordedCall> m_calls;
};

// The off-screen image of a recording surface: it records on a surface of its own.
class RecordingImage : public OffscreenImage {
public:
    RecordingImage(int width, int height) : m_size{width, height} {
        m_surface.SetPrintableArea({0, 0, width, height});
    }
    Size GetSize() const override { return m_size; }
    Surface& GetSurface() override { return m_surface; }
    RecordingSurface& Recorder() { return m_surface; }

private:
    Size m_size;
    RecordingSurface m_surface;
};

}  // namespace zorvel
