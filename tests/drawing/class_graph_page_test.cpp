// The class pages drawn on the recording surface: every student's points where the program's
// own plot would put them, a marker and legend entry each, the median curve, the fits table.
#include "drawing/class_graph_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/number_format.h"
#include "core/sample_documents.h"
#include "drawing/data_plot_pane.h"
#include "drawing/fake_view_host.h"
#include "drawing/recorded_calls.h"
#include "drawing/shared_drawing_objects.h"

namespace zorvel {
namespace {

using testing::FakeViewHost;

// A printer page: landscape A4 at 300 dpi.
void MakePrinter(RecordingSurface& s) {
    // The 3300 by 2300 area is also the page size passed to ComputeClassGraphLayout below, so the
    // two must change together.
    s.SetPrinter(true);
    s.SetResolution(300, 300);
    s.SetPrintableArea({0, 0, 3300, 2300});
}

// Builds a student with four resting points at -100, -75, -50 and -25 mV and one action point at
// 20 mV, all moved by shift. Only potentials move, so two students with different shifts still
// share their concentrations and hence their x positions.
Document StudentDoc(std::int32_t id, double shift) {
    Document doc(DefaultPreferences());
    doc.prefs.computerId = id;
    const double ko[] = {1, 5, 20, 100};
    for (int i = 0; i < 4; ++i) {
        RestingPoint& p = doc.restingGraph.points[static_cast<std::size_t>(i)];
        p = RestingPoint{};
        p.ko = ko[i];
        p.vexp = -100 + 25 * i + shift;
        p.sem = 1 + i;
    }
    doc.restingGraph.pointCount = 4;
    doc.actionGraph.pointCount = 1;
    doc.actionGraph.points[0] = ActionPoint{};
    doc.actionGraph.points[0].nao = 50;
    doc.actionGraph.points[0].vexp = 20 + shift;
    doc.actionGraph.points[0].sem = 2;
    return doc;
}

// The filled markers drawn in a colour (discs, squares and polygons), in order.
std::vector<RecordedCall> MarkersIn(const RecordingSurface& s, Colour colour) {
    // Picks markers by fill colour alone, so it isolates one student only while no other student
    // on the page has the same colour. The legend's marker is included, after those on the graph.
    std::vector<RecordedCall> found;
    for (const RecordedCall& c : s.Calls()) {
        const bool shape = c.kind == CallKind::Ellipse || c.kind == CallKind::Rectangle ||
                           c.kind == CallKind::Polygon;
        if (shape && c.brush == SolidBrush(colour)) found.push_back(c);
    }
    return found;
}

// Marked texts are drawn character by character: their characters run together here.
std::string Joined(const RecordingSurface& s) {
    std::string all;
    for (const std::string& t : s.Texts()) all += t;
    return all;
}

std::string AllText(const RecordingSurface& s) {
    // Each text is followed by a bar, so searching for "|0|" finds a whole text "0" and not a
    // digit inside a longer one. The first text has no bar before it.
    std::string all;
    for (const std::string& t : s.Texts()) all += t + "|";
    return all;
}

TEST(ClassMarkers, SeventyStudentsAllDifferThenTheyRepeat) {
    // A marker's identity is its shape together with its colour, packed into one integer as r *
    // 65536 + g * 256 + b, so different colours cannot collide.
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < 70; ++i) {
        const ClassMarker m = MarkerOf(i);
        seen.insert(
            {static_cast<int>(m.shape), m.colour.r * 65536 + m.colour.g * 256 + m.colour.b});
        EXPECT_NE(m.colour, Rgb(255, 0, 0)) << "red is the curve's";
    }
    EXPECT_EQ(seen.size(), 70U);
    EXPECT_EQ(MarkerOf(70), MarkerOf(0));
}

// The first use of an id stays bare and later ones carry their running count, in input order. The
// id -1 is treated like the others.
TEST(ClassMarkers, RepeatedComputerIdsAreCountedInTheLegend) {
    EXPECT_EQ(ComputerIdLabels({5, 7, 5, -1, 5}),
              (std::vector<std::string>{"5", "7", "5 (2)", "-1", "5 (3)"}));
}

TEST(ClassPagesData, GatherPointsFitsAndTheMedianRatio) {
    ClassPages pages;
    // The set covers a repeated id (3) and a document without points, which must still get its
    // place among the students and its rows in the fits table.
    const std::vector<Document> docs = [] {
        std::vector<Document> d;
        d.push_back(StudentDoc(3, 0));
        d.push_back(StudentDoc(9, 4));
        d.push_back(StudentDoc(3, -6));
        d.push_back(Document(DefaultPreferences()));  // no points at all
        return d;
    }();
    std::vector<double> restingOptima;
    for (std::size_t i = 0; i < docs.size(); ++i) {
        AddStudent(pages, "s" + std::to_string(i) + ".zv", docs[i]);
        // Students without an optimum are left out of the median. Three of the four documents give
        // one, so the median is the middle of the sorted three, at index 1.
        if (const auto o = FindOptimumRatio(docs[i], FitKind::Resting, true)) {
            restingOptima.push_back(o->p);
        }
    }
    // Comes after the last AddStudent, since the median depends on the whole class.
    FinishClassPages(pages);
    ASSERT_EQ(pages.resting.students.size(), 4U);
    EXPECT_EQ(pages.resting.students[2].label, "3 (2)");
    EXPECT_EQ(pages.action.students[1].label, "9");
    EXPECT_EQ(pages.resting.students[1].points, LoadPointRows(docs[1], FitKind::Resting));
    EXPECT_TRUE(pages.resting.students[3].points.empty());
    std::sort(restingOptima.begin(), restingOptima.end());
    ASSERT_EQ(restingOptima.size(), 3U);
    EXPECT_EQ(pages.resting.medianRatio, restingOptima[1]);
    EXPECT_EQ(pages.resting.temperature, 293.16);
    // Each student has two rows, resting before action: row 2 is student 1's resting fit and row 7
    // is student 3's action fit.
    ASSERT_EQ(pages.fitRows.size(), 8U);
    EXPECT_EQ(pages.fitRows[2], FitRow("s1.zv", 9, SummariseFit(docs[1], FitKind::Resting)));
    EXPECT_EQ(pages.fitRows[7][2], "action");
}

// Holds two students, 11 and 12, whose potentials differ by 3 mV, and a printer surface with
// nothing drawn yet. Tests that need other data copy a graph or build their own pages.
class ClassGraphPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakePrinter(surface);
        AddStudent(pages, "a.zv", StudentDoc(11, 0));
        AddStudent(pages, "b.zv", StudentDoc(12, 3));
        FinishClassPages(pages);
    }
    RecordingSurface surface;
    ClassPages pages;
};

// A student's points land where the program's own plot of that graph draws them.
TEST_F(ClassGraphPageTest, PointsLandWhereTheProgramsPlotPutsThem) {
    DrawClassGraphPage(surface, pages.resting);
    // Integer steps from left to right: 5400 / 72 = 75, 75 * 13 = 975, 975 / 10 = 97. Grouping 13
    // / 10 first would give 1 and so a title bottom of 75.
    const int titleBottom = 18 * 300 / 72 * 13 / 10;  // the recording font's height is the size
    const ClassGraphLayout layout = ComputeClassGraphLayout(3300, 2300, titleBottom);

    // The expected positions come from the single-student pane, given the same points and drawn
    // into the same graph rectangle, so both drawings must map concentrations and potentials
    // alike.
    FakeViewHost host;
    Document& doc = host.document;
    const Document student = StudentDoc(11, 0);
    doc.restingGraph.points = student.restingGraph.points;
    doc.restingGraph.pointCount = student.restingGraph.pointCount;
    RecordingSurface own;
    MakePrinter(own);
    RestingPlotPane pane(&host);
    pane.DrawIn(own, layout.graph);
    std::vector<Rect> expected;
    for (const RecordedCall& c : own.CallsOf(CallKind::Ellipse)) {
        // The black fill picks out the pane's data points from its other ellipses; the count
        // asserted below guards the indexing that follows.
        if (c.brush == brushBlack) expected.push_back(c.rect);
    }
    ASSERT_EQ(expected.size(), 4U);

    // The first student's markers are discs: four on the graph, one in the legend.
    const std::vector<RecordedCall> discs = MarkersIn(surface, MarkerOf(0).colour);
    ASSERT_EQ(discs.size(), 5U);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(discs[i].kind, CallKind::Ellipse);
        EXPECT_EQ(discs[i].rect, expected[i]);
        // The rectangles are relative to the graph, and this origin is what moves them to its
        // place on the page: logical (0, 0) lands at the graph's left top corner.
        EXPECT_EQ(discs[i].windowOrg, (Point{-layout.graph.left, -layout.graph.top}));
    }
    // The second student's squares, 3 mV higher: the same columns, a little further up.
    const std::vector<RecordedCall> squares = MarkersIn(surface, MarkerOf(1).colour);
    ASSERT_EQ(squares.size(), 5U);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(squares[i].kind, CallKind::Rectangle);
        EXPECT_EQ(squares[i].rect.left, expected[i].left);
        // The y axis grows downwards, so a higher potential has a smaller top.
        EXPECT_LT(squares[i].rect.top, expected[i].top);
    }
    // The legend's entries sit in its box, below its heading.
    EXPECT_TRUE(layout.legend.Contains(discs[4].points.empty()
                                           ? Point{discs[4].rect.left, discs[4].rect.top}
                                           : discs[4].points[0]));
    // The results are dereferenced below, so a missing text has to stop the test here.
    ASSERT_TRUE(testing::TextAt(surface, "11"));
    ASSERT_TRUE(testing::TextAt(surface, kClassLegendHeading));
    EXPECT_GT(testing::TextAt(surface, "12")->y, testing::TextAt(surface, "11")->y);
    EXPECT_GT(testing::TextAt(surface, "11")->y, testing::TextAt(surface, kClassLegendHeading)->y);
}

TEST_F(ClassGraphPageTest, TheMedianCurveIsRedAndNamedUnderTheGraph) {
    DrawClassGraphPage(surface, pages.action);
    ASSERT_TRUE(pages.action.medianRatio);
    const std::string all = AllText(surface);
    EXPECT_NE(all.find(kClassActionTitle), std::string::npos);
    // This label is drawn in pieces, so it can only be found in the joined text; AllText would put
    // bars inside it.
    EXPECT_NE(Joined(surface).find("GHK curve at the class median PNa / PK = " +
                                   FormatFixed(*pages.action.medianRatio, 5)),
              std::string::npos);
    EXPECT_NE(all.find("Action Potential Data"), std::string::npos);
    std::size_t red = 0;
    // Adds 1 for each line segment drawn with the red pen.
    for (const RecordedCall& c : surface.CallsOf(CallKind::LineTo)) red += c.pen == penRed;
    EXPECT_GT(red, 50U);

    RecordingSurface none;
    MakePrinter(none);
    // A graph without students has no median, so no red segment may appear and a label takes the
    // place of the curve's name.
    ClassGraph empty = EmptyClassGraph(FitKind::Action);
    DrawClassGraphPage(none, empty);
    for (const RecordedCall& c : none.CallsOf(CallKind::LineTo)) EXPECT_NE(c.pen, penRed);
    EXPECT_NE(Joined(none).find(kClassNoCurveLabel), std::string::npos);
}

TEST_F(ClassGraphPageTest, PointsOffTheAxesAreCountedNotDrawn) {
    // A copy, so the extra points stay out of the fixture's own graph. They go to the first
    // student, whose colour is counted below.
    ClassGraph graph = pages.resting;
    graph.students[0].points.push_back({10, 500, 1, -1});    // far above the axes
    graph.students[0].points.push_back({1e-5, -80, 1, -1});  // left of 0.1 mM
    DrawClassGraphPage(surface, graph);
    // The count is unchanged: four points on the graph plus the legend entry. The two added points
    // appear only in the hidden count.
    EXPECT_EQ(MarkersIn(surface, MarkerOf(0).colour).size(), 5U);
    EXPECT_NE(Joined(surface).find(std::string("2") + kClassHiddenPoints), std::string::npos);
}

TEST_F(ClassGraphPageTest, ALargeClassFillsTheLegendAndCountsTheRest) {
    ClassPages big;
    // The ids 0 to 399 are all different, so each label is a plain number. The first must be
    // listed, while the last must fall under the "more" entry.
    for (int i = 0; i < 400; ++i) AddStudent(big, "s.zv", StudentDoc(i, 0));
    FinishClassPages(big);
    DrawClassGraphPage(surface, big.resting);
    const std::string all = AllText(surface);
    EXPECT_NE(all.find("|0|"), std::string::npos);
    EXPECT_NE(all.find(" more|"), std::string::npos);
    EXPECT_EQ(all.find("|399|"), std::string::npos);
}

TEST(ClassTablePages, HeaderOnEveryPageAndEveryRowOnce) {
    RecordingSurface s;
    MakePrinter(s);
    std::vector<TableRow> rows;
    for (int i = 0; i < 150; ++i) {
        rows.push_back({"student" + std::to_string(i) + ".zv", std::to_string(i), "resting", "4",
                        "2", "1", "0.0125", "3.5", "0.013456789", "2.25"});
    }
    DrawClassTablePages(s, kClassFitsTitle, HeaderRow(kFitColumns), rows);
    // PagesStarted leaves out the first page, which is open from the beginning, hence the + 1.
    const int pages = s.PagesStarted() + 1;
    EXPECT_GT(pages, 1);
    int headers = 0;
    int titles = 0;
    std::vector<std::string> files;
    for (const std::string& t : s.Texts()) {
        headers += t == "optimum_score";
        titles += t == kClassFitsTitle;
        if (t.rfind("student", 0) == 0) files.push_back(t);
    }
    EXPECT_EQ(headers, pages);
    EXPECT_EQ(titles, pages);
    // Equal length and equal order together show that no row is lost, repeated or swapped where a
    // page ends.
    ASSERT_EQ(files.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(files[i], rows[i][0]);
    // Numbers are right-aligned, texts left-aligned.
    EXPECT_EQ(testing::TextCall(s, "0.013456789")->align.horizontal, HAlign::Right);
    EXPECT_EQ(testing::TextCall(s, "student0.zv")->align.horizontal, HAlign::Left);
}

TEST(ClassTablePages, LongPathsKeepTheirEndAndUtf8BecomesSingleBytes) {
    RecordingSurface s;
    MakePrinter(s);
    // The two bytes C3 A9 are one character in UTF-8 and must come out as the single byte E9.
    const std::string longPath = std::string(400, 'x') + "/Jos\xC3\xA9.zv";
    DrawClassTablePages(s, kClassFitsTitle, HeaderRow(kFitColumns),
                        {{longPath, "1", "action", "0", "0", "0", "", "", "", ""}});
    bool found = false;
    for (const std::string& t : s.Texts()) {
        if (t.size() > 3 && t.rfind("...", 0) == 0) {
            found = true;
            // The kept end is 8 bytes long after conversion: "/Jos", E9 and ".zv".
            EXPECT_EQ(t.substr(t.size() - 8), "/Jos\xE9.zv");
            EXPECT_LE(t.size(), 300U);
        }
    }
    // Without this flag the test would pass when no shortened path was drawn at all.
    EXPECT_TRUE(found);
}

TEST(ClassPagesDrawing, GraphsThenTheTableEachOnItsOwnPages) {
    RecordingSurface s;
    MakePrinter(s);
    ClassPages pages;
    AddStudent(pages, "a.zv", StudentDoc(1, 0));
    FinishClassPages(pages);
    DrawClassPages(s, pages);
    // Two page starts after the first page make three pages: resting graph, action graph and
    // table.
    EXPECT_EQ(s.PagesStarted(), 2);
    std::vector<std::size_t> order;
    const std::vector<std::string> texts = s.Texts();
    for (const char* title : {kClassRestingTitle, kClassActionTitle, kClassFitsTitle}) {
        order.push_back(
            static_cast<std::size_t>(std::find(texts.begin(), texts.end(), title) - texts.begin()));
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // A title that is not found gets the index texts.size(). As the indexes are sorted, checking
    // the last one shows that all three were found.
    EXPECT_LT(order.back(), texts.size());
}

}  // namespace
}  // namespace zorvel
