// The real main window, headless: a student types averaged results into both graph pages
// through the point editor, makes curve-fitting trials, looks at the ideal curve, clears the
// trials (No, then Yes), and saves and reopens the work. Screenshots of the pages and the
// dialogs go to ZORVEL_SCREENSHOT_DIR.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "core/document.h"
#include "core/message_service.h"
#include "drawing/command_ids.h"
#include "drawing/data_plot_pane.h"
#include "drawing/graph_page.h"
#include "drawing/table_pane.h"
#include "gui/application.h"
#include "gui/document_commands.h"
#include "gui/main_window.h"
#include "gui/main_window_driver.h"
#include "gui/page_view.h"
#include "gui/point_editor_dialog.h"

namespace zorvel {
namespace {

using testing::ClickButton;
using testing::SaveShot;

struct Point3 {
    const char* x;
    const char* v;
    const char* sem;
};

// Adds rows to the point editor and types their three cells.
void AddPoints(QDialog& d, const std::vector<Point3>& points) {
    auto* table = d.findChild<PointTable*>(QStringLiteral("points"));
    ASSERT_NE(table, nullptr);
    for (const Point3& p : points) {
        ClickButton(d, QStringLiteral("&Add Point"));
        const int row = table->rowCount() - 1;
        table->CommitOpenEditor();
        table->item(row, 0)->setText(QString::fromLatin1(p.x));
        table->item(row, 1)->setText(QString::fromLatin1(p.v));
        table->item(row, 2)->setText(QString::fromLatin1(p.sem));
    }
}

void TypeTrial(QDialog& d, const QString& text, std::optional<bool> allowForSem = {}) {
    auto* edit = d.findChild<QLineEdit*>(QStringLiteral("value"));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    if (allowForSem)
        d.findChild<QCheckBox*>(QStringLiteral("allowForSem"))->setChecked(*allowForSem);
    ClickButton(d, QStringLiteral("OK"));
}

class GraphWindowTest : public testing::MainWindowFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartWindow("graphs.zv", false));
        QTest::qWait(50);
    }

    void Click(const char* caption) {
        QPushButton* b = ButtonOf(caption);
        ASSERT_NE(b, nullptr) << caption;
        ASSERT_TRUE(b->isEnabled()) << caption;
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    GraphPage& Page() { return *dynamic_cast<GraphPage*>(view->CurrentPage()); }
    // The page drawn afresh, as after the View menu's Redraw.
    QImage Redrawn() {
        view->Invalidate();
        return Shot();
    }
    // What is on the screen now, without a repaint first.
    QImage ShotAsIs() { return view->grab().toImage(); }
    void SwitchTo(int command, int mode) {
        view->OnCommand(command);
        QCoreApplication::processEvents();
        view->repaint();
        ASSERT_EQ(view->Mode(), mode);
    }
};

TEST_F(GraphWindowTest, PointsTrialsIdealCurveClearingSavedAndReopened) {
    Document& doc = *app->GetDocument();
    // --- Resting graph ---
    SwitchTo(cmd::kModeGraphResting, kModeRestingGraph);
    SaveShot(Shot(), "graph_resting_empty");
    EXPECT_FALSE(ButtonOf("Try Curve Fit...")->isEnabled());
    EXPECT_FALSE(ButtonOf("Clear Curve Fit Trials...")->isEnabled());
    EXPECT_FALSE(ButtonOf("Show Ideal Curve")->isEnabled());
    EXPECT_FALSE(app->Files().IsModified());

    student->Expect([&](QDialog& d) {
        AddPoints(d, {{"20", "-48.2", "2.1"}, {"5", "-84.9", "1.5"}, {"1", "-90", "abc"}});
        ClickButton(d, QStringLiteral("OK"));  // refused: the bad SEM
        ASSERT_TRUE(d.isVisible());
        auto* table = d.findChild<PointTable*>(QStringLiteral("points"));
        table->item(2, 2)->setText(QStringLiteral("3.0"));
        AddPoints(d, {{"50", "-25.5", "1.8"}, {"150", "-1.2", "1.1"}, {"2.5", "-92.0", "2.4"}});
        SaveShot(d.grab().toImage(), "dialog_point_editor");
        ClickButton(d, QStringLiteral("OK"));
    });
    Click("Enter/Edit Data...");
    ASSERT_EQ(student->handlers.size(), 0U);
    ASSERT_FALSE(messages.log.empty());
    EXPECT_EQ(messages.log.back(), "Row 3, SEM (mV):\nPlease enter a number.");
    ASSERT_EQ(doc.restingGraph.pointCount, 6);
    const double sorted[] = {1, 2.5, 5, 20, 50, 150};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(doc.restingGraph.points[static_cast<std::size_t>(i)].ko, sorted[i]);
    EXPECT_DOUBLE_EQ(doc.restingGraph.points[2].vexp, -84.9);
    EXPECT_DOUBLE_EQ(doc.restingGraph.points[0].sem, 3.0);
    EXPECT_TRUE(app->Files().IsModified());
    view->repaint();
    EXPECT_TRUE(ButtonOf("Try Curve Fit...")->isEnabled());

    // Three trials; the first refused twice, the box unticked on the last.
    student->Expect([&](QDialog& d) {
        SaveShot(d.grab().toImage(), "dialog_curve_fitting_trial_resting");
        TypeTrial(d, "0");
        TypeTrial(d, "x");
        TypeTrial(d, "0.5");
    });
    Click("Try Curve Fit...");
    ASSERT_GE(messages.log.size(), 3U);
    EXPECT_EQ(messages.log[messages.log.size() - 2], "Please enter a number between 0.0001 and 1.");
    EXPECT_EQ(messages.log.back(), "Please enter a number.");
    student->Expect([&](QDialog& d) { TypeTrial(d, "0.01"); });
    Click("Try Curve Fit...");
    student->Expect([&](QDialog& d) { TypeTrial(d, "0.05", false); });
    Click("Try Curve Fit...");
    ASSERT_EQ(doc.restingGraph.trials.size(), 3U);
    EXPECT_DOUBLE_EQ(doc.restingGraph.trials[0]->p, 0.5);
    EXPECT_DOUBLE_EQ(doc.restingGraph.trials[2]->p, 0.05);
    EXPECT_EQ(doc.prefs.allowForSem, 0);
    EXPECT_EQ(doc.restingGraph.fitDone, 1);
    view->repaint();
    // The table chose its best trial: not the far-off 0.5.
    ASSERT_NE(doc.restingGraph.bestTrial, nullptr);
    EXPECT_NE(doc.restingGraph.bestTrial, doc.restingGraph.trials[0].get());
    EXPECT_TRUE(ButtonOf("Show Ideal Curve")->isEnabled());
    EXPECT_TRUE(ButtonOf("Clear Curve Fit Trials...")->isEnabled());

    // The ideal curve appears on the screen until the page is drawn again.
    Click("Show Ideal Curve");
    const QImage withIdeal = ShotAsIs();
    SaveShot(withIdeal, "graph_resting_points_curve_ideal");
    const QImage repainted = Redrawn();
    EXPECT_NE(withIdeal, repainted);
    SaveShot(repainted, "graph_resting_points_curve");

    // --- Action graph ---
    SwitchTo(cmd::kModeGraphAction, kModeActionGraph);
    student->Expect([&](QDialog& d) {
        AddPoints(d, {{"120", "35.1", "2.0"},
                      {"30", "1.0", "2.5"},
                      {"60", "17.5", "1.9"},
                      {"150", "41.0", "1.2"},
                      {"10", "-22", "3.1"}});
        ClickButton(d, QStringLiteral("OK"));
    });
    Click("Enter/Edit Data...");
    ASSERT_EQ(doc.actionGraph.pointCount, 5);
    EXPECT_EQ(doc.actionGraph.points[0].nao, 10);
    EXPECT_EQ(doc.actionGraph.points[4].nao, 150);
    student->Expect([&](QDialog& d) {
        EXPECT_FALSE(d.findChild<QCheckBox*>(QStringLiteral("allowForSem"))->isChecked());
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("value"))->text(), QStringLiteral("10"));
        SaveShot(d.grab().toImage(), "dialog_curve_fitting_trial_action");
        TypeTrial(d, "4.9");
        TypeTrial(d, "12", true);
    });
    Click("Try Curve Fit...");
    EXPECT_EQ(messages.log.back(), "Please enter a number between 5 and 150.");
    student->Expect([&](QDialog& d) { TypeTrial(d, "20"); });
    Click("Try Curve Fit...");
    ASSERT_EQ(doc.actionGraph.trials.size(), 2U);
    EXPECT_EQ(doc.prefs.allowForSem, 1);
    Click("Show Ideal Curve");
    SaveShot(ShotAsIs(), "graph_action_points_curve_ideal");
    SaveShot(Redrawn(), "graph_action_points_curve");

    // Clearing: No keeps the trials, Yes removes them and the curve.
    messages.answers = {MessageAnswer::No};
    Click("Clear Curve Fit Trials...");
    EXPECT_EQ(messages.log.back(), "Are you sure that you want to clear the Curve Fit Trials?");
    EXPECT_EQ(messages.captions.back(), "Confirm");
    EXPECT_EQ(messages.icons.back(), MessageIcon::Question);
    EXPECT_EQ(messages.defaults.back(), MessageAnswer::No);
    EXPECT_EQ(doc.actionGraph.trials.size(), 2U);
    messages.answers = {MessageAnswer::Yes};
    Click("Clear Curve Fit Trials...");
    EXPECT_TRUE(doc.actionGraph.trials.empty());
    EXPECT_EQ(doc.actionGraph.fitDone, 0);
    view->repaint();
    EXPECT_FALSE(ButtonOf("Show Ideal Curve")->isEnabled());
    EXPECT_FALSE(ButtonOf("Clear Curve Fit Trials...")->isEnabled());
    SaveShot(Shot(), "graph_action_after_clearing");
    // The resting trials are untouched.
    EXPECT_EQ(doc.restingGraph.trials.size(), 3U);

    // Show Report and back.
    Click("Show Report");
    EXPECT_EQ(view->Mode(), 9);
    view->OnCommand(cmd::kModeGraphAction);
    QCoreApplication::processEvents();

    EXPECT_EQ(student->unexpected, 0);
    const std::vector<std::string> captions = {"Graph Plotting Data - Resting Potential Data",
                                               "Curve-Fitting Trial",
                                               "Curve-Fitting Trial",
                                               "Curve-Fitting Trial",
                                               "Graph Plotting Data - Action Potential Data",
                                               "Curve-Fitting Trial",
                                               "Curve-Fitting Trial"};
    EXPECT_EQ(student->captions, captions);

    // --- Save, start afresh, reopen ---
    ASSERT_TRUE(app->Files().SaveAs());
    EXPECT_FALSE(app->Files().IsModified());
    const double bestP = doc.restingGraph.bestTrial->p;
    doc.restingGraph.pointCount = 0;
    doc.ClearRestTrials();
    EXPECT_TRUE(app->Files().IsModified());
    messages.answers = {MessageAnswer::No};  // don't save the emptied document over the file
    ASSERT_TRUE(app->Files().OpenPath(QString::fromStdString(files.path)));
    Document& reopened = *app->GetDocument();
    EXPECT_FALSE(app->Files().IsModified());
    ASSERT_EQ(reopened.restingGraph.pointCount, 6);
    EXPECT_EQ(reopened.restingGraph.points[5].ko, 150);
    ASSERT_EQ(reopened.restingGraph.trials.size(), 3U);
    EXPECT_EQ(reopened.actionGraph.pointCount, 5);
    EXPECT_TRUE(reopened.actionGraph.trials.empty());
    SwitchTo(cmd::kModeGraphResting, kModeRestingGraph);
    ASSERT_NE(reopened.restingGraph.bestTrial, nullptr);
    EXPECT_DOUBLE_EQ(reopened.restingGraph.bestTrial->p, bestP);
    SaveShot(Shot(), "graph_resting_reopened");
}

}  // namespace
}  // namespace zorvel
