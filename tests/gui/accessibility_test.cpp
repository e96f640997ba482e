// The program as a screen reader sees it, through the toolkit's accessibility interfaces in
// the headless run: the page title, the tables' cells, the report text, the cell field's
// description and its announcements, the dialogs' fields, the menus' keys and the focus ring.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QActionGroup>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <memory>
#include <sstream>
#include <vector>

#include "core/document.h"
#include "core/report_text.h"
#include "core/trial_dialog_rules.h"
#include "drawing/command_ids.h"
#include "drawing/experiment_page.h"
#include "drawing/main_menu_layout.h"
#include "drawing/page_reading.h"
#include "drawing/report_page.h"
#include "gui/accessible_keyboard.h"
#include "gui/accessible_view.h"
#include "gui/app_test_support.h"
#include "gui/experiment_dialogs.h"
#include "gui/graph_scaling_dialog.h"
#include "gui/main_window.h"
#include "gui/page_view.h"
#include "gui/preferences_dialog.h"
#include "gui/trial_dialog.h"

namespace zorvel::testing {
namespace {

// Holds copies of two fields because the event itself need not outlive the listener call. The
// object pointer is only compared, so an entry may outlast its object.
struct Told {
    QObject* object;
    QAccessible::Event type;
};

// A reader is listening: every event the program tells is recorded.
class Listening {
public:
    // The listener captures this, so the object must stay where it is until the destructor has
    // taken the listener away.
    Listening() {
        SetAccessibilityListener([this](QAccessibleEvent& event) {
            told.push_back({event.object(), event.type()});
        });
    }
    // An empty function takes the listener out before the log it writes to is destroyed.
    ~Listening() { SetAccessibilityListener({}); }
    // The log is never cleared, so a test that wants the events of one step takes the count before
    // and after and compares.
    int Count(QObject* object, QAccessible::Event type) const {
        return static_cast<int>(std::count_if(told.begin(), told.end(), [&](const Told& t) {
            return t.object == object && t.type == type;
        }));
    }
    std::vector<Told> told;
};

// Null gives an empty name, so a search over the children can pass on whatever child returns.
QString Name(QAccessibleInterface* iface) {
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

class AccessibilityTest : public ::testing::Test {
protected:
    // The order matters: Start makes the application, from which the frame and then the view are
    // taken. A failed wait ends the set-up, and gtest then skips the test body, so no test runs
    // with doc still null.
    void SetUp() override {
        app = &h.Start();
        frame = app->Frame();
        view = frame->View();
        frame->resize(1024, 768);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        doc = app->GetDocument();
    }

    QAccessibleInterface* ViewIface() const { return QAccessible::queryAccessibleInterface(view); }
    // The view's child of that name (a page's readable part).
    QAccessibleInterface* Part(const char* name) const {
        QAccessibleInterface* v = ViewIface();
        // The first child with the name wins. A page without such a part gives null, so callers
        // assert the result before using it.
        for (int i = 0; i < v->childCount(); ++i) {
            QAccessibleInterface* child = v->child(i);
            if (Name(child) == QLatin1String(name)) return child;
        }
        return nullptr;
    }
    // Row 1 is the one the tests look up: 5.0, -82.2, 0.4 and 5. The rows go straight into the
    // document without telling the page.
    void AddRestingResults() {
        const double vm[] = {-90.4, -82.2, -51.0};
        const double ko[] = {2.5, 5.0, 20.0};
        for (int i = 0; i < 3; ++i) {
            doc->resting.results.push_back(std::make_unique<RestingResult>(
                RestingResult{ko[i], vm[i], 0.4, 5, -90.0, 58.0, 150.0}));
        }
    }
    // The cast is unchecked, so this may be called only while an experiment page is the current
    // one; the test switches to it first.
    ExperimentSimulation& Sim() const {
        return *static_cast<ExperimentPage*>(view->CurrentPage())->Simulation();
    }

    AppHarness h;
    Listening reader;  // after the application object, gone before it
    Application* app = nullptr;
    MainWindow* frame = nullptr;
    PageView* view = nullptr;
    Document* doc = nullptr;
};

TEST_F(AccessibilityTest, TheViewIsNamedAfterThePageAndTellsEachNewPage) {
    EXPECT_EQ(Name(ViewIface()), QLatin1String(kMainMenuTitle));
    EXPECT_EQ(ViewIface()->role(), QAccessible::Pane);
    struct Case {
        int command;
        const char* title;
    };
    const Case cases[] = {
        {cmd::kModeResting, "Resting Potentials"},
        {cmd::kModeAction, "Action Potentials"},
        {cmd::kModeGraphResting, "Resting Potential Graph Plotting"},
        {cmd::kModeBilayer, "Hypothetical Bilayer"},
        {cmd::kModeMenu, kMainMenuTitle},
    };
    for (const Case& c : cases) {
        // Taking the difference makes sure that a page change tells the new name exactly once,
        // neither missing nor doubled.
        const int before = reader.Count(view, QAccessible::NameChanged);
        view->OnCommand(c.command);
        EXPECT_EQ(Name(ViewIface()), QLatin1String(c.title));
        EXPECT_EQ(reader.Count(view, QAccessible::NameChanged), before + 1) << c.title;
    }
    // The report is named after the page it is opened from, so the mode has to be set first.
    view->OnCommand(cmd::kModeResting);
    view->OnCommand(cmd::kShowReport);
    EXPECT_EQ(Name(ViewIface()), QStringLiteral("Report on Resting Potential Experiments"));
}

TEST_F(AccessibilityTest, ResultsTableCellsHoldTheDrawnTexts) {
    AddRestingResults();
    view->OnCommand(cmd::kModeResting);
    QAccessibleInterface* table = Part(kResultsTableName);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    QAccessibleTableInterface* grid = table->tableInterface();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 3);
    ASSERT_EQ(grid->columnCount(), 4);
    // Rows and columns count from 0 and leave out the heads, so (1, 1) is the second result's
    // potential.
    QAccessibleInterface* cell = grid->cellAt(1, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(Name(cell), QStringLiteral("-82.2"));
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    QAccessibleTableCellInterface* c = cell->tableCellInterface();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->rowIndex(), 1);
    ASSERT_EQ(c->columnHeaderCells().size(), 1);
    EXPECT_EQ(Name(c->columnHeaderCells().front()), QStringLiteral("Vav(mv)"));
    EXPECT_EQ(grid->columnDescription(0), QStringLiteral("[K]o"));
    // The children are the heads, then the cells row by row; each knows its place.
    EXPECT_EQ(table->childCount(), 4 + 3 * 4);
    // Past the 4 heads and the first row of 4 cells, column 1 is child 4 + 4 + 1 = 9. The next
    // check goes the other way, from cell to index.
    EXPECT_EQ(Name(table->child(4 + 1 * 4 + 1)), QStringLiteral("-82.2"));
    EXPECT_EQ(table->indexOfChild(cell), 4 + 1 * 4 + 1);
    EXPECT_TRUE(table->text(QAccessible::Description).contains(QStringLiteral("[K]i = 150.0")));

    // A new result reaches the table at the next tick, told as a change of the table.
    doc->resting.results.push_back(
        std::make_unique<RestingResult>(RestingResult{50.0, -30.5, 0.5, 4, 0, 0, 0}));
    // The wait runs the event loop, without which no tick would come and the new row would go
    // unnoticed.
    QTest::qWait(400);
    EXPECT_GE(reader.Count(table->object(), QAccessible::TableModelChanged), 1);
    // The interface fetched before the change has to stay valid and follow the growth from 3 rows
    // to 4.
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(Name(grid->cellAt(3, 1)), QStringLiteral("-30.5"));
}

TEST_F(AccessibilityTest, ReportIsTheToolsTextAndCopyTakesIt) {
    AddRestingResults();
    EXPECT_FALSE(frame->Action(cmd::kEditCopy)->isEnabled());  // main menu: nothing to copy
    view->OnCommand(cmd::kModeResting);
    view->OnCommand(cmd::kShowReport);
    QAccessibleInterface* report = Part(kReportTextName);
    ASSERT_NE(report, nullptr);
    QAccessibleTextInterface* text = report->textInterface();
    ASSERT_NE(text, nullptr);
    std::ostringstream expected;
    // The expected text comes from the same writer and document, so the page is held to it byte
    // for byte and the test needs no copy of the layout.
    WriteReportText(*doc, ReportKind::Resting, expected);
    const QString all = text->text(0, text->characterCount());
    EXPECT_EQ(all.toStdString(), expected.str());
    EXPECT_TRUE(all.contains(QStringLiteral("Average Resting Potentials")));
    // A reader walks it line by line.
    int start = 0;
    int end = 0;
    // The line may come with its line break, so it is trimmed before it is compared with the text
    // up to the first newline.
    const QString first = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(first.trimmed().toStdString(), expected.str().substr(0, expected.str().find('\n')));

    // The enabled state is brought up to date here, since the check after it needs the state for
    // the report page, not for the main menu.
    frame->UpdateCommandStates();
    ASSERT_TRUE(frame->Action(cmd::kEditCopy)->isEnabled());
    frame->OnCommand(cmd::kEditCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), all);

    // On the experiment page Copy takes the table, tab-separated.
    view->OnCommand(cmd::kReturnFromReport);
    frame->OnCommand(cmd::kEditCopy);
    EXPECT_TRUE(
        QGuiApplication::clipboard()->text().contains(QStringLiteral("5.0\t-82.2\t0.4\t5")));
}

TEST_F(AccessibilityTest, CellFieldDescriptionFollowsTheStateButNotEveryTick) {
    view->OnCommand(cmd::kModeResting);
    QAccessibleInterface* field = Part(kCellFieldName);
    ASSERT_NE(field, nullptr);
    QObject* fieldObject = field->object();
    EXPECT_EQ(field->text(QAccessible::Description).toStdString(),
              "No experiment in progress; 0 of 5 cells measured");

    doc->experiment.active = true;
    Sim().StartMoving(ElectrodeMotion::Down);
    // The ticks are counted to show that the few announcements come from holding them back and not
    // from a slow timer.
    const int ticksBefore = view->Ticks();
    QTest::qWait(1000);
    const int ticks = view->Ticks() - ticksBefore;
    // In 1000 ms there are three full gaps of 300 ms, so at most four announcements fit, the first
    // included.
    const int told = reader.Count(fieldObject, QAccessible::DescriptionChanged);
    EXPECT_GE(told, 1);
    // At most one announcement per 300 ms, while the electrode moved on every tick.
    EXPECT_LE(told, 4);
    EXPECT_GT(ticks, 2 * told);
    const QString moving = field->text(QAccessible::Description);
    EXPECT_TRUE(moving.startsWith(QStringLiteral("Electrode above cell 1, ")))
        << moving.toStdString();
    EXPECT_TRUE(moving.contains(QStringLiteral("moving down")));
    // The view, which has the keyboard, says the same.
    EXPECT_EQ(ViewIface()->text(QAccessible::Description), moving);

    // Standing still: nothing more is told however many ticks pass.
    Sim().Stop();
    // 400 ms is longer than the 300 ms gap, so a change still held back is told before the count
    // is taken; the second wait then has to add nothing.
    QTest::qWait(400);
    const int stopped = reader.Count(fieldObject, QAccessible::DescriptionChanged);
    EXPECT_TRUE(field->text(QAccessible::Description).contains(QStringLiteral("stopped")));
    QTest::qWait(400);
    EXPECT_EQ(reader.Count(fieldObject, QAccessible::DescriptionChanged), stopped);

    // A pierced cell: described, and the tip potential is its Vm in mV.
    Cell& cell = Sim().Cells()[1];
    // Index 1 is spoken of as cell 2. The cell's state and the electrode's two fields are set
    // together, because the description draws on both: where the tip is and what the cell
    // measures.
    cell.SetState(CellState::Pierced);
    cell.Values().vm = -80.1;
    Sim().Electrode().insideNow = true;
    Sim().Electrode().currentCell = 1;
    QTest::qWait(400);
    EXPECT_TRUE(
        field->text(QAccessible::Description).contains(QStringLiteral("Electrode in cell 2, ")));
    EXPECT_TRUE(
        field->text(QAccessible::Description)
            .contains(QStringLiteral("cell 2 pierced, Vm -80.1 mV; 1 of 5 cells measured")));
    QAccessibleInterface* tip = Part(kTipPotentialName);
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->valueInterface(), nullptr);
    EXPECT_DOUBLE_EQ(tip->valueInterface()->currentValue().toDouble(), -80.1);
    EXPECT_EQ(tip->text(QAccessible::Value), QStringLiteral("-80.1 mV"));
    EXPECT_GE(reader.Count(tip->object(), QAccessible::ValueChanged), 1);
    doc->experiment.active = false;
}

TEST_F(AccessibilityTest, GraphAndBilayerPagesAreDescribed) {
    // The points sit in an array with a separate count, so both have to be set for the graph to
    // have one point.
    doc->restingGraph.points[0] = RestingPoint{5.0, -84.2, 1.0, 0, 0, 0, 0, 0};
    doc->restingGraph.pointCount = 1;
    view->OnCommand(cmd::kModeGraphResting);
    QAccessibleInterface* plot = Part(kDataPlotName);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->text(QAccessible::Description).toStdString(),
              DescribeDataPlot(*doc, FitKind::Resting));
    QAccessibleInterface* trials = Part(kTrialsTableName);
    ASSERT_NE(trials, nullptr);
    EXPECT_EQ(trials->tableInterface()->columnDescription(0), QStringLiteral("PNa / PK"));

    view->OnCommand(cmd::kModeBilayer);
    QAccessibleInterface* bilayer = Part(kBilayerName);
    ASSERT_NE(bilayer, nullptr);
    EXPECT_EQ(bilayer->text(QAccessible::Description).toStdString(),
              "0 K+ channels and 0 Na+ channels open; Em not yet shown");
}

TEST_F(AccessibilityTest, DialogFieldsCarryTheirQuestions) {
    ValueRequest request;
    request.caption = "Start Resting-Potential Measurements";
    request.value = 0.5;
    request.low = 0.5;
    request.high = 150.0;
    ValueDialog start(ValueDialog::Kind::Start, request, nullptr, {}, nullptr);
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(start.Edit());
    EXPECT_EQ(Name(edit),
              QStringLiteral("Enter the value of [K]o in mM (Values between 0.5 and 150.0) :"));
    EXPECT_TRUE(edit->text(QAccessible::Description)
                    .startsWith(QStringLiteral("The following exercise simulates")));
    auto* prompt = start.findChild<MarkedTextItem*>(QStringLiteral("prompt"));
    ASSERT_NE(prompt, nullptr);
    QAccessibleInterface* promptIface = QAccessible::queryAccessibleInterface(prompt);
    EXPECT_EQ(promptIface->role(), QAccessible::StaticText);
    EXPECT_EQ(Name(promptIface), Name(edit));
    // The relation ties the drawn question to the field, so a reader can go from one to the other;
    // sharing the name alone would not show that.
    const auto labelled = promptIface->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled.front().first->object(), start.Edit());

    CurveFitTrialDialog trial(TrialRequest{FitKind::Action, 0.05, true}, nullptr, nullptr);
    QAccessibleInterface* trialEdit = QAccessible::queryAccessibleInterface(trial.Edit());
    EXPECT_EQ(Name(trialEdit), QString::fromLatin1(kTrialPrompt));
    EXPECT_EQ(trialEdit->text(QAccessible::Description),
              ReadableText(TrialExplanation(FitKind::Action)).trimmed());

    Preferences prefs{};
    ScriptedMessages messages;
    PreferencesDialog preferences(prefs, messages, nullptr);
    // These are object names. Each field must have a QLabel among its labels, and not just a name
    // set by hand.
    for (const char* field : {"computerId", "defaultSpeed"}) {
        auto* lineEdit = preferences.findChild<QLineEdit*>(QString::fromLatin1(field));
        ASSERT_NE(lineEdit, nullptr);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(lineEdit);
        EXPECT_FALSE(Name(iface).isEmpty()) << field;
        // Its buddy label.
        const auto labels = iface->relations(QAccessible::Label);
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const auto& r) {
            return qobject_cast<QLabel*>(r.first->object()) != nullptr;
        })) << field;
    }

    GraphScalingDialog scaling(AxisLimits{0, 100, -100, 50}, nullptr);
    const QList<QLineEdit*> fields = scaling.findChildren<QLineEdit*>();
    ASSERT_EQ(fields.size(), 4);
    EXPECT_EQ(Name(QAccessible::queryAccessibleInterface(fields.front())),
              QStringLiteral("X-Axis Min, mS :"));

    PaneNoticeDialog notice(Notice::ElectrodeBroken, nullptr);
    EXPECT_TRUE(
        notice.accessibleDescription().contains(QStringLiteral("The Electrode has Broken!")));
}

TEST_F(AccessibilityTest, AltLettersOpenModeAndSoundAndSoundIsOneOfThree) {
    // The shortcut is handled by the active window only, so the keys are sent after activation is
    // confirmed.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    const QList<QAction*> menus = frame->menuBar()->actions();
    for (const auto& [key, title] :
         {std::pair{Qt::Key_M, "&Mode"}, std::pair{Qt::Key_S, "&Sound"}}) {
        QTest::keyClick(frame, key, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << title;
        const auto it = std::find_if(menus.begin(), menus.end(),
                                     [&](QAction* a) { return a->text() == QLatin1String(title); });
        ASSERT_NE(it, menus.end());
        EXPECT_EQ(popup, (*it)->menu()) << title;
        // An open menu takes the keyboard, so it is closed before the next Alt key.
        popup->close();
    }
    QActionGroup* group = frame->Action(cmd::kSoundNone)->actionGroup();
    ASSERT_NE(group, nullptr);
    // Exclusive grouping lets the toolkit uncheck the other two when one is chosen.
    EXPECT_TRUE(group->isExclusive());
    for (const int id : {cmd::kSoundBeep, cmd::kSoundFull})
        EXPECT_EQ(frame->Action(id)->actionGroup(), group);
}

// Records the palette identity each button face is drawn with.
class FaceProbe : public QProxyStyle {
public:
    // Built on a named style so that the faces are drawn the same way on every platform; the proxy
    // owns the style it is given.
    FaceProbe() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelButtonCommand) faces.push_back(option->palette.cacheKey());
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    mutable std::vector<qint64> faces;
};

TEST(FocusRingStyle, ButtonsOfEqualPalettesDrawTheirFacesWithOnePalette) {
    // Each button holds its own copy of the palette: the style's picture cache, keyed by the
    // palette's identity, would draw every face anew.
    auto* probe = new FaceProbe;
    // Declared before the buttons so that it is destroyed after them: setStyle does not take
    // ownership.
    std::unique_ptr<QStyle> style(MakeFocusRingStyle(probe));
    QPushButton first(QStringLiteral("One"));
    QPushButton second(QStringLiteral("Two"));
    for (QPushButton* b : {&first, &second}) {
        b->setStyle(style.get());
        // A palette constructed on each turn has equal colours but its own identity.
        b->setPalette(QPalette(QColor(200, 200, 200)));
        b->resize(120, 30);
        // grab draws the button at once, without a shown window, and so runs the probe.
        b->grab();
    }
    // Guards the test itself: were the keys equal from the start, equal faces would prove nothing.
    ASSERT_NE(first.palette().cacheKey(), second.palette().cacheKey());
    // One face for each grab, or the two entries compared below might come from the same button.
    ASSERT_EQ(probe->faces.size(), 2U);
    EXPECT_EQ(probe->faces[0], probe->faces[1]);
}

TEST_F(AccessibilityTest, FocusedButtonsWearARingAndPageKeysScrollReports) {
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QPushButton* button = nullptr;
    for (QPushButton* b : view->findChildren<QPushButton*>()) {
        if (b->isVisible()) button = b;
    }
    ASSERT_NE(button, nullptr);
    // The focus goes to the view first, so that the plain picture is taken without a ring.
    view->setFocus();
    const QImage plain = button->grab().toImage();
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());
    const QImage ringed = button->grab().toImage();
    SaveScreenshot(*button, "focus_ring_page_button.png");
    const QColor ink = button->palette().color(QPalette::ButtonText);
    const int y = plain.height() / 2;
    // The left edge of the ring, a few pixels inside the button, in the text colour.
    int inked = 0;
    // The scan at half height crosses the ring's left side, so at least as many pixels as the ring
    // is wide must have exactly the ink colour.
    for (int x = 1; x <= 5; ++x) inked += QColor(ringed.pixel(x, y)) == ink ? 1 : 0;
    EXPECT_GE(inked, kFocusRingWidth);
    EXPECT_NE(plain, ringed);
    // Without the focus a ringed button looks exactly as a plain one.
    QPushButton bare(button->text(), view);
    bare.setFont(button->font());
    bare.setGeometry(button->geometry());
    bare.show();
    EXPECT_EQ(bare.grab().toImage(), plain);

    // Page Down and Ctrl+Home on a long report.
    for (int i = 0; i < 40; ++i) {
        doc->resting.results.push_back(
            std::make_unique<RestingResult>(RestingResult{1.0 + i, -80.0, 0.4, 5, 0, 0, 0}));
    }
    view->OnCommand(cmd::kModeResting);
    view->OnCommand(cmd::kShowReport);
    view->setFocus();
    view->repaint();  // the page knows its lines once drawn
    auto* report = static_cast<ReportPage*>(view->CurrentPage());
    QTest::keyClick(view, Qt::Key_PageDown);
    // A page is 10 lines, and with 40 results the report is long enough for the full step.
    EXPECT_EQ(report->ScrollPosition(), 10);
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(report->ScrollPosition(), 0);
}

}  // namespace
}  // namespace zorvel::testing
