/*
 * Checks the drawing surface pixel by pixel. A test draws on a white image through an
 * ImageSurface, then compares single pixels, or the bounding box of everything not white, with the
 * shape it expects. Where the drawing sits in an inner block, the surface has ended before the
 * image is read or filled again. Later tests compare text with the extents and metrics the surface
 * itself reports, measure fonts on a 600 dpi PDF printer, and save two pictures for the eye when a
 * screenshot directory is set.
 */
#include "gui/painter_surface.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <functional>
#include <utility>

#include "drawing/fonts.h"
#include "drawing/marked_text.h"
#include "drawing/shared_drawing_objects.h"
#include "gui/gui_test_app.h"
#include "gui/qt_text.h"

namespace zorvel {
namespace {

// Pixels of an RGB32 image read back with alpha 0xFF, so the constants carry it too and can be
// compared as whole values.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;

class PainterSurfaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::EnsureGuiApp(); }
    // A QImage built from a size alone has undefined pixels. Without this fill, Inked() would
    // count leftovers as drawing.
    void SetUp() override { image.fill(Qt::white); }
    QRgb At(int x, int y) const { return image.pixel(x, y); }
    // Bounding box of the pixels that are not white; empty when there are none.
    QRect Inked() const {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != kWhite) box |= QRect(x, y, 1, 1);
        return box;
    }
    // Coordinates passed to At() must stay below 200 and 120, since the image has no pixel to
    // return beyond them.
    QImage image{200, 120, QImage::Format_RGB32};
};

// The outline covers left..right-1 and top..bottom-1; the brush fills what lies inside it.
TEST_F(PainterSurfaceTest, RectangleLeavesOutItsRightAndBottomEdges) {
    {
        ImageSurface s(image);
        s.SelectPen(penBlack);
        s.SelectBrush(brushRed);
        s.Rectangle(2, 2, 7, 6);
    }
    struct Case {
        int x, y;
        QRgb colour;
    };
    // For (2, 2, 7, 6) the black outline runs over x 2 to 6 and y 2 to 5, which leaves x 3 to 5
    // and y 3 to 4 for the red brush. The last four probes lie just outside the outline.
    for (Case c : {Case{2, 2, kBlack}, Case{6, 2, kBlack}, Case{6, 5, kBlack}, Case{2, 5, kBlack},
                   Case{3, 3, kRed}, Case{5, 4, kRed}, Case{7, 3, kWhite}, Case{3, 6, kWhite},
                   Case{7, 6, kWhite}, Case{1, 1, kWhite}}) {
        EXPECT_EQ(At(c.x, c.y), c.colour) << c.x << "," << c.y;
    }
    // A QRect made from two points includes both of them, so the second point is the last inked
    // pixel and not one past it.
    EXPECT_EQ(Inked(), QRect(QPoint(2, 2), QPoint(6, 5)));
}

TEST_F(PainterSurfaceTest, RectangleWithoutPenFillsOnePixelLess) {
    {
        ImageSurface s(image);
        s.SelectPen(NullPen());
        s.SelectBrush(brushRed);
        s.Rectangle(10, 10, 20, 15);
    }
    // With a pen this rectangle would reach x 19 and y 14. The null pen leaves that outer row and
    // column blank, so the fill ends at x 18 and y 13.
    EXPECT_EQ(Inked(), QRect(QPoint(10, 10), QPoint(18, 13)));
}

TEST_F(PainterSurfaceTest, FillAndFrameCoverExactlyTheRectangle) {
    {
        ImageSurface s(image);
        s.FillRect({10, 10, 20, 15}, brushRed);
        s.FrameRect({30, 30, 40, 35}, brushBlack);
    }
    // FillRect uses no pen and goes one pixel further than a penless Rectangle with the same
    // numbers: (19, 14) is red here, while (20, 14) and (19, 15) are the first pixels outside.
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(19, 14), kRed);
    EXPECT_EQ(At(20, 14), kWhite);
    EXPECT_EQ(At(19, 15), kWhite);
    EXPECT_EQ(At(30, 30), kBlack);
    EXPECT_EQ(At(39, 34), kBlack);
    // The frame is one pixel thick and leaves its inside untouched, so the middle is still the
    // white of SetUp.
    EXPECT_EQ(At(35, 32), kWhite);
    EXPECT_EQ(At(40, 34), kWhite);
}

TEST_F(PainterSurfaceTest, LineToLeavesOutItsLastPixel) {
    struct Case {
        Point from, to, lastDrawn;
    };
    // The cases run right, left, down and along two diagonals. In the last one the line passes
    // exactly through (32, 44), after 8 steps left and 4 down. One step later, at x = 31, y would
    // be 44.5 and the pixel would depend on rounding, so that one is not probed.
    for (Case c : {Case{{1, 1}, {8, 1}, {7, 1}}, Case{{8, 3}, {1, 3}, {2, 3}},
                   Case{{1, 5}, {1, 12}, {1, 11}}, Case{{20, 20}, {25, 25}, {24, 24}},
                   Case{{40, 40}, {30, 45}, {32, 44}}}) {
        // All cases share one image, and ink left from the case before could hide a missing pixel.
        image.fill(Qt::white);
        {
            ImageSurface s(image);
            s.SelectPen(penBlack);
            s.MoveTo(c.from);
            s.LineTo(c.to);
            // The position moves to the end point although that pixel is not drawn, which is what
            // lets the next LineTo start there and fill it in.
            EXPECT_EQ(s.GetCurrentPosition(), c.to);
        }
        EXPECT_EQ(At(c.from.x, c.from.y), kBlack);
        EXPECT_EQ(At(c.lastDrawn.x, c.lastDrawn.y), kBlack) << c.to.x << "," << c.to.y;
        EXPECT_EQ(At(c.to.x, c.to.y), kWhite) << c.to.x << "," << c.to.y;
    }
}

// A closed path of LineTo calls draws every corner once (each edge starts where the last
// stopped).
TEST_F(PainterSurfaceTest, ConsecutiveLinesCloseAFigure) {
    {
        ImageSurface s(image);
        s.SelectPen(penBlack);
        s.MoveTo(5, 5);
        s.LineTo(15, 5);
        s.LineTo(15, 15);
        s.LineTo(5, 15);
        // This edge stops at (5, 6). The corner (5, 5) is already black as the first pixel of the
        // first edge.
        s.LineTo(5, 5);
    }
    EXPECT_EQ(Inked(), QRect(QPoint(5, 5), QPoint(15, 15)));
    for (Point p : {Point{5, 5}, Point{15, 5}, Point{15, 15}, Point{5, 15}})
        EXPECT_EQ(At(p.x, p.y), kBlack);
}

// Lines on 32-bit images are written straight into the pixels; on other devices they go
// through the painter. Both give the same pixels, dash phase and edges of the image included.
TEST_F(PainterSurfaceTest, LinesWrittenInPlaceMatchThePainter) {
    auto draw = [](QImage& target) {
        target.fill(Qt::white);
        ImageSurface s(target);
        // Logical (0, 0) lands on device (3, 2), so the first line starts at device (-37, -5). Its
        // dashes have to be counted from there and not from the point where the line enters the
        // image.
        s.SetWindowOrg({-3, -2});
        for (Pen pen : {penBlack, penRedDot, penBlackDash, Pen{PenStyle::DashDotDot, 1, {}}}) {
            s.SelectPen(pen);
            s.MoveTo(-40, -7);  // starts outside the image
            s.LineTo(150, 97);
            s.LineTo(61, 5);
            s.LineTo(230, 130);  // ends outside the image
            s.LineTo(7, 110);
            s.LineTo(-9, 3);
        }
        s.SelectPen(penGreen);
        s.SelectBrush(brushHollow);
        s.Polygon({{20, 60}, {90, 64}, {47, 100}});
    };
    // RGB32 has 32 bits a pixel and takes the direct path, while RGB888 has 24 and goes through
    // the painter. QImage::pixel() returns the same QRgb form for both, so they can be compared
    // directly.
    QImage direct(200, 120, QImage::Format_RGB32);
    QImage painted(200, 120, QImage::Format_RGB888);
    draw(direct);
    draw(painted);
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x) {
            differing += direct.pixel(x, y) != painted.pixel(x, y) ? 1 : 0;
            inked += direct.pixel(x, y) != kWhite ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);
    // Two blank images would also show no difference, so a fair amount of ink is required as well.
    EXPECT_GT(inked, 500);
}

TEST_F(PainterSurfaceTest, DottedPenDrawsThreeOnThreeOff) {
    {
        ImageSurface s(image);
        s.SelectPen(penBlackDot);
        s.MoveTo(0, 0);
        s.LineTo(12, 0);
    }
    const QRgb expected[12] = {kBlack, kBlack, kBlack, kWhite, kWhite, kWhite,
                               kBlack, kBlack, kBlack, kWhite, kWhite, kWhite};
    // The line to x = 12 covers x 0 to 11, which is two full periods of six pixels. The pattern
    // starts with its drawn part at the MoveTo point.
    for (int x = 0; x < 12; ++x) EXPECT_EQ(At(x, 0), expected[x]) << x;
}

TEST_F(PainterSurfaceTest, WindowOriginShiftsDrawingButNotPatterns) {
    Pattern8x8 pattern;
    pattern.fill(Rgb(0, 0, 0));
    // One red cell among 63 black ones marks the top-left corner of every tile, so red pixels show
    // where the tiling starts.
    pattern[0] = Rgb(255, 0, 0);
    {
        ImageSurface s(image);
        s.SetWindowOrg({-50, -20});  // logical (0, 0) is device (50, 20)
        s.FillRect({0, 0, 2, 2}, brushRed);
        s.SetWindowOrg({3, 3});
        s.FillRect({3, 43, 19, 59}, PatternBrush(pattern));  // device (0, 40)-(16, 56)
    }
    EXPECT_EQ(At(50, 20), kRed);
    EXPECT_EQ(At(51, 21), kRed);
    EXPECT_EQ(At(52, 21), kWhite);
    EXPECT_EQ(At(49, 20), kWhite);
    // Tiles are counted from device (0, 0): 40 is 5 * 8, so (0, 40) and (8, 48) both fall on the
    // red cell. Counted from the logical origin, the first would be (3, 43), which is cell (3, 3)
    // of its tile and black.
    EXPECT_EQ(At(0, 40), kRed);
    EXPECT_EQ(At(8, 48), kRed);
    EXPECT_EQ(At(1, 40), kBlack);
}

TEST_F(PainterSurfaceTest, PolygonFillLeavesOutRightAndBottomButOutlineCloses) {
    {
        ImageSurface s(image);
        s.SelectPen(NullPen());
        s.SelectBrush(brushRed);
        s.Polygon({{10, 10}, {20, 10}, {20, 20}, {10, 20}});
    }
    // Without a pen the polygon fills x and y 10 to 19, one pixel more each way than a penless
    // Rectangle with the same corners would.
    EXPECT_EQ(Inked(), QRect(QPoint(10, 10), QPoint(19, 19)));
    image.fill(Qt::white);
    {
        ImageSurface s(image);
        s.SelectPen(penBlack);
        s.SelectBrush(brushRed);
        s.Polygon({{10, 10}, {20, 10}, {20, 20}, {10, 20}});
    }
    // The outline runs through the vertices themselves, so a pen adds column 20 and row 20. A
    // Rectangle leaves out its right and bottom edges even with a pen.
    EXPECT_EQ(Inked(), QRect(QPoint(10, 10), QPoint(20, 20)));
    EXPECT_EQ(At(20, 20), kBlack);
    EXPECT_EQ(At(15, 15), kRed);
}

TEST_F(PainterSurfaceTest, EllipseStaysInsideItsBox) {
    {
        ImageSurface s(image);
        s.SelectPen(penRed);
        s.SelectBrush(brushBlack);
        s.Ellipse(10, 10, 31, 21);
    }
    const QRect box = Inked();
    // The box (10, 10, 31, 21) is half-open, so 30 and 20 are the last column and row that may
    // hold ink. The width may fall short of the full 21 by two pixels, which allows for rounding
    // at the flat ends of the curve.
    EXPECT_GE(box.left(), 10);
    EXPECT_GE(box.top(), 10);
    EXPECT_LE(box.right(), 30);
    EXPECT_LE(box.bottom(), 20);
    EXPECT_GE(box.width(), 19);
    EXPECT_EQ(At(20, 15), kBlack);
    EXPECT_EQ(At(10, 10), kWhite);
}

TEST_F(PainterSurfaceTest, OffscreenImagesCopyThroughBitBlt) {
    ImageSurface s(image);
    auto off = s.CreateCompatibleImage(30, 20);
    ASSERT_NE(off, nullptr);
    off->GetSurface().FillRect({0, 0, 30, 20}, brushBlack);
    // A single red pixel on black shows whether the copy is shifted, which a plain black source
    // could not.
    off->GetSurface().FillRect({5, 5, 6, 6}, brushRed);
    s.SetWindowOrg({-100, -50});
    s.BitBlt(0, 0, 10, 10, *off, 0, 0);
    s.SetWindowOrg({0, 0});
    // Origin (-100, -50) sends the 10 x 10 copy to x 100 to 109 and y 50 to 59, so the red pixel
    // arrives at (105, 55). The source is 30 wide, so white at (110, 50) shows that the requested
    // size limits the copy.
    EXPECT_EQ(image.pixel(100, 50), kBlack);
    EXPECT_EQ(image.pixel(105, 55), kRed);
    EXPECT_EQ(image.pixel(110, 50), kWhite);
    // A size with a zero side gives a null pointer, so callers have to test the result before
    // using it.
    EXPECT_EQ(s.CreateCompatibleImage(0, 10), nullptr);
}

// Drawing outside a paint shows again only what the surface reports as drawn: that must hold
// all the ink of every kind of drawing, origins and rotation included, and not much more.
TEST_F(PainterSurfaceTest, DrawnBoundsHoldAllTheInk) {
    // Each entry gets a fresh surface and begins with its default pen, brush and origin. The plain
    // Rectangle, Polygon and Ellipse entries count on those defaults leaving ink.
    const std::vector<std::function<void(Surface&)>> draws = {
        [](Surface& s) {
            s.FillRect({10, 10, 20, 15}, brushRed);
        },
        [](Surface& s) { s.Rectangle(30, 40, 31, 80); },
        [](Surface& s) {
            // A pen 5 pixels wide puts ink to both sides of the line, so bounds taken from the end
            // points alone would be too small.
            s.SelectPen(SolidPen(Rgb(0, 0, 0), 5));
            s.MoveTo(50, 60);
            s.LineTo(20, 20);
        },
        [](Surface& s) {
            s.SelectPen(penRedDot);
            // The bounds are compared with image pixels, so they must include the origin: logical
            // (150, 100) is device (157, 109).
            s.SetWindowOrg({-7, -9});
            s.MoveTo(150, 100);
            s.LineTo(120, 30);
        },
        [](Surface& s) {
            s.Polygon({{100, 10}, {140, 30}, {110, 90}});
        },
        [](Surface& s) { s.Ellipse(60, 60, 90, 110); },
        [](Surface& s) {
            s.SelectFont(ArialFont(10, 96, true));
            s.SetBackgroundMode(BackgroundMode::Transparent);
            s.TextOut(80, 110, "mV [K]o");
        },
        [](Surface& s) {
            s.SelectFont(ArialFont(10, 96));
            // Right and baseline alignment puts the text left of x = 190 and mostly above y = 50,
            // so the bounds cannot simply grow right and down from the reference point.
            s.SetTextAlign({HAlign::Right, VAlign::Baseline, false});
            s.TextOut(190, 50, "right");
        },
    };
    for (std::size_t i = 0; i < draws.size(); ++i) {
        image.fill(Qt::white);
        Rect bounds;
        {
            ImageSurface s(image);
            EXPECT_TRUE(s.DrawnBounds().IsEmpty());
            draws[i](s);
            bounds = s.DrawnBounds();
        }
        const QRect ink = Inked();
        ASSERT_FALSE(ink.isEmpty()) << i;
        const QRect box(bounds.left, bounds.top, bounds.Width(), bounds.Height());
        EXPECT_TRUE(box.contains(ink)) << i;
        // The slack is 8 pixels each way. The first entry inks 10 x 5 pixels, so its bounds may
        // cover at most 18 * 13 = 234 pixels; reporting the whole image would fail.
        EXPECT_LE(box.width() * box.height(), (ink.width() + 8) * (ink.height() + 8)) << i;
    }
}

TEST_F(PainterSurfaceTest, ArialResolvesToLiberationSans) {
    const QFont f = ToQFont(Font{"Arial", -13});
    // QFontInfo tells which font was really found, while the QFont itself only holds the request
    // for Arial.
    EXPECT_EQ(QFontInfo(f).family(), "Liberation Sans");
    EXPECT_EQ(f.pixelSize(), 13);
}

// Character height (cell height less internal leading) is the requested size on screens and
// printers alike: 10 pt is 13 pixels at 96 dpi and 83 at 600 dpi.
TEST_F(PainterSurfaceTest, TenPointFontHeightsAtScreenAndPrinterResolution) {
    {
        ImageSurface screen(image, 96, 96);
        // A point is 1/72 inch, so 10 pt is 10 * 96 / 72 = 13.3, rounded to 13. The height is
        // stored as -13, where the minus sign means character height and not cell height.
        screen.SelectFont(ArialFont(10, screen.LogPixelsY()));
        const TextMetrics m = screen.GetTextMetrics();
        EXPECT_EQ(screen.CurrentFont().height, -13);
        EXPECT_EQ(m.tmHeight - m.tmInternalLeading, 13);
        EXPECT_EQ(m.tmHeight, m.tmAscent + m.tmDescent);
        EXPECT_GE(m.tmHeight, 14);
        EXPECT_LE(m.tmHeight, 16);
    }
    // Declared before the printer and its surface, the directory is destroyed after them, so the
    // PDF is finished before its folder is removed.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("fonts.pdf"));
    // Format, file name and resolution are set before the surface is built, because QPrinter does
    // not accept such changes once printing is active.
    printer.setResolution(600);
    PrinterSurface paper(printer);
    ASSERT_TRUE(paper.IsActive());
    EXPECT_TRUE(paper.IsPrinter());
    EXPECT_EQ(paper.LogPixelsY(), 600);
    // A4 is about 4960 dots wide at this resolution and Letter 5100, so the limit leaves room for
    // the margins.
    EXPECT_GT(paper.PrintableArea().Width(), 4000);  // A4 or Letter at 600 dpi
    paper.SelectFont(ArialFont(10, paper.LogPixelsY()));
    const TextMetrics m = paper.GetTextMetrics();
    EXPECT_EQ(paper.CurrentFont().height, -83);
    EXPECT_EQ(m.tmHeight - m.tmInternalLeading, 83);
    EXPECT_GE(m.tmHeight, 90);
    EXPECT_LE(m.tmHeight, 100);
}

TEST_F(PainterSurfaceTest, ExtentsAddUpAndJustificationWidensSpaces) {
    ImageSurface s(image);
    s.SelectFont(Font{"Arial", -13});
    const int whole = s.GetTextExtent("Na K ratio").cx;
    int sum = 0;
    for (char c : std::string("Na K ratio")) sum += s.GetTextExtent(std::string(1, c)).cx;
    // The sum matches only if character widths are whole pixels and no kerning is applied between
    // pairs. Code that places characters one by one can then rely on the extent of the whole text.
    EXPECT_EQ(whole, sum);
    EXPECT_EQ(s.GetTextFitCount("Na K ratio", whole), 10);
    // The text has 10 characters. With one pixel less than its full width the last one no longer
    // fits, so the count drops to 9.
    EXPECT_EQ(s.GetTextFitCount("Na K ratio", whole - 1), 9);
    // Seven extra pixels are shared by two spaces, which cannot be done evenly. The total must
    // still grow by exactly 7, and the setting stays in force until it is reset with zeros.
    s.SetTextJustification(7, 2);
    EXPECT_EQ(s.GetTextExtent("Na K ratio").cx, whole + 7);
    s.SetTextJustification(0, 0);
    EXPECT_EQ(s.GetTextExtent("Na K ratio").cx, whole);
}

TEST_F(PainterSurfaceTest, TextSitsInItsCellByAlignment) {
    // These are filled while the surface has the font selected and are used after the block, when
    // the ink is examined.
    Size extent;
    TextMetrics m;
    {
        ImageSurface s(image);
        s.SelectFont(Font{"Arial", -20});
        s.SetTextColour(Rgb(0, 0, 0));
        s.SetBackgroundMode(BackgroundMode::Transparent);
        s.SetTextAlign({HAlign::Centre, VAlign::Top, false});
        extent = s.GetTextExtent("HH");
        m = s.GetTextMetrics();
        s.TextOut(100, 30, "HH");
    }
    const QRect ink = Inked();
    ASSERT_FALSE(ink.isEmpty());
    // Centre alignment takes x = 100 as the middle of the text, so the cell starts half an extent
    // to the left of it. Top alignment makes y = 30 the top of the cell.
    const QRect cell(100 - extent.cx / 2, 30, extent.cx, m.tmHeight);
    EXPECT_TRUE(cell.contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width();
    EXPECT_GE(ink.top(), 30 + m.tmInternalLeading - 1);  // capitals start near the em top
    EXPECT_LE(ink.bottom(), 30 + m.tmAscent);            // and end on the baseline
}

TEST_F(PainterSurfaceTest, OpaqueTextFillsItsCell) {
    Size extent;
    {
        ImageSurface s(image);
        s.SelectFont(Font{"Arial", -12});
        s.SetBackgroundMode(BackgroundMode::Opaque);
        s.SetBackgroundColour(Rgb(255, 0, 0));
        s.SetTextColour(Rgb(0, 0, 0));
        extent = s.GetTextExtent("x y");
        s.TextOut(10, 10, "x y");
    }
    // The red background covers the whole cell, the space and the blank rows above and below the
    // letters included. The box of non-white pixels must therefore equal the extent exactly.
    EXPECT_EQ(Inked(), QRect(10, 10, extent.cx, extent.cy));
}

// Escapement 900 turns the text to run bottom to top from the reference point; top
// alignment puts the cell to the right of it.
TEST_F(PainterSurfaceTest, RotatedTextRunsUpwards) {
    Size extent;
    {
        ImageSurface s(image);
        s.SelectFont(ArialFont(10, 96, true));
        s.SetBackgroundMode(BackgroundMode::Transparent);
        extent = s.GetTextExtent("mV mV");
        s.TextOut(50, 100, "mV mV");
    }
    const QRect ink = Inked();
    ASSERT_FALSE(ink.isEmpty());
    // The extent is measured along the text, as if it were not turned. So cx is how far the ink
    // may rise from y = 100, and cy is how far it may reach to the right of x = 50. One pixel of
    // slack is left at the left and top.
    EXPECT_GE(ink.left(), 49);
    EXPECT_LE(ink.right(), 50 + extent.cy);
    EXPECT_LE(ink.bottom(), 100);
    EXPECT_GE(ink.top(), 100 - extent.cx - 1);
    EXPECT_GT(ink.height(), ink.width());
}

// A character the font has no glyph for sends the text through the toolkit's own drawing,
// which places the others exactly where the glyph path does.
TEST_F(PainterSurfaceTest, TextWithACharacterTheFontLacksKeepsItsPlaces) {
    int gap = 0;
    {
        ImageSurface s(image);
        s.SelectFont(ArialFont(10, 96));
        s.SetBackgroundMode(BackgroundMode::Transparent);
        gap = s.GetTextExtent("\x81").cx;
        s.TextOut(10, 10, "Na K");
    }
    // The copy keeps the first drawing, since the same image is wiped for the second one.
    QImage plain = image.copy();
    image.fill(Qt::white);
    {
        ImageSurface s(image);
        s.SelectFont(ArialFont(10, 96));
        s.SetBackgroundMode(BackgroundMode::Transparent);
        // Starting one gap further left brings the N to x = 10 again, as in the first drawing. The
        // hex escape ends at N because that is no hex digit; a letter from a to f there would be
        // read as part of it.
        s.TextOut(10 - gap, 10, "\x81Na K");
    }
    ASSERT_GT(gap, 0);  // drawn as the font's box, left of the reference point
    // Only columns from 10 on are compared, because the box for the unknown character lies to the
    // left of them.
    EXPECT_EQ(image.copy(10, 0, 190, 120), plain.copy(10, 0, 190, 120));
}

TEST_F(PainterSurfaceTest, UpdateCurrentPositionChainsTexts) {
    ImageSurface s(image);
    s.SelectFont(Font{"Arial", -12});
    // With the last field true, text starts at the current position and moves it on, so the (0, 0)
    // given to TextOut below is not used.
    s.SetTextAlign({HAlign::Left, VAlign::Top, true});
    s.MoveTo(10, 10);
    const int w = s.GetTextExtent("  5 mM K  ").cx;
    s.TextOut(0, 0, "  5 mM K  ");
    // The trailing spaces count in the advance, so a following text would start after them. Only x
    // moves; y stays at 10.
    EXPECT_EQ(s.GetCurrentPosition(), (Point{10 + w, 10}));
}

// A picture of the drawing rules for the eye: outlines, fills, patterns, dashes, text.
TEST_F(PainterSurfaceTest, SavesATestDrawing) {
    QImage picture(480, 240, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        ImageSurface s(picture);
        s.FillRect({0, 0, 480, 240}, brushLightCyan);
        s.SelectPen(penBlack);
        s.SelectBrush(brushLightYellow);
        s.Rectangle(10, 10, 230, 120);
        Pattern8x8 p;
        p.fill(Rgb(0, 0, 0));
        p[0] = Rgb(0, 255, 0);
        // The index is row * 8 + column. Together with cell 0 this puts two green dots in each
        // tile, at (0, 0) and (4, 4), which gives a staggered pattern.
        p[4 * 8 + 4] = Rgb(0, 255, 0);
        s.SelectBrush(PatternBrush(p));
        s.Rectangle(240, 10, 470, 120);
        s.SelectPen(penRed);
        s.SelectBrush(SolidBrush(Rgb(255, 255, 128)));
        s.Ellipse(20, 130, 120, 190);
        s.SelectBrush(SolidBrush(Rgb(0, 128, 128)));
        s.SelectPen(penCyan);
        s.Polygon({{150, 130}, {170, 130}, {170, 190}, {160, 220}, {150, 190}});
        int y = 140;
        for (Pen pen : {penBlackDash, penBlackDot, penRedDot, penGrayDot, penBlueDot}) {
            s.SelectPen(pen);
            s.MoveTo(200, y);
            s.LineTo(460, y);
            y += 10;
        }
        s.SetBackgroundMode(BackgroundMode::Transparent);
        s.SelectFont(ArialFont(10, 96));
        s.TextOut(20, 20, "Arial 10 pt: Na+ K+ [K]o 0123456789");
        s.SelectFont(ArialFont(18, 96));
        s.TextOut(20, 50, "Arial 18 pt");
        s.SelectFont(ArialFont(10, 96, true));
        s.TextOut(440, 230, "Rotated 90");
    }
    // The shared dashed and dotted pens draw broken lines in their colours on the light cyan
    // background, 10 pixels apart from y = 140 on every run of the test.
    const QRgb cyan = qRgb(192, 255, 255);
    for (const auto& [y, colour] : {std::pair{140, qRgb(0, 0, 0)},
                                    {150, qRgb(0, 0, 0)},
                                    {160, qRgb(255, 0, 0)},
                                    {170, qRgb(128, 128, 128)},
                                    {180, qRgb(0, 0, 255)}}) {
        int drawn = 0;
        // The loop stops before 460 because LineTo leaves that pixel out. A solid line would score
        // all 260, while a pen with three on and three off scores about 130, so the limits below
        // tell a broken line from a solid or a missing one.
        for (int x = 200; x < 460; ++x) drawn += picture.pixel(x, y) == colour ? 1 : 0;
        EXPECT_GT(drawn, 50) << "line at y = " << y;
        EXPECT_LT(drawn, 260) << "line at y = " << y << " is broken into dashes or dots";
        EXPECT_EQ(picture.pixel(300, y + 5), cyan) << "between the lines below y = " << y;
    }
    const QString dir = testing::ScreenshotDir();
    // The pixel checks come before this point, so they run without a screenshot directory too and
    // only the saving is left out.
    if (dir.isEmpty()) GTEST_SKIP() << "no screenshot directory";
    QDir().mkpath(dir);
    EXPECT_TRUE(picture.save(QDir(dir).filePath("platform_drawing.png")));
}

// Marked text on a real font: justified lines reach the right edge exactly, and the picture
// shows the raised and lowered characters.
TEST_F(PainterSurfaceTest, MarkedTextOnARealFont) {
    QImage picture(260, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const Rect box{10, 10, 250, 190};
    {
        ImageSurface s(picture);
        s.SelectFont(ArialFont(10, 96));
        s.SetBackgroundMode(BackgroundMode::Transparent);
        s.SetTextColour(Rgb(0, 0, 0));
        // The marks stand in front of single characters, such as \201 before the + of K+ and \200
        // before the o of [K]o. An octal escape ends after three digits, so the character that
        // follows is not swallowed.
        EXPECT_EQ(DrawMarkedText(s,
                                 "Choose a variety of combinations of the similar open K\201+ and "
                                 "Na\201+ channels. Note how the membrane p.d. then changes.\n"
                                 "[K]\200o and [Na]\200o set P\200N\200a\200/\200K.",
                                 box),
                  -1);
    }
    // The first line is justified: some ink reaches the last pixel columns of the box.
    bool reachesRight = false;
    // The box is half-open at x = 250, so columns 247 to 249 are its last three. More than one is
    // searched because a letter can have a blank margin on its right.
    for (int y = 10; y < 30; ++y)
        for (int x = box.right - 3; x < box.right; ++x)
            reachesRight = reachesRight || picture.pixel(x, y) != kWhite;
    EXPECT_TRUE(reachesRight);
    const QString dir = testing::ScreenshotDir();
    if (dir.isEmpty()) GTEST_SKIP() << "no screenshot directory";
    QDir().mkpath(dir);
    EXPECT_TRUE(picture.save(QDir(dir).filePath("platform_marked_text.png")));
}

}  // namespace
}  // namespace zorvel
