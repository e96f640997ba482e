// The report pages in the real main window, headless: Show Report from each work page,
// scrolling with the real scroll bar, and printing a long report to a PDF file.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "core/document.h"
#include "drawing/command_ids.h"
#include "drawing/report_page.h"
#include "gui/app_test_support.h"
#include "gui/main_window.h"
#include "gui/page_view.h"

namespace zorvel::testing {
namespace {

// Pages of a PDF file: its "/Type /Page" objects (the page tree is "/Type /Pages").
int PdfPageCount(const QString& path) {
    // A file that can't be opened gives -1, which matches no expected page count, so a print that
    // wrote nothing fails the comparison instead of passing as zero pages.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = f.readAll();
    int count = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0;
         at = pdf.indexOf("/Type /Page", at + 1)) {
        // The search text is 11 characters long, so at + 11 is the character straight after it. An
        // "s" there means the page tree, which is not counted.
        if (pdf.mid(at + 11, 1) != "s") ++count;
    }
    return count;
}

// Turns the mouse wheel by `steps` notches (positive: away from the user) over a point of the
// view's own area.
void TurnWheel(QWidget& view, QPoint at, int steps) {
    // The pixel delta is left null, so only the angle delta carries the movement: steps of -2 give
    // -240, as Qt counts 120 for a notch. The event takes both the view's own position and the
    // global one.
    QWheelEvent wheel(QPointF(at), QPointF(view.mapToGlobal(at)), QPoint(),
                      QPoint(0, steps * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent returns only after the view has handled the event, so callers can check the scroll
    // position on the next line. The event stays owned here and may live on the stack.
    QApplication::sendEvent(&view, &wheel);
}

// Starts the application and shows its main window at a fixed size for each test. The raw pointers
// are filled by SetUp from objects reached through the harness, so the tests must not delete them.
class ReportWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = &h.Start();
        frame = app->Frame();
        view = frame->View();
        frame->resize(1024, 768);
        frame->show();
        // Widgets report themselves visible only inside a shown window, and several tests check
        // visibility. If the wait fails, the fatal assertion makes googletest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        doc = app->GetDocument();
        doc->prefs.computerId = 42;
    }
    // Fills the document with work to report: restResults resting results, always two action
    // results, three resting points, two action points and one fit trial. Results and trials are
    // appended and points overwritten, so a second call would add to the lists. Result i has ko =
    // 5 + 10 * i and a last field of 155.5 - ko: for i = 2 these are 25 and 130.5.
    void AddWork(int restResults) {
        for (int i = 0; i < restResults; ++i) {
            const double ko = 5.0 + 10.0 * i;
            doc->resting.results.push_back(std::make_unique<RestingResult>(
                RestingResult{ko, -85.0 + 2.5 * i, 0.4 + 0.1 * (i % 3), 5, -85.9 + 2.0 * i,
                              58.3 - 0.4 * i, 155.5 - ko}));
        }
        doc->action.results.push_back(std::make_unique<ActionResult>(
            ActionResult{150.0, 41.3, 1.2, 5, -84.1, 58.2, -85.9, 0.5}));
        doc->action.results.push_back(std::make_unique<ActionResult>(
            ActionResult{75.0, 24.0, 0.9, 4, -83.7, 40.8, -85.9, 75.5}));
        const double ko[] = {5.0, 20.0, 50.0};
        const double vexp[] = {-84.2, -55.1, -32.0};
        for (int i = 0; i < 3; ++i) {
            doc->restingGraph.points[static_cast<std::size_t>(i)] =
                RestingPoint{ko[i], vexp[i], 1.0, 0, 0, 0, 0, 0};
        }
        doc->restingGraph.pointCount = 3;
        doc->actionGraph.points[0] = ActionPoint{150.0, 41.3, 1.2, 0, 0, 0, 0, 0, 0};
        doc->actionGraph.points[1] = ActionPoint{75.0, 24.0, 0.9, 0, 0, 0, 0, 0, 0};
        doc->actionGraph.pointCount = 2;
        doc->restingGraph.trials.push_back(
            std::make_unique<CurveFitTrial>(CurveFitTrial{0.01, 2.3456, 1.2345, 1.0}));
        // bestTrial is a plain pointer to the trial that the list owns, so it is set after the
        // push and must not outlive that entry.
        doc->restingGraph.bestTrial = doc->restingGraph.trials.back().get();
    }
    // Gives null when the page at this mode is not a ReportPage, so callers assert on the result
    // before using it.
    ReportPage* ReportPageAt(int mode) const { return dynamic_cast<ReportPage*>(view->Page(mode)); }
    void Redraw() {
        // repaint() paints before it returns, where update() would wait for the event loop. The
        // tests read lines, areas and placements right after this call.
        view->Invalidate();
        view->repaint();
    }
    void Shoot(const char* name) {
        Redraw();
        SaveScreenshot(*frame, name);
    }

    AppHarness h;
    Application* app = nullptr;
    MainWindow* frame = nullptr;
    PageView* view = nullptr;
    Document* doc = nullptr;
};

TEST_F(ReportWindowTest, ShowReportFromEachWorkPageShowsItsReportPage) {
    AddWork(3);
    struct Case {
        int work;
        int report;
        const char* shot;
    };
    const Case cases[] = {
        {kModeRestingExpt, kModeRestingReport, "report_resting.png"},
        {kModeActionExpt, kModeActionReport, "report_action.png"},
        {kModeRestingGraph, kModeRestingFitReport, "report_resting_fit.png"},
        {kModeActionGraph, kModeActionFitReport, "report_action_fit.png"},
    };
    // Each round goes from the work page to its report and back again, so the next one starts from
    // a plain work page.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        view->SwitchToMode(c.work);
        view->OnCommand(cmd::kShowReport);
        ASSERT_EQ(view->Mode(), c.report);
        ReportPage* page = ReportPageAt(c.report);
        ASSERT_NE(page, nullptr);
        Shoot(c.shot);
        EXPECT_FALSE(page->Lines().empty());
        for (const auto& b : page->Buttons()) EXPECT_TRUE(b->IsVisible()) << b->Caption();
        EXPECT_TRUE(page->ScrollBar()->IsVisible());
        // The maximum is the number of lines, not the last index, so the bar has one position more
        // than there are lines.
        EXPECT_EQ(page->ScrollBar()->Maximum(), std::ssize(page->Lines()));
        // The page fills the view's client area.
        const Rect area = page->ReportArea();
        EXPECT_EQ(area.left, view->width() / 20);
        EXPECT_GT(area.bottom, view->height() / 2);
        view->OnCommand(cmd::kReturnFromReport);
        EXPECT_EQ(view->Mode(), c.work);
        // The page object is still used after the view has left it: its buttons are hidden, not
        // destroyed.
        for (const auto& b : page->Buttons()) EXPECT_FALSE(b->IsVisible()) << b->Caption();
    }
    // The resting curve-fit report stored the derived fields with the best trial's ratio.
    EXPECT_DOUBLE_EQ(doc->restingGraph.points[1].nao, 135.5);
    // AddWork left nao and vcalc of this point at 0, so neither value comes from the input. The
    // 135.5 above is 155.5 less the point's ko of 20.
    EXPECT_LT(doc->restingGraph.points[1].vcalc, 0.0);
}

TEST_F(ReportWindowTest, TheScrollBarScrollsByWholeLinesToTheEnd) {
    AddWork(40);
    view->SwitchToMode(kModeRestingExpt);
    view->OnCommand(cmd::kShowReport);
    ReportPage* page = ReportPageAt(kModeRestingReport);
    ASSERT_NE(page, nullptr);
    Redraw();
    const int n = static_cast<int>(page->Lines().size());
    // Later positions depend on this count, so the test stops here if the report's length changes.
    ASSERT_EQ(n, 58);
    QScrollBar* bar = nullptr;
    // The view can hold scroll bars of several pages. The visible one belongs to the page on show.
    for (QScrollBar* b : view->findChildren<QScrollBar*>()) {
        if (b->isVisible()) bar = b;
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), n);

    // triggerAction works the real Qt bar as a user would, so the page must follow the bar's own
    // signals. A single step moves one line and a page step ten, hence 1 and then 11.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(page->ScrollPosition(), 1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(page->ScrollPosition(), 11);
    Shoot("report_resting_scrolled.png");
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(page->ScrollPosition(), n);
    EXPECT_EQ(bar->value(), n);
    Shoot("report_resting_scrolled_to_end.png");
    // At the end only the paragraph is drawn, at the top of the area.
    ASSERT_EQ(page->Plan().placements.size(), 1u);
    EXPECT_EQ(page->Plan().placements[0].line, page->Lines().size() - 1);
    EXPECT_EQ(page->Plan().placements[0].y, page->ReportArea().top);
}

TEST_F(ReportWindowTest, TheMouseWheelScrollsTheReportAndTheResultsTable) {
    AddWork(40);
    // The lines per notch are a Qt setting, so the expected positions are worked out from it. With
    // 3 lines, two notches down give 6 and one back up gives 3.
    const int perStep = QApplication::wheelScrollLines();
    view->SwitchToMode(kModeRestingExpt);
    view->OnCommand(cmd::kShowReport);
    ReportPage* page = ReportPageAt(kModeRestingReport);
    ASSERT_NE(page, nullptr);
    Redraw();
    const int n = static_cast<int>(page->Lines().size());
    const Rect area = page->ReportArea();
    const QPoint inArea((area.left + area.right) / 2, (area.top + area.bottom) / 2);

    TurnWheel(*view, inArea, -2);  // towards the user: down
    EXPECT_EQ(page->ScrollPosition(), 2 * perStep);
    EXPECT_EQ(page->ScrollBar()->Position(), 2 * perStep);
    TurnWheel(*view, inArea, 1);
    EXPECT_EQ(page->ScrollPosition(), perStep);
    // It stops at the ends.
    TurnWheel(*view, inArea, 100);
    EXPECT_EQ(page->ScrollPosition(), 0);
    // A hundred notches are more than the 58 lines even at one line each, so the position must be
    // held at the end.
    TurnWheel(*view, inArea, -100);
    EXPECT_EQ(page->ScrollPosition(), n);

    // The results table of the experiment page scrolls the same way.
    view->OnCommand(cmd::kReturnFromReport);
    Redraw();
    PageScrollBar* tableBar = view->CurrentPage()->ScrollBar();
    ASSERT_NE(tableBar, nullptr);
    ASSERT_TRUE(tableBar->IsVisible());
    const Rect bar = tableBar->Geometry();
    // A point 40 pixels left of the bar, at half its height, lies over the table and not on the
    // bar itself.
    const QPoint inTable(bar.left - 40, (bar.top + bar.bottom) / 2);
    // The table need not open at its top, so the expected position is reckoned from where it
    // stands and held at 0.
    const int start = tableBar->Position();
    TurnWheel(*view, inTable, 1);
    EXPECT_EQ(tableBar->Position(), std::max(0, start - perStep));
    TurnWheel(*view, inTable, 100);
    EXPECT_EQ(tableBar->Position(), 0);
    TurnWheel(*view, inTable, -1);
    EXPECT_EQ(tableBar->Position(), perStep);

    // The main menu has no scroll bar: the wheel does nothing there.
    view->OnCommand(cmd::kMenu);
    TurnWheel(*view, QPoint(5, 5), -1);
    EXPECT_EQ(view->Mode(), kModeMainMenu);
}

TEST_F(ReportWindowTest, PrintingALongReportToPdfMakesAllItsPages) {
    AddWork(40);
    view->SwitchToMode(kModeRestingExpt);
    view->OnCommand(cmd::kShowReport);
    ReportPage* page = ReportPageAt(kModeRestingReport);
    ASSERT_NE(page, nullptr);
    Redraw();
    std::vector<Rect> before;
    // The button positions are kept to show afterwards that laying out for the printer left the
    // widgets alone.
    for (const auto& b : page->Buttons()) before.push_back(b->Geometry());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    const QString pdf = h.Path("report.pdf");
    printer.setOutputFileName(pdf);
    view->PrintPage(printer);

    // 58 lines of 10 point (14 for the first) at 1200 dpi in 90 % of an A4 page's printable
    // height: two pages, the second starting where the first was full.
    EXPECT_EQ(page->Plan().pages, 2);
    // The file is read while the printer object still exists, so PrintPage must have finished the
    // document before it returned. The count in the file must agree with the page's own plan.
    EXPECT_EQ(PdfPageCount(pdf), page->Plan().pages);
    const Rect area = page->ReportArea();
    // After printing, the report area is still in printer units, a twentieth of the print width.
    // The redraw at the end of the test brings back the screen layout.
    EXPECT_EQ(area.left, view->PrintWidth() / 20);
    int pageTwoStarts = -1;
    // Pages count from 0, so the first placement with page 1 opens the second sheet. If there is
    // none, pageTwoStarts stays -1 and fails the check below.
    for (const report::Placement& p : page->Plan().placements) {
        if (p.page == 1 && pageTwoStarts < 0) {
            pageTwoStarts = static_cast<int>(p.line);
            EXPECT_EQ(p.y, area.top);
        }
    }
    EXPECT_GT(pageTwoStarts, 40);

    // Printing moved nothing on the screen and the page is as it was.
    std::vector<Rect> after;
    for (const auto& b : page->Buttons()) after.push_back(b->Geometry());
    EXPECT_EQ(before, after);
    Redraw();
    EXPECT_EQ(page->ReportArea().left, view->width() / 20);
}

TEST_F(ReportWindowTest, PrintingAShortReportMakesOnePage) {
    AddWork(2);
    view->SwitchToMode(kModeActionGraph);
    view->OnCommand(cmd::kShowReport);
    // There is no redraw before this print, so the lines and their layout can't be left over from
    // a forced screen repaint.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = h.Path("short.pdf");
    printer.setOutputFileName(pdf);
    view->PrintPage(printer);
    EXPECT_EQ(PdfPageCount(pdf), 1);
}

}  // namespace
}  // namespace zorvel::testing
