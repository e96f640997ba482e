// The report pages drawn on the recording surface: what each line draws where, scrolling, and
// printing that breaks into printer pages.
#include "drawing/report_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/document.h"
#include "drawing/command_ids.h"
#include "drawing/fake_view_host.h"
#include "drawing/recorded_calls.h"
#include "drawing/recording_surface.h"
#include "drawing/shared_drawing_objects.h"

namespace zorvel {
namespace {

using testing::FakeViewHost;

// One row of characters as the recording surface saw them: consecutive single-character
// outputs at one line top (subscripts lie a third of the height lower), cells of a table
// separated by '|' where a character does not start where the one before ended (a gap, or a
// cell wider than the column pitch running under the next one).
struct DrawnRow {
    int page = 0;
    int top = 0;
    int left = 0;
    int fontHeight = 0;
    Colour colour{};
    std::string text;
};

std::vector<DrawnRow> DrawnRows(const RecordingSurface& s) {
    std::vector<DrawnRow> rows;
    int page = 0;
    int right = 0;
    for (const RecordedCall& c : s.Calls()) {
        if (c.kind == CallKind::NewPage) ++page;
        if (c.kind != CallKind::TextOut) continue;
        const int h = c.rect.bottom - c.rect.top;
        const bool sameRow =
            !rows.empty() && rows.back().page == page &&
            (c.rect.top == rows.back().top || c.rect.top == rows.back().top + h / 3);
        if (!sameRow) {
            rows.push_back({page, c.rect.top, c.rect.left, c.font.height, c.textColour, {}});
        } else if (c.rect.left != right) {
            rows.back().text += '|';
        }
        rows.back().text += c.text;
        right = c.rect.right;
    }
    return rows;
}

std::vector<std::string> Texts(const std::vector<DrawnRow>& rows, std::size_t count = SIZE_MAX) {
    std::vector<std::string> t;
    for (std::size_t i = 0; i < rows.size() && i < count; ++i) t.push_back(rows[i].text);
    return t;
}

// What the report's lines should show, the paragraph as one text (its wrapped lines joined).
struct Expected {
    std::vector<std::string> rows;  // text lines and table rows, blank lines left out
    std::string paragraph;
};

Expected ExpectedRows(const ReportLines& lines) {
    Expected e;
    for (const ReportLine& line : lines) {
        if (const auto* t = std::get_if<ReportTextLine>(&line)) {
            if (!t->text.empty()) e.rows.push_back(RemoveMarkBytes(t->text));
        } else if (const auto* r = std::get_if<ReportTableRow>(&line)) {
            std::string joined;
            for (const std::string& cell : r->cells) {
                if (!joined.empty()) joined += '|';
                joined += RemoveMarkBytes(cell);
            }
            e.rows.push_back(joined);
        } else {
            e.paragraph = RemoveMarkBytes(std::get<ReportParagraph>(line).text);
            std::replace(e.paragraph.begin(), e.paragraph.end(), '\n', ' ');
        }
    }
    return e;
}

std::string Joined(const std::vector<DrawnRow>& rows, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < rows.size(); ++i) {
        if (!out.empty()) out += ' ';
        out += rows[i].text;
    }
    return out;
}

class ReportPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc().prefs.computerId = 7;
        doc().prefs.allowForSem = 0;
    }
    Document& doc() { return host.document; }
    void AddRestResults(int count) {
        for (int i = 0; i < count; ++i) {
            doc().resting.results.push_back(std::make_unique<RestingResult>(
                RestingResult{5.0 + i, -85.0 + i, 0.5, 5, -85.9, 58.3, 150.5 - i}));
        }
    }
    std::unique_ptr<ReportPage> Page(int mode) {
        auto page = CreateReportPage(mode, host);
        return std::unique_ptr<ReportPage>(static_cast<ReportPage*>(page.release()));
    }
    static void AsPrinter(RecordingSurface& s, Rect area, int dpi = 96) {
        s.SetPrinter(true);
        s.SetResolution(dpi, dpi);
        s.SetPrintableArea(area);
    }

    FakeViewHost host;
};

TEST_F(ReportPageTest, ScreenDrawingOfASmallRestingReport) {
    AddRestResults(2);
    auto page = Page(kModeRestingReport);
    RecordingSurface s;
    page->Draw(s);

    // Light cyan page around the framed white area, the title centred in 18 point (24 pixels).
    EXPECT_EQ(
        testing::PixelsLeftBare(s, brushLightCyan, Rect{0, 0, 1000, 500}, {page->ReportArea()}), 0);
    const auto texts = s.CallsOf(CallKind::TextOut);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, "Report on Resting Potential Experiments");
    EXPECT_EQ(texts[0].points[0], (Point{500, 4}));
    EXPECT_EQ(texts[0].align, kAlignCentreTop);
    EXPECT_EQ(texts[0].font.height, -24);
    const auto frames = s.CallsOf(CallKind::Rectangle);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].rect, (Rect{50, 31, 934, 420}));
    EXPECT_EQ(frames[0].pen.colour, Rgb(128, 128, 128));
    EXPECT_EQ(frames[0].brush.colour, Rgb(255, 255, 255));
    EXPECT_EQ(page->ReportArea(), (Rect{50, 31, 934, 420}));
    EXPECT_EQ(page->TitleBottom(), 31);

    std::vector<DrawnRow> rows = DrawnRows(s);
    rows.erase(rows.begin());  // the title
    const std::vector<std::string> head = {
        "Report from Zorvel for Windows",
        "Computer ID = 7",
        "Internal Cations",
        "[K]i = 150.0          [Na]i = 15.0",
        "External Cations",
        "[K]o + [Na]o = 155.5",
        "Average Resting Potentials",
        "N|[K]o|Vm(mV)|SEM|n|E(K)|E(Na)|[Na]o",
        "1|5.0|-85.0|0.5|5|-85.9|58.3|150.5",
        "2|6.0|-84.0|0.5|5|-85.9|58.3|149.5",
        "Vm = average 'experimental' value of the resting potential.",
        "SEM = standard error of the mean of the 'experimental' value.",
        "E(K) and E(Na) represent the K and Na equilibrium potentials.",
        "Current temperature set at 20.0 C",
    };
    ASSERT_GT(rows.size(), head.size());
    EXPECT_EQ(Texts(rows, head.size()), head);
    EXPECT_EQ(Joined(rows, head.size()), ExpectedRows(page->Lines()).paragraph);

    // Tops: the 14-point header line (18 pixels) steps 23, the 10-point lines (13) step 17;
    // blank lines take their step without drawing.
    const int lineOf[] = {0, 1, 3, 4, 6, 7, 9, 10, 11, 12, 14, 15, 16, 17};
    for (std::size_t i = 0; i < head.size(); ++i) {
        const int line = lineOf[i];
        EXPECT_EQ(rows[i].top, line == 0 ? 31 : 54 + 17 * (line - 1)) << head[i];
        EXPECT_EQ(rows[i].fontHeight, line == 0 ? -18 : -13) << head[i];
    }
    // Text lines are centred on the area; table rows start at left + right / 2 minus half
    // their columns (pitch: 7 characters of 6 pixels).
    EXPECT_EQ(rows[2].left, (50 + 934 - 16 * 6) / 2);
    EXPECT_EQ(rows[7].left, 50 + 934 / 2 - 8 * 42 / 2);
    // The paragraph is wrapped three average characters inside the area.
    EXPECT_EQ(rows[head.size()].left, 50 + 18);
    EXPECT_EQ(rows[head.size()].top, 54 + 17 * 18);

    // Colours on the screen: red headings, blue column headings, black elsewhere.
    EXPECT_EQ(rows[0].colour, Rgb(0, 0, 0));
    EXPECT_EQ(rows[2].colour, Rgb(255, 0, 0));
    EXPECT_EQ(rows[7].colour, Rgb(0, 0, 255));
    EXPECT_EQ(rows[8].colour, Rgb(0, 0, 0));
    EXPECT_EQ(rows.back().colour, Rgb(0, 0, 0));
}

// The left edges of the cells of the table row drawn with its top at `top` (lowered characters
// a third of the height lower): a cell starts where a character does not follow the one before.
std::vector<int> CellLefts(const RecordingSurface& s, int top) {
    std::vector<int> lefts;
    int right = 0;
    for (const RecordedCall& c : s.CallsOf(CallKind::TextOut)) {
        const int h = c.rect.bottom - c.rect.top;
        if (c.rect.top != top && c.rect.top != top + h / 3) continue;
        if (lefts.empty() || c.rect.left != right) lefts.push_back(c.rect.left);
        right = c.rect.right;
    }
    return lefts;
}

TEST_F(ReportPageTest, TableHeadsWiderThanTheColumnPitchKeepASpaceBeforeTheNext) {
    // 10-point characters 6 pixels wide: a pitch of 42 from x0 = 50 + 934 / 2 - 8 x 42 / 2.
    doc().actionGraph.pointCount = 1;
    doc().actionGraph.points[0] = {50.0, 21.0, 2.0, 0, 0, 0, 0, 0, 0};
    auto page = Page(kModeActionFitReport);
    RecordingSurface s;
    page->Draw(s);
    const std::vector<DrawnRow> rows = DrawnRows(s);
    const auto heads = std::find_if(rows.begin(), rows.end(), [](const DrawnRow& r) {
        return r.text == "N|[Na]o|Vap(exp.)|SEM|Vap(calc.)|E(Na)|E(K)|[chol]o";
    });
    ASSERT_NE(heads, rows.end());
    ASSERT_NE(heads + 1, rows.end());
    // "Vap(exp.)" (54 wide) pushes "SEM" to a space past its end; "Vap(calc.)" (60) then has
    // its own place again but pushes "E(Na)", which pushes "E(K)" and "[chol]o".
    EXPECT_EQ(CellLefts(s, heads->top), (std::vector<int>{349, 391, 433, 493, 517, 583, 619, 649}));
    // The numbers fit their columns and keep their usual places.
    EXPECT_EQ(CellLefts(s, (heads + 1)->top),
              (std::vector<int>{349, 391, 433, 475, 517, 559, 601, 643}));
}

TEST_F(ReportPageTest, EachReportShowsItsTitleAndAllItsLines) {
    AddRestResults(2);
    doc().action.results.push_back(
        std::make_unique<ActionResult>(ActionResult{150.0, 40.2, 1.1, 4, -85.0, 58.3, -85.9, 0.5}));
    doc().restingGraph.points[0] = RestingPoint{5.0, -84.0, 1.0, 0, 0, 0, 0, 0};
    doc().restingGraph.pointCount = 1;
    doc().actionGraph.points[0] = ActionPoint{150.0, 40.0, 1.0, 0, 0, 0, 0, 0, 0};
    doc().actionGraph.pointCount = 1;
    struct Case {
        int mode;
        const char* title;
        const char* heading;  // the table's column headings
        const char* firstRow;
    };
    const Case cases[] = {
        {kModeRestingReport, "Report on Resting Potential Experiments",
         "N|[K]o|Vm(mV)|SEM|n|E(K)|E(Na)|[Na]o", "1|5.0|-85.0|0.5|5|-85.9|58.3|150.5"},
        {kModeActionReport, "Report on Action Potential Experiments",
         "N|[Na]o|Vap(mV)|SEM|n|Vah(mV)|E(Na)|E(K)|[chol]o",
         "1|150.0|40.2|1.1|4|-85.0|58.3|-85.9|0.5"},
        {kModeRestingFitReport, "Report on Resting Potential Curve Fitting",
         "N|[K]o|Vm(exp.)|SEM|Vm(calc.)|E(K)|E(Na)|[Na]o", "1|5.0|-84.0|1.0|N.A.|-85.9|58.3|150.5"},
        {kModeActionFitReport, "Report on Action Potential Curve Fitting",
         "N|[Na]o|Vap(exp.)|SEM|Vap(calc.)|E(Na)|E(K)|[chol]o",
         "1|150.0|40.0|1.0|N.A.|58.2|-85.9|0.5"},
    };
    host.client = {0, 0, 1000, 800};  // room for the longest of them
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto page = Page(c.mode);
        RecordingSurface s;
        s.SetCharWidth('A', 8);  // a pitch wider than the longest cell keeps the cells apart
        page->Draw(s);
        std::vector<DrawnRow> rows = DrawnRows(s);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0].text, c.title);
        rows.erase(rows.begin());
        const Expected e = ExpectedRows(page->Lines());
        ASSERT_GE(rows.size(), e.rows.size() + 1);
        const std::vector<std::string> drawn = Texts(rows, e.rows.size());
        EXPECT_EQ(drawn, e.rows);
        EXPECT_EQ(Joined(rows, e.rows.size()), e.paragraph);
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), c.heading), drawn.end());
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), c.firstRow), drawn.end())
            << ::testing::PrintToString(drawn);
    }
}

TEST_F(ReportPageTest, ButtonsAndScrollBarArePlacedOnTheScreenOnly) {
    AddRestResults(2);
    auto page = Page(kModeRestingReport);
    ASSERT_EQ(page->Buttons().size(), 2u);
    EXPECT_EQ(page->Buttons()[0]->Caption(), "Menu");
    EXPECT_EQ(page->Buttons()[0]->CommandId(), cmd::kMenu);
    EXPECT_EQ(page->Buttons()[1]->Caption(), "Return from Report");
    EXPECT_EQ(page->Buttons()[1]->CommandId(), cmd::kReturnFromReport);
    ASSERT_NE(page->ScrollBar(), nullptr);
    EXPECT_EQ(page->ScrollBar()->CommandId(), cmd::kScrollBar);
    // Created hidden; shown and hidden with the page.
    EXPECT_FALSE(page->Buttons()[0]->IsVisible());
    EXPECT_FALSE(page->ScrollBar()->IsVisible());
    page->Show(true);
    EXPECT_TRUE(page->Buttons()[1]->IsVisible());
    EXPECT_TRUE(page->ScrollBar()->IsVisible());

    RecordingSurface screen;
    page->Draw(screen);
    EXPECT_EQ(page->Buttons()[0]->Geometry(), (Rect{250, 440, 450, 480}));
    EXPECT_EQ(page->Buttons()[1]->Geometry(), (Rect{550, 440, 750, 480}));
    EXPECT_EQ(page->ScrollBar()->Geometry(), (Rect{933, 31, 949, 420}));
    EXPECT_EQ(page->ScrollBar()->Minimum(), 0);
    EXPECT_EQ(page->ScrollBar()->Maximum(), 20);  // the number of report lines
    EXPECT_EQ(std::ssize(page->Lines()), 20);

    RecordingSurface printer;
    AsPrinter(printer, {0, 0, 2000, 3000});
    page->Draw(printer);
    EXPECT_EQ(page->Buttons()[0]->Geometry(), (Rect{250, 440, 450, 480}));
    EXPECT_EQ(page->ScrollBar()->Geometry(), (Rect{933, 31, 949, 420}));
    const auto* moved = dynamic_cast<testing::FakeButton*>(page->Buttons()[0].get());
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Moves(), 1);
    page->Show(false);
    EXPECT_FALSE(page->Buttons()[0]->IsVisible());
    EXPECT_FALSE(page->ScrollBar()->IsVisible());
}

TEST_F(ReportPageTest, PrintedReportIsBlackInsideMarginsWithPrinterResolutionFonts) {
    AddRestResults(2);
    auto page = Page(kModeRestingReport);
    RecordingSurface printer;
    AsPrinter(printer, {0, 0, 4800, 6400}, 600);
    page->Draw(printer);
    EXPECT_TRUE(printer.CallsOf(CallKind::FillRect).empty());   // no background
    EXPECT_TRUE(printer.CallsOf(CallKind::Rectangle).empty());  // no frame
    EXPECT_EQ(printer.PagesStarted(), 0);
    EXPECT_EQ(page->ReportArea(), (Rect{240, 320, 4560, 6080}));
    const std::vector<DrawnRow> rows = DrawnRows(printer);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].text, "Report from Zorvel for Windows");  // no title
    EXPECT_EQ(rows[0].top, 320);
    EXPECT_EQ(rows[0].fontHeight, -116);  // 14 point at 600 dpi
    EXPECT_EQ(rows[1].fontHeight, -83);   // 10 point: 600 x 10 / 72, fraction dropped
    EXPECT_EQ(rows[1].top, 320 + 151);    // 116 x 1.3 rounded
    for (const DrawnRow& r : rows) EXPECT_EQ(r.colour, Rgb(0, 0, 0)) << r.text;
    EXPECT_EQ(Joined(rows, ExpectedRows(page->Lines()).rows.size()),
              ExpectedRows(page->Lines()).paragraph);
}

TEST_F(ReportPageTest, PrintingALongReportBreaksIntoPagesWithoutLosingALine) {
    AddRestResults(30);
    auto page = Page(kModeRestingReport);
    page->OnVScroll(ScrollCode::ThumbPosition, 0, page->ScrollBar());
    // Printable 700 x 400: area (35, 20, 665, 380), 13-pixel lines stepping 17.
    RecordingSurface printer;
    AsPrinter(printer, {0, 0, 700, 400});
    page->Draw(printer);
    const Rect area{35, 20, 665, 380};
    ASSERT_EQ(page->ReportArea(), area);
    const std::vector<DrawnRow> rows = DrawnRows(printer);
    EXPECT_EQ(printer.PagesStarted() + 1, page->Plan().pages);

    const Expected e = ExpectedRows(page->Lines());
    ASSERT_GT(rows.size(), e.rows.size());
    EXPECT_EQ(Texts(rows, e.rows.size()), e.rows);
    EXPECT_EQ(Joined(rows, e.rows.size()), e.paragraph);

    // Every row fits its page and each page starts at the area's top. Page 1 holds lines 0..20
    // (the header line steps 23, the others 17: 43 + 17 x 19 + 13 = 379), page 2 lines 21..41
    // (the blank line 41 at 360 takes its place), page 3 the notes and the paragraph.
    std::vector<std::string> pageStarts;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_LE(rows[i].top - rows[i].fontHeight, area.bottom) << rows[i].text;
        if (i == 0 || rows[i].page != rows[i - 1].page) {
            EXPECT_EQ(rows[i].page, i == 0 ? 0 : rows[i - 1].page + 1);
            EXPECT_EQ(rows[i].top, area.top) << rows[i].text;
            pageStarts.push_back(rows[i].text.substr(0, 12));
        }
    }
    EXPECT_EQ(pageStarts,
              (std::vector<std::string>{"Report from ", "11|15.0|-75.", "Vm = average"}));
    EXPECT_EQ(page->Plan().pages, 3);
    EXPECT_EQ(rows.back().page, page->Plan().pages - 1);
}

TEST_F(ReportPageTest, AParagraphCutByThePrinterPageEndContinuesOnTheNextPage) {
    // With 5 results the paragraph is line 22, at top + 23 + 17 x 21; the area (22..418)
    // leaves it room for its first wrapped line only (402 + 16 + 13 passes 418).
    AddRestResults(5);
    auto page = Page(kModeRestingReport);
    RecordingSurface printer;
    AsPrinter(printer, {0, 0, 1000, 440});
    page->Draw(printer);
    ASSERT_EQ(page->ReportArea(), (Rect{50, 22, 950, 418}));
    const std::vector<DrawnRow> rows = DrawnRows(printer);
    const Expected e = ExpectedRows(page->Lines());
    ASSERT_GE(rows.size(), e.rows.size() + 2);
    const DrawnRow& first = rows[e.rows.size()];
    const DrawnRow& second = rows[e.rows.size() + 1];
    EXPECT_EQ(first.page, 0);
    EXPECT_EQ(first.top, 22 + 23 + 17 * 21);
    EXPECT_EQ(second.page, 1);
    EXPECT_EQ(second.top, 22);
    EXPECT_EQ(second.left, first.left);
    EXPECT_EQ(printer.PagesStarted(), 1);
    EXPECT_EQ(Joined(rows, e.rows.size()), e.paragraph);
}

// A printer that cannot start another page (out of paper, job cancelled).
class OnePagePrinter : public RecordingSurface {
public:
    bool NewPage() override {
        ++refused;
        return false;
    }
    int refused = 0;
};

TEST_F(ReportPageTest, APrinterThatCannotStartAPageGetsNoLinesDrawnOverTheFirst) {
    AddRestResults(30);
    auto page = Page(kModeRestingReport);
    OnePagePrinter printer;
    AsPrinter(printer, {0, 0, 700, 400});
    page->Draw(printer);
    ASSERT_EQ(page->Plan().pages, 3);
    EXPECT_EQ(printer.refused, 1);  // asked once, then drawing stops
    // Only the first page's lines, each at its own place: lines 0..20 end at 20 + 23 + 17 x 19.
    const std::vector<DrawnRow> rows = DrawnRows(printer);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().top, 20 + 23 + 17 * 19);
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_GT(rows[i].top, rows[i - 1].top);
}

TEST_F(ReportPageTest, ScrollingMovesByWholeLinesAndRedrawsOnlyOnAChange) {
    AddRestResults(30);
    auto page = Page(kModeRestingReport);
    RecordingSurface s;
    page->Draw(s);
    const int n = static_cast<int>(page->Lines().size());
    ASSERT_EQ(n, 48);
    PageScrollBar* bar = page->ScrollBar();
    EXPECT_EQ(bar->Maximum(), n);

    struct Step {
        ScrollCode code;
        int thumb;
        int position;
        bool redraws;
    };
    const Step steps[] = {
        {ScrollCode::LineUp, 0, 0, false},      {ScrollCode::LineDown, 0, 1, true},
        {ScrollCode::PageDown, 0, 11, true},    {ScrollCode::PageUp, 0, 1, true},
        {ScrollCode::ThumbTrack, 30, 30, true}, {ScrollCode::EndScroll, 0, 30, false},
        {ScrollCode::Bottom, 0, n, true},       {ScrollCode::PageDown, 0, n, false},
        {ScrollCode::Top, 0, 0, true},
    };
    for (const Step& st : steps) {
        const int before = host.invalidations;
        page->OnVScroll(st.code, st.thumb, bar);
        EXPECT_EQ(page->ScrollPosition(), st.position) << static_cast<int>(st.code);
        EXPECT_EQ(bar->Position(), st.position);
        EXPECT_EQ(host.invalidations - before, st.redraws ? 1 : 0) << static_cast<int>(st.code);
    }
}

TEST_F(ReportPageTest, AnotherDocumentStartsTheReportAtItsFirstLine) {
    AddRestResults(30);
    auto page = Page(kModeRestingReport);
    RecordingSurface s;
    page->Draw(s);
    page->OnVScroll(ScrollCode::Bottom, 0, page->ScrollBar());
    ASSERT_EQ(page->ScrollPosition(), 48);
    page->OnDocumentReplaced();
    EXPECT_EQ(page->ScrollPosition(), 0);
    EXPECT_EQ(page->ScrollBar()->Position(), 0);
}

TEST_F(ReportPageTest, ALongReportOnTheScreenShowsWholeLinesFromTheScrollPosition) {
    AddRestResults(30);
    auto page = Page(kModeRestingReport);
    RecordingSurface s;
    page->Draw(s);
    std::vector<DrawnRow> rows = DrawnRows(s);
    rows.erase(rows.begin());
    const Rect area = page->ReportArea();
    // The last line shown fits entirely; the paragraph is off the bottom.
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.back().top + 13, area.bottom);
    EXPECT_GT(rows.back().top + 17 + 13, area.bottom);
    // Line 21, data row 11, is the last that fits: 54 + 17 x 20 + 13 = 407; 424 + 13 passes.
    EXPECT_EQ(rows.back().text.substr(0, 3), "11|");

    // Scrolled by 11 lines: data row 1 (line 11) at the top.
    page->OnVScroll(ScrollCode::ThumbPosition, 11, page->ScrollBar());
    s.Clear();
    page->Draw(s);
    rows = DrawnRows(s);
    ASSERT_GT(rows.size(), 1u);
    EXPECT_EQ(rows[1].text.substr(0, 6), "1|5.0|");
    EXPECT_EQ(rows[1].top, area.top);

    // At the bottom only the paragraph is left, at the area's top.
    page->OnVScroll(ScrollCode::Bottom, 0, page->ScrollBar());
    s.Clear();
    page->Draw(s);
    rows = DrawnRows(s);
    rows.erase(rows.begin());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].top, area.top);
    EXPECT_EQ(rows[0].left, area.left + 18);
    EXPECT_EQ(Joined(rows, 0), ExpectedRows(page->Lines()).paragraph);
}

TEST_F(ReportPageTest, AReportThatGotShorterKeepsTheScrollPositionInsideIt) {
    AddRestResults(30);
    auto page = Page(kModeRestingReport);
    RecordingSurface s;
    page->Draw(s);
    page->OnVScroll(ScrollCode::Bottom, 0, page->ScrollBar());
    ASSERT_EQ(page->ScrollPosition(), 48);
    doc().resting.results.clear();
    page->Draw(s);
    EXPECT_EQ(page->ScrollPosition(), 18);
    EXPECT_EQ(page->ScrollBar()->Maximum(), 18);
    EXPECT_EQ(page->ScrollBar()->Position(), 18);
}

TEST_F(ReportPageTest, TheCurveFitReportPageShowsTheCurrentDocument) {
    doc().restingGraph.points[0] = RestingPoint{5.0, -84.0, 1.0, 0, 0, 0, 0, 0};
    doc().restingGraph.pointCount = 1;
    auto page = Page(kModeRestingFitReport);
    RecordingSurface s;
    page->Draw(s);
    // Drawing stores the derived fields in the document's point.
    EXPECT_DOUBLE_EQ(doc().restingGraph.points[0].nao, 150.5);
    std::vector<std::string> texts = Texts(DrawnRows(s));
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "Best-Fit results, from Curve-Fitting, were not available"),
              texts.end());
    // A second point appears on the next drawing.
    doc().restingGraph.points[1] = RestingPoint{10.0, -70.0, 1.0, 0, 0, 0, 0, 0};
    doc().restingGraph.pointCount = 2;
    s.Clear();
    page->Draw(s);
    texts = Texts(DrawnRows(s));
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const std::string& t) { return t.rfind("2|10.0|-70.0|", 0) == 0; }),
              texts.end());
}

TEST(ReportPageModes, EachReportModeHasItsReport) {
    EXPECT_EQ(ReportKindOfMode(6), ReportKind::Resting);
    EXPECT_EQ(ReportKindOfMode(7), ReportKind::Action);
    EXPECT_EQ(ReportKindOfMode(8), ReportKind::RestingFit);
    EXPECT_EQ(ReportKindOfMode(9), ReportKind::ActionFit);
    for (const int other : {-1, 0, 3, 5, 10}) {
        EXPECT_FALSE(ReportKindOfMode(other).has_value()) << other;
        FakeViewHost host;
        EXPECT_EQ(CreateReportPage(other, host), nullptr);
    }
}

}  // namespace
}  // namespace zorvel
