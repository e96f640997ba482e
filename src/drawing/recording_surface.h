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
    void SetPrinter(bool printer) { printer_ = printer; }
    void SetResolution(int x, int y) {
        dpiX_ = x;
        dpiY_ = y;
    }
    void SetPrintableArea(Rect area) { area_ = area; }
    void SetCharWidth(unsigned char c, int width);  // < 0 restores the default width
    void SetMeasureFails(bool fails) { measureFails_ = fails; }
    void SetImageCreationFails(bool fails) { imagesFail_ = fails; }

    // --- Reading back ----------------------------------------------------------------------------
    const std::vector<RecordedCall>& Calls() const { return calls_; }
    std::vector<RecordedCall> CallsOf(CallKind kind) const;
    std::vector<std::string> Texts() const;  // the texts of the TextOut calls, in order
    void Clear() { calls_.clear(); }
    int PagesStarted() const { return pagesStarted_; }

    // --- Surface ------------------------------------------------------------------------------
    bool IsPrinter() const override { return printer_; }
    int LogPixelsX() const override { return dpiX_; }
    int LogPixelsY() const override { return dpiY_; }
    Rect PrintableArea() const override { return area_; }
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

    bool printer_ = false;
    int dpiX_ = 96;
    int dpiY_ = 96;
    Rect area_{0, 0, 1000, 500};
    bool measureFails_ = false;
    bool imagesFail_ = false;
    int pagesStarted_ = 0;
    std::array<int, 256> charWidths_{};  // 0: default width
    std::vector<RecordedCall> calls_;
};

// The off-screen image of a recording surface: it records on a surface of its own.
class RecordingImage : public OffscreenImage {
public:
    RecordingImage(int width, int height) : size_{width, height} {
        surface_.SetPrintableArea({0, 0, width, height});
    }
    Size GetSize() const override { return size_; }
    Surface& GetSurface() override { return surface_; }
    RecordingSurface& Recorder() { return surface_; }

private:
    Size size_;
    RecordingSurface surface_;
};

}  // namespace zorvel
