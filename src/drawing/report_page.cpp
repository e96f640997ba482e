/*
 * Turns one of four reports into lines and draws as many as fit, either on the screen or over
 * printer pages. Draw has UpdateLines rebuild the lines when a digest of their inputs changed,
 * LineBoxes measure them, report::PlanReport decide where each goes, and DrawPlacement put them on
 * the surface. The order matters: the scroll position is checked against fresh lines, and m_area
 * must be set before measuring because paragraphs wrap to its width. Scrolling only changes
 * m_scrollPosition, counted in whole report lines, and asks for a repaint.
 */
#include "drawing/report_page.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/document.h"
#include "drawing/background_fill.h"
#include "drawing/command_ids.h"
#include "drawing/fonts.h"
#include "drawing/marked_text.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/surface.h"

namespace zorvel {

namespace {

// The column pitch of a table row: seven capital A's of the row's font.
constexpr char kColumnPitchText[] = "AAAAAAA";

// The generic lambda is compiled for each kind of line, so a kind added to ReportLine must have a
// pointSize, and a colour for ColourOf below.
int PointSize(const ReportLine& line) {
    return std::visit([](const auto& l) { return l.pointSize; }, line);
}

Colour ColourOf(const ReportLine& line) {
    const ReportColour c = std::visit([](const auto& l) { return l.colour; }, line);
    return Rgb(c.r, c.g, c.b);
}

// The line's font for the surface: 10 point is 10 point on the screen and on the printer.
Font LineFont(const ReportLine& line, const Surface& surface) {
    return ArialFont(PointSize(line), surface.LogPixelsY());
}

// Where a paragraph is wrapped: the area narrowed by three average characters on each side.
Rect ParagraphRect(const Rect& area, int aveCharWidth, int top) {
    // With an area from 100 to 500 and an average width of 7, text runs from 121 to 479. Measuring
    // and drawing both come through here with the line's own font, so a paragraph breaks at the
    // same words in both.
    return Rect{area.left + 3 * aveCharWidth, top, area.right - 3 * aveCharWidth, area.bottom};
}

// Mixes 64-bit words into a digest (each word is spread over all bits before the next).
class InputDigest {
public:
    void Word(std::uint64_t w) {
        // The running state is part of the sum, so the order of the words counts as well as their
        // values.
        m_h ^= w + 0x9E3779B97F4A7C15ull + (m_h << 6) + (m_h >> 2);
        m_h *= 0xFF51AFD7ED558CCDull;
        m_h ^= m_h >> 33;
    }
    // Takes the bit pattern, not the numeric value: 0.0 and -0.0 count as different, which costs
    // at most a needless rebuild.
    void Number(double v) { Word(std::bit_cast<std::uint64_t>(v)); }
    void Int(std::int64_t v) { Word(static_cast<std::uint64_t>(v)); }
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::uint64_t w = 0;
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::memcpy(&w, p + i, 8);
            Word(w);
        }
        // The tail is padded with zeros and mixed with the size, so trailing zero bytes still
        // count. Of 11 bytes, 8 go in as one word and the last 3 go in here, combined with 11. A
        // size divisible by 8 still adds this final word.
        w = 0;
        std::memcpy(&w, p + i, size - i);
        Word(w ^ size);
    }
    std::uint64_t Result() const { return m_h; }

private:
    std::uint64_t m_h = 0x84222325CBF29CE4ull;
};

template <typename T>
void DigestPoints(InputDigest& d, const T& points, std::int32_t count) {
    // The count goes in as it stands, but the read is bounded: -1 reads no points, and a count
    // above kMaxPoints reads kMaxPoints of them.
    d.Int(count);
    const auto n = static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, kMaxPoints));
    d.Bytes(points.data(), n * sizeof(points[0]));
}

}  // namespace

// UpdateLines skips BuildReport while this value stays the same, so whatever BuildReport reads for
// a kind has to be mixed in here. An input left out would leave old lines on the page after it
// changed.
std::uint64_t ReportInputsDigest(const Document& doc, ReportKind kind) {
    InputDigest d;
    d.Int(static_cast<int>(kind));
    // Hashes the raw memory of the preferences, so a member that kept its data elsewhere would
    // count by its pointer and not by its contents.
    d.Bytes(&doc.prefs, sizeof doc.prefs);
    d.Number(doc.temperature);
    switch (kind) {
        // Results are recorded whole, never changed: the list's revision stands for them, so
        // a repaint costs the same whatever the number of results.
        case ReportKind::Resting:
            d.Word(doc.resting.results.Revision());
            break;
        case ReportKind::Action:
            d.Word(doc.action.results.Revision());
            break;
        case ReportKind::RestingFit:
        case ReportKind::ActionFit: {
            const bool resting = kind == ReportKind::RestingFit;
            const CurveFitTrial* best =
                resting ? doc.restingGraph.bestTrial : doc.actionGraph.bestTrial;
            // The flag tells a missing trial from one that is present, whose values follow only in
            // the second case.
            d.Int(best != nullptr ? 1 : 0);
            if (best != nullptr) {
                d.Number(best->p), d.Number(best->avSumSq), d.Number(best->avSumSqSem);
                d.Number(best->s);
            }
            if (resting) {
                DigestPoints(d, doc.restingGraph.points, doc.restingGraph.pointCount);
            } else {
                DigestPoints(d, doc.actionGraph.points, doc.actionGraph.pointCount);
            }
            break;
        }
    }
    return d.Result();
}

ReportPage::ReportPage(ViewHost* viewHost, ReportKind kind) : DisplayPage(viewHost), m_kind(kind) {
    CreateScrollBar();
    // The addresses of the returned buttons are kept for PlaceControls, so the buttons must stay
    // where they are as long as the page lives.
    m_menuButton = &AddButton(report::kMenuCaption, cmd::kMenu);
    m_returnButton = &AddButton(report::kReturnCaption, cmd::kReturnFromReport);
}

ReportPage::~ReportPage() = default;

void ReportPage::Draw(Surface& s) {
    const Pen oldPen = s.SelectPen(penBlack);
    const Brush oldBrush = s.SelectBrush(brushWhite);
    const bool printing = s.IsPrinter();
    int m_width = 0;
    int m_height = 0;
    if (printing) {
        const Rect printable = s.PrintableArea();
        m_width = printable.Width();
        m_height = printable.Height();
    } else {
        MeasureClient();
        m_width = m_clientWidth;
        m_height = m_clientHeight;
    }
    s.SetBackgroundMode(BackgroundMode::Transparent);
    CreateFonts(s);
    const Font oldFont = s.SelectFont(m_fontNormal);
    const Colour oldColour = s.SetTextColour(Rgb(0, 0, 0));

    report::ScreenLayout screen{};
    if (!printing) {
        // The large font has to be selected before its metrics are read, since the layout depends
        // on the title's height.
        s.SelectFont(m_fontLarge);
        screen = report::ComputeScreenLayout(m_width, m_height, s.GetTextMetrics().tmHeight);
        // The report area is painted over below: the background goes only around it.
        FillAround(s, Rect{0, 0, m_width, m_height}, {screen.area}, brushLightCyan);
        m_titleBottom = screen.titleBottom;
        DrawTitle(s, m_width, screen.titleTop);
    }

    // Comes before the scroll check because it can change the number of lines. A position equal to
    // the count is allowed: with 5 lines left, position 12 becomes 5, and an empty report gives 0.
    UpdateLines();
    const int lineCount = static_cast<int>(m_lines.size());
    // A report that became shorter (results cleared) keeps a position inside it.
    if (m_scrollPosition > lineCount) m_scrollPosition = lineCount;

    if (printing) {
        m_area = report::PrintArea(m_width, m_height);
    } else {
        m_area = screen.area;
        s.SelectPen(penGray);
        s.SelectBrush(brushWhite);
        s.Rectangle(m_area);
    }

    m_plan = report::PlanReport(LineBoxes(s), m_area, m_scrollPosition, printing);
    int page = 0;
    // Relies on placements coming in page order, one page at a time, since a rise in the page
    // number starts a single new page. On the screen NewPage returns false and would end the loop,
    // so screen placements have to stay on page 0.
    for (const report::Placement& placement : m_plan.placements) {
        if (placement.page > page) {
            // A printer that cannot start another page gets no more lines drawn over this one.
            if (!s.NewPage()) break;
            page = placement.page;
        }
        DrawPlacement(s, placement);
    }

    s.SetTextColour(oldColour);
    // The caller's font goes back in before DeleteFonts, so none of the page's own fonts is still
    // selected when they are deleted.
    s.SelectFont(oldFont);
    s.SelectBrush(oldBrush);
    s.SelectPen(oldPen);
    DeleteFonts();
    // The scroll bar's range comes from m_lines, so the controls are placed after the lines are up
    // to date. A printout leaves them where they are.
    if (!printing) PlaceControls(screen);
}

void ReportPage::DrawTitle(Surface& s, int m_width, int top) {
    const Font previous = s.SelectFont(m_fontLarge);
    // With centred alignment x is the middle of the text. The old alignment is put back because it
    // is surface state that would outlast this call, and the report lines are placed by their left
    // edges.
    const TextAlign oldAlign = s.SetTextAlign(kAlignCentreTop);
    s.TextOut(m_width / 2, top, ReportTitle(m_kind));
    s.SetTextAlign(oldAlign);
    s.SelectFont(previous);
}

void ReportPage::UpdateLines() {
    // Without a document the report is empty, and clearing m_linesValid forces a rebuild once
    // there is one.
    if (m_document == nullptr) {
        m_lines.clear();
        m_linesValid = false;
        return;
    }
    if (m_linesValid && ReportInputsDigest(*m_document, m_kind) == m_linesKey) return;
    m_lines = BuildReport(*m_document, m_kind);
    // Taken after: the curve-fit reports store derived values into the points as they go.
    m_linesKey = ReportInputsDigest(*m_document, m_kind);
    m_linesValid = true;
    m_boxesValid = false;
}

const std::vector<report::LineBox>& ReportPage::LineBoxes(Surface& s) {
    // The 0 used for invalid lines cannot bring back old boxes, because the test below measures
    // again whenever m_linesValid is false. Only one set of boxes is kept, so going from screen to
    // printer and back measures twice.
    const BoxesKey key{m_linesValid ? m_linesKey : 0, s.IsPrinter(), s.LogPixelsX(), s.LogPixelsY(),
                       m_area};
    if (!m_boxesValid || !m_linesValid || key != m_boxesKey) {
        m_boxes = MeasureLines(s);
        m_boxesKey = key;
        m_boxesValid = m_linesValid;
    }
    return m_boxes;
}

// Returns one box per line in the order of m_lines, so an index means the same line in both. The
// last line's font stays selected, and Draw puts the caller's font back.
std::vector<report::LineBox> ReportPage::MeasureLines(Surface& s) const {
    std::vector<report::LineBox> boxes;
    boxes.reserve(m_lines.size());
    for (const ReportLine& line : m_lines) {
        s.SelectFont(LineFont(line, s));
        const TextMetrics tm = s.GetTextMetrics();
        report::LineBox box;
        box.height = tm.tmHeight;
        if (const auto* paragraph = std::get_if<ReportParagraph>(&line)) {
            box.kind = report::LineKind::Paragraph;
            // Top 0 will do here, as only the wrapped line ends are kept. The real y comes with
            // the placement.
            box.wrappedEnds =
                WrapMarkedText(s, paragraph->text, ParagraphRect(m_area, tm.tmAveCharWidth, 0))
                    .paragraphEnd;
        } else if (std::holds_alternative<ReportTableRow>(line)) {
            box.kind = report::LineKind::TableRow;
        }
        boxes.push_back(std::move(box));
    }
    return boxes;
}

void ReportPage::DrawPlacement(Surface& s, const report::Placement& placement) {
    const ReportLine& line = m_lines[placement.line];
    s.SelectFont(LineFont(line, s));
    s.SetTextColour(s.IsPrinter() ? Rgb(0, 0, 0) : ColourOf(line));
    const TextMetrics tm = s.GetTextMetrics();
    const int y = placement.y;
    const int cellBottom = y + 2 * tm.tmHeight;
    std::visit(
        [&](const auto& l) {
            using Kind = std::decay_t<decltype(l)>;
            // The last branch takes every kind that is neither a text line nor a table row, so a
            // new kind with a text member would be drawn as a paragraph.
            if constexpr (std::is_same_v<Kind, ReportTextLine>) {
                // Measured without any byte of 0x80 and above, as the marked drawing does.
                const int w = s.GetTextExtent(StripMarks(l.text)).cx;
                const int x = report::TextLineLeft(m_area, w);
                DrawMarkedText(s, l.text, Rect{x, y, m_area.right, cellBottom}, 0);
            } else if constexpr (std::is_same_v<Kind, ReportTableRow>) {
                const int pitch = s.GetTextExtent(kColumnPitchText).cx;
                const int x0 =
                    report::TableRowLeft(m_area, static_cast<int>(l.cells.size()), pitch);
                // A head wider than the pitch ("V\200a\200p(calc.)") keeps a space before the
                // next one.
                std::vector<int> widths;
                // Marks are stripped before measuring, so that they take no room in the column.
                for (const std::string& cell : l.cells) {
                    widths.push_back(s.GetTextExtent(StripMarks(cell)).cx);
                }
                const std::vector<int> lefts =
                    report::TableCellLefts(x0, pitch, widths, s.GetTextExtent(" ").cx);
                for (std::size_t i = 0; i < l.cells.size(); ++i) {
                    DrawMarkedText(s, l.cells[i], Rect{lefts[i], y, m_area.right, cellBottom}, 0);
                }
            } else {
                // A paragraph split between pages, or scrolled into, goes on at the wrapped line
                // the plan names, while text lines and cells pass 0.
                DrawMarkedText(s, l.text, ParagraphRect(m_area, tm.tmAveCharWidth, y),
                               placement.firstWrapped);
            }
        },
        line);
}

void ReportPage::PlaceControls(const report::ScreenLayout& l) {
    const Rect& m = l.menuButton;
    const Rect& r = l.returnButton;
    PlaceButton(*m_menuButton, m.left, m.top, m.Width(), m.Height());
    PlaceButton(*m_returnButton, r.left, r.top, r.Width(), r.Height());
    if (m_scrollBar) {
        m_scrollBar->Move(l.scrollBar);
        // The range goes up to the line count itself, matching the highest position Draw accepts,
        // and is set before the position that has to lie in it.
        m_scrollBar->SetRange(0, static_cast<int>(m_lines.size()));
        m_scrollBar->SetPosition(m_scrollPosition);
    }
}

void ReportPage::OnVScroll(ScrollCode code, int position, PageScrollBar* bar) {
    // A message without a bar is accepted, but one from another bar is ignored.
    if (bar != nullptr && bar->CommandId() != cmd::kScrollBar) return;
    const int target =
        report::ScrollTarget(code, position, m_scrollPosition, static_cast<int>(m_lines.size()));
    // Done before the early return, so the bar shows the page's position even when the target did
    // not move.
    if (m_scrollBar) m_scrollBar->SetPosition(target);
    if (target == m_scrollPosition) return;
    m_scrollPosition = target;
    if (m_view != nullptr) m_view->Invalidate();
}

void ReportPage::OnDocumentReplaced() {
    m_scrollPosition = 0;
    if (m_scrollBar) m_scrollBar->SetPosition(0);
}

// A new report mode needs a case here and, for its own kind, one in ReportInputsDigest, or changes
// to its results would go unnoticed.
std::optional<ReportKind> ReportKindOfMode(int mode) {
    switch (mode) {
        case kModeRestingReport:
            return ReportKind::Resting;
        case kModeActionReport:
            return ReportKind::Action;
        case kModeRestingFitReport:
            return ReportKind::RestingFit;
        case kModeActionFitReport:
            return ReportKind::ActionFit;
        default:
            return std::nullopt;
    }
}

std::unique_ptr<DisplayPage> CreateReportPage(int mode, ViewHost& m_view) {
    const std::optional<ReportKind> kind = ReportKindOfMode(mode);
    // A mode without a report gives null, which the caller has to test for.
    if (!kind) return nullptr;
    return std::make_unique<ReportPage>(&m_view, *kind);
}

}  // namespace zorvel
