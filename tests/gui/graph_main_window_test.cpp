// The real main window, headless: a student types averaged results into both graph pages
// through the point editor, makes curve-fitting trials, looks at the ideal curve, clears the
// trials, and saves and reopens the work. Each test starts a fresh window, brings it to the
// state it needs, does one thing and checks what follows. Screenshots of the pages and the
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
#include "gui/gui_test_app.h"
#include "gui/main_window.h"
#include "gui/main_window_driver.h"
#include "gui/page_view.h"
#include "gui/point_editor_dialog.h"

namespace zorvel {
namespace {

using testing::ClickButton;
using testing::SaveShot;

// Plays a student's session on the two graph pages, from typing points to reopening a saved file.
// A test queues a handler for the dialog it expects, then clicks the button that opens it; the
// handler works the dialog while the click is still in progress, so queuing must come first.
// Questions and refusals go instead through the message service, whose answers are set beforehand
// and whose log is checked afterwards. Results are read from the document, the button states and
// pictures of the view. Painting matters to the order of steps, because it settles the best trial
// and wipes the ideal curve.
struct Point3 {
    const char* x;
    const char* v;
    const char* sem;
};

// Adds rows to the point editor and types their three cells.
void AddPoints(QDialog& d, const std::vector<Point3>& points) {
    // A fatal assertion returns only from this helper, so the calling handler carries on after a
    // failure here.
    auto* table = d.findChild<PointTable*>(QStringLiteral("points"));
    ASSERT_NE(table, nullptr);
    for (const Point3& p : points) {
        ClickButton(d, QStringLiteral("&Add Point"));
        // A new row is appended at the end, so the last index is the one to fill, whatever rows
        // were there before.
        const int row = table->rowCount() - 1;
        // An editor still open on a cell would write its own text back when it closes, so it is
        // committed before the cells are set.
        table->CommitOpenEditor();
        table->item(row, 0)->setText(QString::fromLatin1(p.x));
        table->item(row, 1)->setText(QString::fromLatin1(p.v));
        table->item(row, 2)->setText(QString::fromLatin1(p.sem));
    }
}

// Enters one trial value and presses OK. A refused value leaves the dialog open, so a handler can
// call this several times in a row. Without allowForSem the box keeps the state it opened with.
void TypeTrial(QDialog& d, const QString& text, std::optional<bool> allowForSem = {}) {
    auto* edit = d.findChild<QLineEdit*>(QStringLiteral("value"));
    ASSERT_NE(edit, nullptr);
    // The field already holds a proposal or the last refused text; selecting it makes the typed
    // keys replace it rather than add to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    if (allowForSem)
        d.findChild<QCheckBox*>(QStringLiteral("allowForSem"))->setChecked(*allowForSem);
    ClickButton(d, QStringLiteral("OK"));
}

// Adds the steps the graph tests share. The Given and Make helpers build on each other: trials
// need points, and the trial helpers click on whichever graph page is showing, so the matching
// Given helper has to be the last one run.
class GraphWindowTest : public testing::MainWindowFixture {
protected:
    void SetUp() override {
        // A fatal failure inside a helper ends only that helper; this wrapper makes it end the
        // caller as well, so a test does not run on without its window.
        ASSERT_NO_FATAL_FAILURE(StartWindow("graphs.zv", false));
        QTest::qWait(50);
    }

    // Presses a button as the mouse would. A disabled button would swallow the click silently, so
    // its state is checked first. When the button opens a dialog, the click returns only after the
    // queued handler has closed it.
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
    QImage ShotAsIs() { return testing::ShownOnScreen(*view); }
    // Shows another page and paints it at once, so anything settled during drawing is up to date
    // when this returns. The mode check catches a command that did not lead to the expected page.
    void SwitchTo(int command, int mode) {
        view->OnCommand(command);
        QCoreApplication::processEvents();
        view->repaint();
        ASSERT_EQ(view->Mode(), mode);
    }
    // Asks the application on each call, so checks made after opening a file see the document held
    // then; a reference kept across that could be stale.
    Document& Doc() { return *app->GetDocument(); }

    // The resting graph shown with six points typed into the editor.
    void GivenRestingPoints() {
        ASSERT_NO_FATAL_FAILURE(SwitchTo(cmd::kModeGraphResting, kModeRestingGraph));
        // The rows are typed out of order on purpose of the sorting: 20, 5, 1, 50, 150, 2.5.
        student->Expect([](QDialog& d) {
            AddPoints(d, {{"20", "-48.2", "2.1"},
                          {"5", "-84.9", "1.5"},
                          {"1", "-90", "3.0"},
                          {"50", "-25.5", "1.8"},
                          {"150", "-1.2", "1.1"},
                          {"2.5", "-92.0", "2.4"}});
            ClickButton(d, QStringLiteral("OK"));
        });
        Click("Enter/Edit Data...");
        // The handler has already run inside the click, so a count of six shows that OK was
        // accepted with every row.
        ASSERT_EQ(Doc().restingGraph.pointCount, 6);
    }
    // Trials of 0.5, 0.01 and 0.05 on the resting graph, the last with the SEM box unticked.
    void MakeRestingTrials() {
        for (const char* p : {"0.5", "0.01"}) {
            student->Expect([p](QDialog& d) { TypeTrial(d, QString::fromLatin1(p)); });
            Click("Try Curve Fit...");
        }
        // Only this trial touches the box; the two before it leave it as the dialog opened.
        student->Expect([](QDialog& d) { TypeTrial(d, "0.05", false); });
        Click("Try Curve Fit...");
    }
    // The action graph shown with five points typed into the editor.
    void GivenActionPoints() {
        ASSERT_NO_FATAL_FAILURE(SwitchTo(cmd::kModeGraphAction, kModeActionGraph));
        student->Expect([](QDialog& d) {
            AddPoints(d, {{"120", "35.1", "2.0"},
                          {"30", "1.0", "2.5"},
                          {"60", "17.5", "1.9"},
                          {"150", "41.0", "1.2"},
                          {"10", "-22", "3.1"}});
            ClickButton(d, QStringLiteral("OK"));
        });
        Click("Enter/Edit Data...");
        ASSERT_EQ(Doc().actionGraph.pointCount, 5);
    }
    // Trials of 12 and 20 on the action graph.
    void MakeActionTrials() {
        for (const char* p : {"12", "20"}) {
            student->Expect([p](QDialog& d) { TypeTrial(d, QString::fromLatin1(p)); });
            Click("Try Curve Fit...");
        }
        // Checked here so that a clearing test cannot pass merely because there was nothing to
        // clear.
        ASSERT_EQ(Doc().actionGraph.trials.size(), 2U);
        ASSERT_TRUE(Doc().actionGraph.fitDone);
    }

    // Both checks are needed: a dialog without a handler counts as unexpected, and a handler left
    // in the queue means its dialog never came. They run before the base class tears down the
    // window.
    void TearDown() override {
        EXPECT_EQ(student->unexpected, 0) << "a dialog nobody expected was cancelled";
        EXPECT_TRUE(student->handlers.empty()) << "an expected dialog never opened";
        MainWindowFixture::TearDown();
    }
};

// ---- the resting graph ----

TEST_F(GraphWindowTest, EmptyGraphOffersOnlyDataEntry) {
    ASSERT_NO_FATAL_FAILURE(SwitchTo(cmd::kModeGraphResting, kModeRestingGraph));
    SaveShot(Shot(), "graph_resting_empty");
    EXPECT_TRUE(ButtonOf("Enter/Edit Data...")->isEnabled());
    EXPECT_FALSE(ButtonOf("Try Curve Fit...")->isEnabled());
    EXPECT_FALSE(ButtonOf("Clear Curve Fit Trials...")->isEnabled());
    EXPECT_FALSE(ButtonOf("Show Ideal Curve")->isEnabled());
    // Merely visiting the page must not mark the document as changed.
    EXPECT_FALSE(app->Files().IsModified());
}

// Types three rows, the third with a bad SEM, is refused, mends that cell and adds three more rows
// in the same dialog. This shows that a refusal loses none of the text already typed.
TEST_F(GraphWindowTest, PointEditorRefusesABadCellThenStoresThePointsSortedByConcentration) {
    ASSERT_NO_FATAL_FAILURE(SwitchTo(cmd::kModeGraphResting, kModeRestingGraph));
    student->Expect([&](QDialog& d) {
        AddPoints(d, {{"20", "-48.2", "2.1"}, {"5", "-84.9", "1.5"}, {"1", "-90", "abc"}});
        ClickButton(d, QStringLiteral("OK"));  // refused: the bad SEM
        ASSERT_TRUE(d.isVisible());
        auto* table = d.findChild<PointTable*>(QStringLiteral("points"));
        // Row index 2 is the "Row 3" of the message, which counts from one; column 2 is the SEM.
        table->item(2, 2)->setText(QStringLiteral("3.0"));
        AddPoints(d, {{"50", "-25.5", "1.8"}, {"150", "-1.2", "1.1"}, {"2.5", "-92.0", "2.4"}});
        SaveShot(d.grab().toImage(), "dialog_point_editor");
        ClickButton(d, QStringLiteral("OK"));
    });
    Click("Enter/Edit Data...");
    // A single message means that the second OK went through without complaint.
    ASSERT_EQ(messages.log.size(), 1U);
    EXPECT_EQ(messages.log.back(), "Row 3, SEM (mV):\nPlease enter a number.");
    ASSERT_EQ(Doc().restingGraph.pointCount, 6);
    const double sorted[] = {1, 2.5, 5, 20, 50, 150};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Doc().restingGraph.points[static_cast<std::size_t>(i)].ko, sorted[i]);
    // The other cells must travel with their concentration: 5 was typed second and is now at index
    // 2, and 1 was typed third and is now at index 0 with its mended SEM.
    EXPECT_DOUBLE_EQ(Doc().restingGraph.points[2].vexp, -84.9);
    EXPECT_DOUBLE_EQ(Doc().restingGraph.points[0].sem, 3.0);
    EXPECT_TRUE(app->Files().IsModified());
    view->repaint();
    EXPECT_TRUE(ButtonOf("Try Curve Fit...")->isEnabled());
    EXPECT_EQ(student->captions,
              std::vector<std::string>{"Graph Plotting Data - Resting Potential Data"});
}

TEST_F(GraphWindowTest, TrialDialogRefusesOutOfRangeAndNonNumbersUntilAValidRatio) {
    ASSERT_NO_FATAL_FAILURE(GivenRestingPoints());
    student->Expect([&](QDialog& d) {
        SaveShot(d.grab().toImage(), "dialog_curve_fitting_trial_resting");
        TypeTrial(d, "0");
        TypeTrial(d, "x");
        TypeTrial(d, "0.5");
    });
    Click("Try Curve Fit...");
    ASSERT_EQ(messages.log.size(), 2U);
    EXPECT_EQ(messages.log[0], "Please enter a number between 0.0001 and 1.");
    EXPECT_EQ(messages.log[1], "Please enter a number.");
    // The refused entries must leave no trial behind.
    ASSERT_EQ(Doc().restingGraph.trials.size(), 1U);
    EXPECT_DOUBLE_EQ(Doc().restingGraph.trials[0]->p, 0.5);
    EXPECT_EQ(student->captions.back(), "Curve-Fitting Trial");
}

// The stored order is the order of entry, 0.5, 0.01, 0.05, not the order of value or of fit. The
// best trial is a pointer to one of these same objects, so it is compared by address.
TEST_F(GraphWindowTest, TrialsAreKeptInOrderAndTheTableChoosesTheBest) {
    ASSERT_NO_FATAL_FAILURE(GivenRestingPoints());
    ASSERT_NO_FATAL_FAILURE(MakeRestingTrials());
    ASSERT_EQ(Doc().restingGraph.trials.size(), 3U);
    EXPECT_DOUBLE_EQ(Doc().restingGraph.trials[0]->p, 0.5);
    EXPECT_DOUBLE_EQ(Doc().restingGraph.trials[1]->p, 0.01);
    EXPECT_DOUBLE_EQ(Doc().restingGraph.trials[2]->p, 0.05);
    EXPECT_EQ(Doc().prefs.allowForSem, 0);  // unticked on the last
    EXPECT_TRUE(Doc().restingGraph.fitDone);
    view->repaint();
    // Not the far-off 0.5.
    ASSERT_NE(Doc().restingGraph.bestTrial, nullptr);
    EXPECT_NE(Doc().restingGraph.bestTrial, Doc().restingGraph.trials[0].get());
    EXPECT_TRUE(ButtonOf("Show Ideal Curve")->isEnabled());
    EXPECT_TRUE(ButtonOf("Clear Curve Fit Trials...")->isEnabled());
}

TEST_F(GraphWindowTest, IdealCurveShowsUntilThePageIsDrawnAgain) {
    ASSERT_NO_FATAL_FAILURE(GivenRestingPoints());
    ASSERT_NO_FATAL_FAILURE(MakeRestingTrials());
    // Finishes any painting still due from the trials. Click processes events after the press, and
    // a late repaint there would wipe the ideal curve before its picture is taken.
    view->repaint();
    Click("Show Ideal Curve");
    const QImage withIdeal = ShotAsIs();
    SaveShot(withIdeal, "graph_resting_points_curve_ideal");
    const QImage repainted = Redrawn();
    // QImage compares pixel content, so this fails if the curve was never drawn or if it survived
    // the redraw.
    EXPECT_NE(withIdeal, repainted);
    SaveShot(repainted, "graph_resting_points_curve");
}

// ---- the action graph ----

TEST_F(GraphWindowTest, ActionPointsAreSortedBySodium) {
    ASSERT_NO_FATAL_FAILURE(GivenActionPoints());
    ASSERT_EQ(Doc().actionGraph.pointCount, 5);
    EXPECT_EQ(Doc().actionGraph.points[0].nao, 10);
    EXPECT_EQ(Doc().actionGraph.points[4].nao, 150);
    EXPECT_EQ(student->captions,
              std::vector<std::string>{"Graph Plotting Data - Action Potential Data"});
}

// Starts from an unticked SEM preference and checks that the dialog opens with it, then that
// ticking the box is written back. The limits differ from the resting graph's: 4.9 is just under
// the lower bound of 5, while 12 would be out of range there.
TEST_F(GraphWindowTest, ActionTrialProposesTenWithTheSemChoiceAndRefusesBelowFive) {
    ASSERT_NO_FATAL_FAILURE(GivenActionPoints());
    Doc().prefs.allowForSem = 0;  // as the last resting trial left it
    student->Expect([&](QDialog& d) {
        EXPECT_FALSE(d.findChild<QCheckBox*>(QStringLiteral("allowForSem"))->isChecked());
        EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("value"))->text(), QStringLiteral("10"));
        SaveShot(d.grab().toImage(), "dialog_curve_fitting_trial_action");
        TypeTrial(d, "4.9");
        // The dialog is still open after the refusal, so this replaces 4.9 and ticks the box
        // before pressing OK.
        TypeTrial(d, "12", true);
    });
    Click("Try Curve Fit...");
    EXPECT_EQ(messages.log.back(), "Please enter a number between 5 and 150.");
    ASSERT_EQ(Doc().actionGraph.trials.size(), 1U);
    EXPECT_DOUBLE_EQ(Doc().actionGraph.trials[0]->p, 12.0);
    EXPECT_EQ(Doc().prefs.allowForSem, 1);
    student->Expect([&](QDialog& d) { TypeTrial(d, "20"); });
    Click("Try Curve Fit...");
    ASSERT_EQ(Doc().actionGraph.trials.size(), 2U);
    Click("Show Ideal Curve");
    SaveShot(ShotAsIs(), "graph_action_points_curve_ideal");
    SaveShot(Redrawn(), "graph_action_points_curve");
    const std::vector<std::string> captions = {"Graph Plotting Data - Action Potential Data",
                                               "Curve-Fitting Trial", "Curve-Fitting Trial"};
    // One caption for the point editor and one for each accepted trial: the refused 4.9 did not
    // open the dialog again.
    EXPECT_EQ(student->captions, captions);
}

// ---- clearing the trials ----

TEST_F(GraphWindowTest, ClearingTrialsAsksAndNoKeepsThem) {
    ASSERT_NO_FATAL_FAILURE(GivenActionPoints());
    ASSERT_NO_FATAL_FAILURE(MakeActionTrials());
    // The confirmation goes through the message service, not a dialog, so it needs an answer set
    // before the click and no queued handler.
    messages.answers = {MessageAnswer::No};
    Click("Clear Curve Fit Trials...");
    EXPECT_EQ(messages.log.back(), "Are you sure that you want to clear the Curve Fit Trials?");
    EXPECT_EQ(messages.captions.back(), "Confirm");
    EXPECT_EQ(messages.icons.back(), MessageIcon::Question);
    EXPECT_EQ(messages.defaults.back(), MessageAnswer::No);
    EXPECT_EQ(Doc().actionGraph.trials.size(), 2U);
    EXPECT_TRUE(Doc().actionGraph.fitDone);
}

// Fills both graphs and clears from the action page, the one shown last. The resting graph's three
// trials and its fit must survive.
TEST_F(GraphWindowTest, ClearingTrialsWithYesRemovesThemAndTheFitOfThatGraphOnly) {
    ASSERT_NO_FATAL_FAILURE(GivenRestingPoints());
    ASSERT_NO_FATAL_FAILURE(MakeRestingTrials());
    ASSERT_NO_FATAL_FAILURE(GivenActionPoints());
    ASSERT_NO_FATAL_FAILURE(MakeActionTrials());
    messages.answers = {MessageAnswer::Yes};
    Click("Clear Curve Fit Trials...");
    EXPECT_TRUE(Doc().actionGraph.trials.empty());
    EXPECT_FALSE(Doc().actionGraph.fitDone);
    // The buttons are checked only after a repaint, so that they reflect the cleared trials.
    view->repaint();
    EXPECT_FALSE(ButtonOf("Show Ideal Curve")->isEnabled());
    EXPECT_FALSE(ButtonOf("Clear Curve Fit Trials...")->isEnabled());
    SaveShot(Shot(), "graph_action_after_clearing");
    EXPECT_EQ(Doc().restingGraph.trials.size(), 3U);
    EXPECT_TRUE(Doc().restingGraph.fitDone);
}

// ---- the graphs in a file ----

TEST_F(GraphWindowTest, SavedGraphsReopenWithTheirPointsTrialsAndBestTrial) {
    ASSERT_NO_FATAL_FAILURE(GivenRestingPoints());
    ASSERT_NO_FATAL_FAILURE(MakeRestingTrials());
    ASSERT_NO_FATAL_FAILURE(GivenActionPoints());
    view->repaint();  // the trials table chooses the best trial as it is drawn
    ASSERT_NE(Doc().restingGraph.bestTrial, nullptr);
    // The value is copied because clearing and reopening replace the trial objects; the old
    // pointer could not be used afterwards.
    const double bestP = Doc().restingGraph.bestTrial->p;
    ASSERT_TRUE(app->Files().SaveAs());
    EXPECT_FALSE(app->Files().IsModified());
    Doc().restingGraph.pointCount = 0;
    Doc().ClearRestTrials();
    EXPECT_TRUE(app->Files().IsModified());
    messages.answers = {MessageAnswer::No};  // don't save the emptied document over the file
    ASSERT_TRUE(app->Files().OpenPath(QString::fromStdString(files.path)));
    EXPECT_FALSE(app->Files().IsModified());
    ASSERT_EQ(Doc().restingGraph.pointCount, 6);
    EXPECT_EQ(Doc().restingGraph.points[5].ko, 150);
    ASSERT_EQ(Doc().restingGraph.trials.size(), 3U);
    EXPECT_EQ(Doc().actionGraph.pointCount, 5);
    EXPECT_TRUE(Doc().actionGraph.trials.empty());
    // Switching also paints the resting page, so the best trial is in place for the checks below.
    // It is compared by its value, since the reopened trial is a different object.
    ASSERT_NO_FATAL_FAILURE(SwitchTo(cmd::kModeGraphResting, kModeRestingGraph));
    ASSERT_NE(Doc().restingGraph.bestTrial, nullptr);
    EXPECT_DOUBLE_EQ(Doc().restingGraph.bestTrial->p, bestP);
    SaveShot(Shot(), "graph_resting_reopened");
}

}  // namespace
}  // namespace zorvel
