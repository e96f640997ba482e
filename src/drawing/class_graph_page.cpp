/*
 * Gathers the documents of a class into two graphs and a table of fits, then draws them as pages
 * on a surface. AddStudent appends each document's data, FinishClassPages derives the labels, the
 * median ratios and the common temperature, and DrawClassPages renders the result, so the calls
 * must come in that order. A student's index in the lists ties everything together: MarkerOf turns
 * it into the same shape and colour for the points, the legend and both graphs. The drawing
 * helpers work by selecting pens, brushes and fonts into the surface, so what is selected when a
 * text is measured or drawn matters throughout.
 */
#include "drawing/class_graph_page.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>

#include "core/document.h"
#include "core/number_format.h"
#include "drawing/data_plot_layout.h"
#include "drawing/data_plot_pane.h"
#include "drawing/fonts.h"
#include "drawing/marked_text.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/surface.h"

namespace zorvel {

namespace {

// Ten colours that stay apart on white paper; red is left to the GHK curve.
constexpr std::array<Colour, 10> kStudentColours = {
    Rgb(31, 119, 180), Rgb(255, 127, 14),  Rgb(44, 160, 44), Rgb(148, 103, 189),
    Rgb(140, 86, 75),  Rgb(227, 119, 194), Rgb(0, 0, 0),     Rgb(188, 189, 34),
    Rgb(23, 190, 207), Rgb(127, 127, 127)};
// Must equal the number of MarkerShape enumerators, because MarkerOf casts a remainder of this
// number straight to the enum.
constexpr int kShapeCount = 7;

constexpr Colour kBlack = Rgb(0, 0, 0);

// Lines of the class pages: thin on the screen, about a quarter point on paper.
int LineWidth(const Surface& surface) {
    // The division gives 0 at 96 dots per inch, hence the lower limit of 1; at 600 dots per inch
    // the line is 2 pixels wide.
    return std::max(1, surface.LogPixelsY() / 300);
}

// Draws the marker centred on (x, y), reaching r to each side, and puts back the caller's pen and
// brush, so it can be called between other drawing steps.
void DrawMarker(Surface& surface, const ClassMarker& marker, int x, int y, int r) {
    const Pen oldPen = surface.SelectPen(SolidPen(marker.colour, LineWidth(surface)));
    const Brush oldBrush = surface.SelectBrush(SolidBrush(marker.colour));
    switch (marker.shape) {
        case MarkerShape::Disc:
            // The extra 1 allows for a right and bottom edge that is left out, as in GDI: with r =
            // 3 the box runs from x - 3 to x + 4 and stays centred on x.
            surface.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
            break;
        case MarkerShape::Square:
            surface.Rectangle(x - r, y - r, x + r + 1, y + r + 1);
            break;
        case MarkerShape::TriangleUp:
            surface.Polygon({{x, y - r}, {x + r, y + r}, {x - r, y + r}});
            break;
        case MarkerShape::Diamond:
            surface.Polygon({{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}});
            break;
        case MarkerShape::TriangleDown:
            surface.Polygon({{x - r, y - r}, {x + r, y - r}, {x, y + r}});
            break;
        case MarkerShape::Cross:
        case MarkerShape::Plus: {
            // These two shapes have no area to fill, so the stroke grows with the size: r = 9
            // gives 3 pixels, r = 3 gives 1. The pen returned here is dropped because oldPen
            // already holds the caller's.
            surface.SelectPen(SolidPen(marker.colour, std::max(1, r / 3)));
            const bool cross = marker.shape == MarkerShape::Cross;
            // The same two strokes serve both shapes. Around (10, 10) with r = 3 the cross starts
            // with (7, 7) to (13, 13), the plus with (7, 10) to (13, 10).
            surface.MoveTo(x - r, cross ? y - r : y);
            surface.LineTo(x + r, cross ? y + r : y);
            surface.MoveTo(cross ? x - r : x, y + r);
            surface.LineTo(cross ? x + r : x, y - r);
            break;
        }
    }
    surface.SelectBrush(oldBrush);
    surface.SelectPen(oldPen);
}

// The program's data plot of the experiment (frame, grid, labels, fixed limits), holding the
// class's points and the median curve in place of one student's.
class ClassPlotPane : public DataPlotPane {
public:
    // Keeps a reference to the graph, not a copy, so the graph must outlive the pane.
    explicit ClassPlotPane(const ClassGraph& graph)
        : DataPlotPane(nullptr, graph.kind), m_graph(graph) {}

    // Meaningful only once DrawData has run; before that it is 0.
    int HiddenPoints() const { return m_hidden; }

protected:
    // Draws the curve first so that the points lie on top of it. It relies on m_width and m_layout
    // of the base class, which must be set for the target surface by then.
    void DrawData(Surface& surface) override {
        // Tests whether a ratio exists, not its value, so a median of exactly 0 still gets its
        // curve.
        if (m_graph.medianRatio) {
            CurveArray curve{};
            // FillCurve reports how many entries of the array it filled, and only that leading
            // part is passed on to be drawn.
            const std::int32_t n =
                FillCurve(m_graph.temperature, m_graph.kind, *m_graph.medianRatio, curve);
            DrawCurve(surface, true, std::span<const CurvePoint>(curve.data(), std::size_t(n)));
        }
        const int r = SymbolRadius(m_width);
        const PixelRect& plot = m_layout.plotRect;
        // Starts again at each drawing, or a second one would add its hidden points to those of
        // the first.
        m_hidden = 0;
        for (std::size_t s = 0; s < m_graph.students.size(); ++s) {
            const ClassMarker marker = MarkerOf(s);
            for (const PointRow& p : m_graph.students[s].points) {
                const PointMark m = MarkPoint(m_layout, p.x, p.v, p.sem);
                // A point off the axes would land on the legend or the title.
                if (m.x < plot.left || m.x >= plot.right || m.y < plot.top || m.y >= plot.bottom) {
                    ++m_hidden;
                    continue;
                }
                // The mean is inside the plot here, but its bar may not be: with the plot's top at
                // 50 and yHigh at 20 the bar ends at 50, so it cannot run into the title.
                const int low = std::clamp(m.yLow, plot.top, plot.bottom);
                const int high = std::clamp(m.yHigh, plot.top, plot.bottom);
                const Pen old = surface.SelectPen(SolidPen(marker.colour, LineWidth(surface)));
                surface.MoveTo(m.x - r, low);
                surface.LineTo(m.x + r + 1, low);
                surface.MoveTo(m.x - r, high);
                surface.LineTo(m.x + r + 1, high);
                surface.MoveTo(m.x, low);
                surface.LineTo(m.x, high);
                surface.SelectPen(old);
                // Comes after the bar so that the marker covers the bar's middle.
                DrawMarker(surface, marker, m.x, m.y, r);
            }
        }
    }

private:
    const ClassGraph& m_graph;
    int m_hidden = 0;
};

// DrawPageTitle fills this by position, so the order of the fields matters.
struct PageFrame {
    int width = 0;
    int height = 0;
    int top = 0;  // below the title
};

// The page's title, centred at the top in 18 point as on the program's pages.
PageFrame DrawPageTitle(Surface& surface, const std::string& title) {
    const Rect area = surface.PrintableArea();
    const Font old = surface.SelectFont(ArialFont(18, surface.LogPixelsY()));
    // Must follow the font selection, since the metrics are those of the font selected at the
    // time.
    const int ch = surface.GetTextMetrics().tmHeight;
    const TextAlign oldAlign = surface.SetTextAlign(kAlignCentreTop);
    surface.SetTextColour(kBlack);
    surface.TextOut(area.Width() / 2, ch / 5, title);
    surface.SetTextAlign(oldAlign);
    surface.SelectFont(old);
    // The title starts at a fifth of its height and the content at 1.3 heights: with ch = 100 the
    // title spans 20 to 120 and the content begins at 130.
    return {area.Width(), area.Height(), ch * 13 / 10};
}

// Lists the students in as many columns as the box holds. It leaves its own pen, brush and text
// colour selected; DrawClassGraphPage puts the earlier ones back at its end.
void DrawLegend(Surface& surface, const ClassGraph& graph, const Rect& box) {
    const Font old = surface.SelectFont(ArialFont(9, surface.LogPixelsY()));
    const TextMetrics tm = surface.GetTextMetrics();
    const int rowHeight = tm.tmHeight * 13 / 10;
    const int r = std::max(3, tm.tmHeight / 3);
    surface.SelectPen(penBlack);
    surface.SelectBrush(brushHollow);
    surface.Rectangle(box);
    surface.SetTextAlign(kAlignLeftTop);
    surface.SetTextColour(kBlack);
    const int pad = tm.tmAveCharWidth;
    surface.TextOut(box.left + pad, box.top + rowHeight / 3, kClassLegendHeading);
    // With a row height of 30 the heading sits 10 below the top of the box and the first row 55
    // below it.
    const int firstRow = box.top + rowHeight / 3 + rowHeight * 3 / 2;
    // At least 1 even in a box that is too low, because the rows and columns below are found by
    // dividing by this number.
    const int rowsPerColumn = std::max(1, (box.bottom - firstRow) / rowHeight);
    int widest = 0;
    for (const ClassStudent& s : graph.students) {
        widest = std::max(widest, surface.GetTextExtent(s.label).cx);
    }
    // A column holds the marker, a gap, the widest label and two more gaps: r = 5, pad = 6 and a
    // label of 40 make 68, so a box 200 wide takes two columns.
    const int columnWidth = 2 * r + 3 * pad + widest;
    const int columns = std::max(1, (box.Width() - pad) / std::max(1, columnWidth));
    // Both factors are at least 1, so taking 1 from the capacity cannot wrap around. With room for
    // 20 and a class of 25, 19 names are shown and the last place reads "+ 6 more".
    const std::size_t capacity = static_cast<std::size_t>(rowsPerColumn * columns);
    const std::size_t n = graph.students.size();
    // A class too large for the box names as many as fit and counts the rest.
    const std::size_t shown = n <= capacity ? n : capacity - 1;
    for (std::size_t i = 0; i < shown; ++i) {
        // Fills each column downwards before starting the next: with 10 rows per column, student
        // 12 goes to column 1, row 2.
        const int column = static_cast<int>(i) / rowsPerColumn;
        const int row = static_cast<int>(i) % rowsPerColumn;
        const int x = box.left + pad + column * columnWidth;
        const int y = firstRow + row * rowHeight;
        DrawMarker(surface, MarkerOf(i), x + r, y + tm.tmHeight / 2, r);
        surface.SetTextColour(kBlack);
        surface.TextOut(x + 2 * r + pad, y, graph.students[i].label);
    }
    if (shown < n) {
        const int column = static_cast<int>(shown) / rowsPerColumn;
        const int row = static_cast<int>(shown) % rowsPerColumn;
        surface.TextOut(box.left + pad + column * columnWidth, firstRow + row * rowHeight,
                        "+ " + std::to_string(n - shown) + " more");
    }
    surface.SelectFont(old);
}

// Code points up to 0xFF of a UTF-8 path as the surface's single bytes (others as '?'); bytes
// that are not UTF-8 stay as they are.
std::string SurfaceText(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The high bits of the first byte tell the length of the sequence; 0 stands for a byte
        // that cannot start one, such as a stray continuation byte.
        int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the text is refused here, which keeps the loop below
        // from reading past the end.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
        // The mask drops the length bits of the first byte, and each further byte adds six bits:
        // C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        unsigned code = length == 1 ? c : length > 1 ? c & (0x7Fu >> length) : 0;
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            // Only this one byte is passed on, and the next is examined as a possible start, so
            // one bad byte does not swallow the valid text after it.
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        // Bytes 0x80 to 0x9F would read as marks or Windows characters.
        out.push_back(code <= 0x7F || (code >= 0xA0 && code <= 0xFF) ? static_cast<char>(code)
                                                                     : '?');
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// The text cut from the left with "..." so that it fits `width`; paths keep their file name.
std::string FitFromLeft(Surface& surface, const std::string& text, int width) {
    // Tries ever longer cuts and returns the first that fits, thus the longest: "class/a.dat" may
    // become ".../a.dat". Cutting byte by byte splits no character because SurfaceText has made
    // the cells single-byte. When nothing fits, the bare dots are returned even if they are wider
    // than the space.
    if (surface.GetTextExtent(text).cx <= width) return text;
    for (std::size_t cut = 1; cut < text.size(); ++cut) {
        const std::string shorter = "..." + text.substr(cut);
        if (surface.GetTextExtent(shorter).cx <= width) return shorter;
    }
    return "...";
}

// Goes by the header's exact wording, not by position, so renaming one of these two columns would
// also change its alignment.
bool RightAligned(std::size_t column, const TableRow& header) {
    // Texts (the file and the experiment) to the left, numbers to the right.
    return column < header.size() && header[column] != "file" && header[column] != "experiment";
}

}  // namespace

// Returns one label per ID in the same order, which lets FinishClassPages assign them by index.
// The IDs 7, 9, 7 give "7", "9", "7 (2)".
std::vector<std::string> ComputerIdLabels(const std::vector<std::int32_t>& ids) {
    std::map<std::int32_t, int> seen;
    std::vector<std::string> labels;
    labels.reserve(ids.size());
    for (const std::int32_t id : ids) {
        const int n = ++seen[id];
        labels.push_back(std::to_string(id) + (n > 1 ? " (" + std::to_string(n) + ")" : ""));
    }
    return labels;
}

// Shape and colour advance together, and as 7 and 10 share no factor a pair comes back only after
// 70 students. Index 12 gives shape 5 and colour 2; index 70 looks like index 0 again.
ClassMarker MarkerOf(std::size_t index) {
    return {static_cast<MarkerShape>(index % kShapeCount),
            kStudentColours[index % kStudentColours.size()]};
}

// Adds one ID, one temperature, one entry in each graph and two table rows, resting before action,
// so the lists stay in step.
void AddStudent(ClassPages& pages, const std::string& file, const Document& doc) {
    pages.computerIds.push_back(doc.prefs.computerId);
    pages.temperatures.push_back(doc.temperature);
    for (ClassGraph* graph : {&pages.resting, &pages.action}) {
        const FitSummary fit = SummariseFit(doc, graph->kind);
        // The label stays empty until FinishClassPages. The entry is added even when the student
        // has no points, or later students would get different markers on the two graphs.
        graph->students.push_back({std::string(), LoadPointRows(doc, graph->kind)});
        // A student without an optimum is left out of the list, so the median is taken over real
        // fits only.
        if (fit.optimum) graph->optimumRatios.push_back(fit.optimum->p);
        pages.fitRows.push_back(FitRow(file, doc.prefs.computerId, fit));
    }
}

// Recomputes everything from the collected lists, so it may be called again after more students
// were added.
void FinishClassPages(ClassPages& pages) {
    const std::vector<std::string> labels = ComputerIdLabels(pages.computerIds);
    // One temperature serves both curves; the fallback is used when there is no median and equals
    // the default in ClassGraph.
    const double temperature = Median(pages.temperatures).value_or(293.16);
    for (ClassGraph* graph : {&pages.resting, &pages.action}) {
        for (std::size_t i = 0; i < graph->students.size() && i < labels.size(); ++i) {
            graph->students[i].label = labels[i];
        }
        graph->medianRatio = Median(graph->optimumRatios);
        graph->temperature = temperature;
    }
}

// Multiplies before dividing to keep the percentages exact in whole numbers. A page of 1000 x 800
// with the title ending at 50 gives a graph from (20, 50) to (740, 704), a legend from x = 760 to
// 980 and a label line from y = 720 to 800.
ClassGraphLayout ComputeClassGraphLayout(int width, int height, int titleBottom) {
    const int w = width;
    const int h = height;
    return {Rect{w * 2 / 100, titleBottom, w * 74 / 100, h * 88 / 100},
            Rect{w * 76 / 100, titleBottom, w * 98 / 100, h * 88 / 100},
            Rect{w * 2 / 100, h * 90 / 100, w * 74 / 100, h}};
}

void DrawClassGraphPage(Surface& surface, const ClassGraph& graph) {
    const Pen oldPen = surface.SelectPen(penBlack);
    const Brush oldBrush = surface.SelectBrush(brushWhite);
    const Font oldFont = surface.SelectFont(ArialFont(10, surface.LogPixelsY()));
    const BackgroundMode oldMode = surface.SetBackgroundMode(BackgroundMode::Transparent);
    const Colour oldColour = surface.SetTextColour(kBlack);
    const PageFrame page = DrawPageTitle(
        surface, graph.kind == FitKind::Resting ? kClassRestingTitle : kClassActionTitle);
    const ClassGraphLayout layout = ComputeClassGraphLayout(page.width, page.height, page.top);

    ClassPlotPane pane(graph);
    // Must come before the label is built, because this drawing is what counts the hidden points.
    pane.DrawIn(surface, layout.graph);
    DrawLegend(surface, graph, layout.legend);

    surface.SelectFont(ArialFont(10, surface.LogPixelsY()));
    std::string label = graph.medianRatio ? kClassCurveLabel + FormatFixed(*graph.medianRatio, 5)
                                          : std::string(kClassNoCurveLabel);
    if (pane.HiddenPoints() > 0) {
        label += ";  " + std::to_string(pane.HiddenPoints()) + kClassHiddenPoints;
    }
    // Red ties the line to the curve it describes; the notice that there is no curve stays black.
    surface.SetTextColour(graph.medianRatio ? Rgb(255, 0, 0) : kBlack);
    DrawMarkedText(surface, label, layout.label);

    surface.SetTextColour(oldColour);
    surface.SetBackgroundMode(oldMode);
    surface.SelectFont(oldFont);
    surface.SelectBrush(oldBrush);
    surface.SelectPen(oldPen);
}

// Settles the font size and the column widths once for the whole table, then fills page after
// page. The columns follow the header: cells beyond it are not drawn, and a row that is too short
// is padded with empty texts.
bool DrawClassTablePages(Surface& surface, const std::string& title, const TableRow& header,
                         const std::vector<TableRow>& rows) {
    const Font oldFont = surface.SelectFont(ArialFont(10, surface.LogPixelsY()));
    const BackgroundMode oldMode = surface.SetBackgroundMode(BackgroundMode::Transparent);
    const Colour oldColour = surface.SetTextColour(kBlack);
    const Pen oldPen = surface.SelectPen(penBlack);
    const TextAlign oldAlign = surface.GetTextAlign();

    const Rect area = surface.PrintableArea();
    const int left = area.Width() * 3 / 100;
    const int right = area.Width() * 97 / 100;
    const std::size_t columns = header.size();
    // Converted once in advance, so that the widths are measured on exactly the text that is
    // drawn.
    std::vector<TableRow> cells;
    cells.reserve(rows.size());
    for (const TableRow& row : rows) {
        TableRow text;
        for (const std::string& cell : row) text.push_back(SurfaceText(cell));
        cells.push_back(std::move(text));
    }

    // The largest size from 9 down to 5 point at which the columns fit; the file column gives
    // way last, cut from the left.
    Font font;
    std::vector<int> widths(columns, 0);
    int gap = 0;
    // On leaving the loop, font, gap and widths belong to the last size tried, and that font is
    // still selected for the row height below.
    for (int points = 9; points >= 5; --points) {
        font = ArialFont(points, surface.LogPixelsY());
        surface.SelectFont(font);
        gap = surface.GetTextMetrics().tmAveCharWidth * 2;
        std::fill(widths.begin(), widths.end(), 0);
        for (std::size_t c = 0; c < columns; ++c) {
            widths[c] = surface.GetTextExtent(header[c]).cx;
            for (const TableRow& row : cells) {
                if (c < row.size())
                    widths[c] = std::max(widths[c], surface.GetTextExtent(row[c]).cx);
            }
        }
        // There is one gap fewer than columns; the test keeps the unsigned subtraction from
        // wrapping when the header is empty.
        int total = gap * static_cast<int>(columns > 0 ? columns - 1 : 0);
        for (const int width : widths) total += width;
        if (total <= right - left) break;
        if (points == 5 && columns > 0) {
            // The whole excess comes off the first column: 1100 needed, 1000 available and a first
            // width of 300 leave 200, to which FitFromLeft then cuts the text.
            widths[0] = std::max(0, widths[0] - (total - (right - left)));
        }
    }
    const int rowHeight = surface.GetTextMetrics().tmHeight * 13 / 10;

    std::size_t next = 0;
    bool firstPage = true;
    bool complete = true;
    do {
        // The first page is already open when this is called. A failure breaks out instead of
        // returning, so the caller's settings are still restored below.
        if (!firstPage && !surface.NewPage()) {
            complete = false;
            break;
        }
        firstPage = false;
        surface.SelectPen(penBlack);
        const PageFrame page = DrawPageTitle(surface, title);
        surface.SelectFont(font);
        surface.SetTextColour(kBlack);
        int y = page.top + rowHeight / 2;
        // Draws one row and moves y on to the next, which is what the page-full test below relies
        // on.
        const auto drawRow = [&](const TableRow& row) {
            int x = left;
            for (std::size_t c = 0; c < columns; ++c) {
                const std::string text =
                    c < row.size() ? (c == 0 ? FitFromLeft(surface, row[c], widths[c]) : row[c])
                                   : std::string();
                if (RightAligned(c, header)) {
                    // Right alignment anchors the text at the column's right edge, so the numbers
                    // line up at their ends.
                    surface.SetTextAlign({HAlign::Right, VAlign::Top, false});
                    surface.TextOut(x + widths[c], y, text);
                } else {
                    surface.SetTextAlign(kAlignLeftTop);
                    surface.TextOut(x, y, text);
                }
                x += widths[c] + gap;
            }
            y += rowHeight;
        };
        drawRow(header);
        // By now y is the top of the next row, so the rule goes slightly above it, into the
        // spacing under the header.
        surface.MoveTo(left, y - rowHeight / 6);
        surface.LineTo(right, y - rowHeight / 6);
        // At least one row per page, so a page too small for any still ends.
        const int bottom = page.height * 95 / 100;
        do {
            // Needed for an empty table, which still gets a page with title and header but has no
            // first row to read.
            if (next >= cells.size()) break;
            drawRow(cells[next++]);
        } while (y + rowHeight <= bottom);
    } while (next < cells.size());

    surface.SetTextAlign(oldAlign);
    surface.SelectPen(oldPen);
    surface.SetTextColour(oldColour);
    surface.SetBackgroundMode(oldMode);
    surface.SelectFont(oldFont);
    return complete;
}

// Expects the first page to be open already. A failed NewPage ends the job on a printer only;
// elsewhere drawing simply goes on.
bool DrawClassPages(Surface& surface, const ClassPages& pages) {
    DrawClassGraphPage(surface, pages.resting);
    if (!surface.NewPage() && surface.IsPrinter()) return false;
    DrawClassGraphPage(surface, pages.action);
    if (!surface.NewPage() && surface.IsPrinter()) return false;
    // The table is the left operand, so it is drawn in any case; the right one only turns a
    // failure into success on a surface that is not a printer.
    return DrawClassTablePages(surface, kClassFitsTitle, HeaderRow(kFitColumns), pages.fitRows) ||
           !surface.IsPrinter();
}

}  // namespace zorvel
