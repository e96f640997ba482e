// The view through the real window: page switching, the Mode menu, keys, timer, printing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "core/document.h"
#include "drawing/bilayer_page.h"
#include "drawing/command_ids.h"
#include "drawing/display_page.h"
#include "drawing/surface.h"
#include "gui/app_test_support.h"
#include "gui/bilayer_dialog.h"
#include "gui/intro_wizard.h"
#include "gui/main_window.h"
#include "gui/page_view.h"

namespace zorvel::testing {
namespace {

// A page that counts what the view forwards to it.
class CountingPage : public DisplayPage {
public:
    // The button gives the keyboard tests something on the page that can take the focus. Its
    // command 4242 has no handler here, so pressing it leaves no letter in calls.
    explicit CountingPage(ViewHost* host) : DisplayPage(host) { AddButton("Probe", 4242); }
    // Only timer 1 is counted; a tick with another id adds nothing.
    void OnTimer(int id) override { ticks += id == 1 ? 1 : 0; }
    void OnUp() override { calls += "U"; }
    void OnDown() override { calls += "D"; }
    void OnLeft() override { calls += "L"; }
    void OnRight() override { calls += "R"; }
    void OnStop() override { calls += "S"; }
    void OnGraphScaling() override { calls += "G"; }
    void OnStartExperiment() override { calls += "X"; }
    int ticks = 0;
    // One letter for each forwarded call, so a comparison checks the order as well as the number:
    // "UD" is Up followed by Down.
    std::string calls;
};

// Each test begins after Start() has returned, with the start-up finished and the main menu shown.
// The application belongs to the harness; app, frame and view are borrowed pointers that stay
// usable until the harness ends it.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = &h.Start();
        frame = app->Frame();
        view = frame->View();
    }
    // Reads the flags of the page's own button objects in their order, so it works for a page that
    // is not the current one as well.
    std::vector<bool> Visible(int mode) const {
        std::vector<bool> v;
        for (const auto& b : view->Page(mode)->Buttons()) v.push_back(b->IsVisible());
        return v;
    }
    AppHarness h;
    Application* app = nullptr;
    MainWindow* frame = nullptr;
    PageView* view = nullptr;
};

TEST_F(ViewTest, ModeChangesHideTheOldPagesButtonsAndShowTheNewOnes) {
    ASSERT_EQ(Visible(kModeMainMenu), std::vector<bool>(7, true));
    frame->OnCommand(cmd::kModeResting);
    EXPECT_EQ(view->Mode(), kModeRestingExpt);
    EXPECT_EQ(Visible(kModeMainMenu), std::vector<bool>(7, false));
    for (const bool shown : Visible(kModeRestingExpt)) EXPECT_TRUE(shown);
    view->repaint();
    SaveScreenshot(*frame, "main_window_resting.png");

    // Main-menu buttons, Show Report and Return from Report.
    struct Step {
        int command;
        int mode;
    };
    // The rows build on each other, because the result of a command depends on the mode the row
    // before left. Show Report leads from 3 to 9 and from 0 to 6, but changes nothing in modes 4
    // and 5; Return from Report goes from 9 back to 3 and leaves 4 alone.
    const Step steps[] = {
        {cmd::kMainGraphAction, 3}, {cmd::kShowReport, 9}, {cmd::kReturnFromReport, 3},
        {cmd::kMainBilayer, 4},     {cmd::kShowReport, 4}, {cmd::kReturnFromReport, 4},
        {cmd::kModeMenu, 5},        {cmd::kShowReport, 5}, {cmd::kMainResting, 0},
        {cmd::kShowReport, 6},      {cmd::kMenu, 5},       {cmd::kModeGraphResting, 2}};
    for (const Step s : steps) {
        view->OnCommand(s.command);
        EXPECT_EQ(view->Mode(), s.mode) << s.command;
        // Every page is checked after each step, not just the two involved, so buttons left behind
        // by an earlier page are found at the step that left them.
        for (int m = 0; m < kPageCount; ++m) {
            for (const auto& b : view->Page(m)->Buttons()) {
                EXPECT_EQ(b->IsVisible(), m == s.mode) << "mode " << m << " after " << s.command;
            }
        }
    }
}

TEST_F(ViewTest, BilayerPageOpensFromTheMainMenuWithItsTwoButtons) {
    view->OnCommand(cmd::kMainBilayer);
    ASSERT_EQ(view->Mode(), kModeBilayerPage);
    std::vector<std::string> labels;
    for (const auto& b : view->Page(kModeBilayerPage)->Buttons()) {
        EXPECT_TRUE(b->IsVisible());
        labels.push_back(b->Caption());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Menu", "Choose Numbers of Open Channels"}));
    view->repaint();
    SaveScreenshot(*frame, "main_window_bilayer.png");
}

// Finds the real Qt button by its caption and passes over hidden ones, so a page that is not shown
// cannot supply a match. The result is null if there is none, and callers must check it before
// they click.
QPushButton* ButtonCaptioned(QWidget& view, const char* caption) {
    for (QPushButton* b : view.findChildren<QPushButton*>()) {
        if (b->isVisible() && b->text() == QLatin1String(caption)) return b;
    }
    return nullptr;
}

// Answers the channel dialog once it is up: picks k and na and presses OK, or Escape.
void AnswerChannelDialog(std::optional<ChannelChoice> answer) {
    QTimer::singleShot(0, [answer] {
        auto* dlg = qobject_cast<BilayerDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        if (!answer) {
            QTest::keyClick(dlg, Qt::Key_Escape);
            return;
        }
        dlg->KButton(answer->openK)->click();
        dlg->NaButton(answer->openNa)->click();
        // Takes the first push button Qt finds as OK, so OK must stay ahead of any other push
        // button in the dialog.
        dlg->findChild<QPushButton*>()->click();
    });
}

TEST_F(ViewTest, BilayerChannelsChosenThroughThePageButtonAreWorkToSave) {
    // This reference is read again after File-New at the end of the test, so that command has to
    // reset the same Document object and not replace it.
    Document& doc = *app->GetDocument();
    view->OnCommand(cmd::kMainBilayer);
    view->repaint();
    QPushButton* choose = ButtonCaptioned(*view, "Choose Numbers of Open Channels");
    ASSERT_NE(choose, nullptr);
    EXPECT_FALSE(app->Files().IsModified());

    AnswerChannelDialog(ChannelChoice{2, 1});
    choose->click();
    // The cast to a reference throws if the page has another type. The page is then read through
    // to the end of the test, so it must stay the same object across the commands.
    const auto& page = dynamic_cast<const BilayerPage&>(*view->Page(kModeBilayerPage));
    EXPECT_EQ(page.OpenKCount(), 2);
    EXPECT_EQ(page.OpenNaCount(), 1);
    EXPECT_EQ(BilayerPotentialText(doc.bilayer.vmShown, doc.bilayer.vm), "  E\200m = -16.31 mV ");
    // Choosing channels also turns the reference lines on; the Menu button below has to turn them
    // off again.
    EXPECT_EQ(doc.experiment.showEqLines, 1);
    EXPECT_TRUE(app->Files().IsModified());
    view->repaint();
    SaveScreenshot(*frame, "main_window_bilayer_2k_1na.png");

    // Escape leaves everything, the noisy trace included.
    const CroTrace trace = doc.bilayer.trace;
    AnswerChannelDialog(std::nullopt);
    choose->click();
    EXPECT_EQ(page.OpenKCount(), 2);
    EXPECT_EQ(doc.bilayer.trace.samples, trace.samples);

    // The page's Menu button hides the reference lines on the way out.
    QPushButton* menu = ButtonCaptioned(*view, "Menu");
    ASSERT_NE(menu, nullptr);
    menu->click();
    EXPECT_EQ(view->Mode(), kModeMainMenu);
    EXPECT_EQ(doc.experiment.showEqLines, 0);

    // File-New (confirming, then not saving) keeps the bilayer and its page as they were.
    h.messages.answers = {MessageAnswer::Yes, MessageAnswer::No};
    frame->OnCommand(cmd::kFileNew);
    // The harness has kept each message since it started, so a count of two also shows that
    // choosing channels and leaving the page asked nothing.
    EXPECT_EQ(h.messages.asked.size(), 2u);
    EXPECT_FALSE(app->Files().IsModified());
    EXPECT_EQ(doc.bilayer.vmShown, 1);
    EXPECT_EQ(doc.bilayer.trace.samples, trace.samples);
    EXPECT_EQ(page.OpenKCount(), 2);
    EXPECT_EQ(page.KLegendGlyph().open, 1);
}

TEST_F(ViewTest, MenuCommandClearsTheEquilibriumLines) {
    // Both command ids lead to the main menu and both have to clear the flag. Each pass goes to
    // another page first, so the mode check cannot succeed just because the menu was already
    // shown.
    for (const int id : {cmd::kModeMenu, cmd::kMenu}) {
        view->OnCommand(cmd::kMainAction);
        app->GetDocument()->experiment.showEqLines = true;
        view->OnCommand(id);
        EXPECT_EQ(app->GetDocument()->experiment.showEqLines, 0);
        EXPECT_EQ(view->Mode(), kModeMainMenu);
    }
}

TEST_F(ViewTest, ModeMenuChecksTheCurrentPageAndGreysWhileAnExperimentRuns) {
    const int ids[] = {cmd::kModeMenu,   cmd::kModeBilayer,      cmd::kModeResting,
                       cmd::kModeAction, cmd::kModeGraphResting, cmd::kModeGraphAction};
    // Paired with ids by position: ids[0], the Menu item, belongs to mode 5 and ids[2], Resting
    // Potential, to mode 0.
    const int modes[] = {5, 4, 0, 1, 2, 3};
    for (int i = 0; i < 6; ++i) {
        frame->OnCommand(ids[i]);
        frame->UpdateCommandStates();
        for (int j = 0; j < 6; ++j) {
            // True for one item only, so the mark of the previous page has to go when the new one
            // appears.
            EXPECT_EQ(frame->Action(ids[j])->isChecked(), i == j);
            EXPECT_TRUE(frame->Action(ids[j])->isEnabled());
        }
        EXPECT_EQ(view->Mode(), modes[i]);
    }
    view->OnCommand(cmd::kShowReport);  // 3 -> 9: no Mode item checked
    frame->UpdateCommandStates();
    for (const int id : ids) EXPECT_FALSE(frame->Action(id)->isChecked());

    // No experiment is started; setting this flag is enough to grey the commands once their states
    // are updated.
    app->GetDocument()->experiment.active = true;
    frame->UpdateCommandStates();
    for (const int id : ids) EXPECT_FALSE(frame->Action(id)->isEnabled());
    for (const int id : {cmd::kFileOpen, cmd::kFileSave, cmd::kFileSaveAs})
        EXPECT_FALSE(frame->Action(id)->isEnabled());
    // Greyed commands do nothing even through their shortcut.
    frame->OnCommand(cmd::kModeMenu);
    // Had the command run, the mode would now be 5.
    EXPECT_EQ(view->Mode(), 9);
    frame->OnCommand(cmd::kFileOpen);
    // The scripted chooser returns no path when its queue is empty, so a dialog that was opened
    // would change nothing visible; the counter shows that it was not asked at all.
    EXPECT_EQ(h.files.opens, 0);
    app->GetDocument()->experiment.active = false;
    frame->UpdateCommandStates();
    for (const int id : {cmd::kFileOpen, cmd::kFileSave, cmd::kFileSaveAs})
        EXPECT_TRUE(frame->Action(id)->isEnabled());
}

// Every menu, item by item: its text, the shortcut shown beside it ("-" is a separator).
TEST_F(ViewTest, MenusHoldTheirItemsInOrderWithTheirShortcuts) {
    // Turns a menu into a list of strings, with a tab between the text and the shortcut, as in
    // "&New\tCtrl+N". shortcut() returns only the first key sequence of an action, which is why
    // the second accelerators are checked separately below.
    auto items = [](QMenu* menu) {
        QStringList texts;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) {
                texts << "-";
                continue;
            }
            QString t = a->text();
            if (!a->shortcut().isEmpty()) t += "\t" + a->shortcut().toString();
            texts << t;
        }
        return texts;
    };
    const std::vector<std::pair<QString, QStringList>> expected = {
        {"&File",
         {"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...", "-",
          "&Print...\tCtrl+P", "Print Pre&view", "P&rint Setup...", "-", "Recent File", "-",
          "E&xit"}},
        {"&Edit",
         {"&Undo\tCtrl+Z", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "-",
          "Pr&eferences..."}},
        {"&View", {"&Toolbar", "&Status Bar", "-", "&Graph Scaling...\tF2", "&Redraw"}},
        {"&Mode",
         {"Menu", "Hypothetical Bilayer", "Resting Potential", "Action Potential",
          "Graph Resting Potentials", "Graph Action Potentials"}},
        {"&Sound", {"None", "Beep", "Full"}},
        {"&Help", {"&About Zorvel..."}},
    };
    const QList<QAction*> menus = frame->menuBar()->actions();
    // Has to stop the test on a mismatch, because the loop below uses the position in one list to
    // index the other.
    ASSERT_EQ(menus.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QAction* menu = menus.at(static_cast<qsizetype>(i));
        EXPECT_EQ(menu->text(), expected[i].first);
        ASSERT_NE(menu->menu(), nullptr);
        // The items are joined into one string, so a failure prints the whole menu and a moved
        // item is easy to see.
        EXPECT_EQ(items(menu->menu()).join(" | ").toStdString(),
                  expected[i].second.join(" | ").toStdString());
    }
    // The second accelerators of the edit commands.
    const std::pair<int, const char*> alternates[] = {{cmd::kEditUndo, "Alt+Backspace"},
                                                      {cmd::kEditCut, "Shift+Del"},
                                                      {cmd::kEditCopy, "Ctrl+Ins"},
                                                      {cmd::kEditPaste, "Shift+Ins"}};
    for (const auto& [id, keys] : alternates) {
        // The list also holds the shortcut shown in the menu, so this looks for the second one
        // among them and does not compare the list.
        EXPECT_TRUE(frame->Action(id)->shortcuts().contains(QKeySequence(QString(keys)))) << keys;
    }
}

TEST_F(ViewTest, EditCommandsAreGreyedOnTheMainMenuAndSoundItemsFollowTheSoundMode) {
    for (const int id : {cmd::kEditUndo, cmd::kEditCut, cmd::kEditCopy, cmd::kEditPaste})
        EXPECT_FALSE(frame->Action(id)->isEnabled());
    frame->OnCommand(cmd::kSoundBeep);
    EXPECT_TRUE(frame->Action(cmd::kSoundBeep)->isChecked());
    EXPECT_FALSE(frame->Action(cmd::kSoundNone)->isChecked());
    EXPECT_FALSE(frame->Action(cmd::kSoundFull)->isChecked());
    // The choice goes into two copies of the preferences, the document's and the program's; Beep
    // is stored as 1 and Full as 2.
    EXPECT_EQ(app->GetDocument()->prefs.soundMode, 1);
    EXPECT_EQ(app->ProgramPrefs().soundMode, 1);
    frame->OnCommand(cmd::kSoundFull);
    EXPECT_EQ(app->ProgramPrefs().soundMode, 2);
    EXPECT_TRUE(frame->Action(cmd::kSoundFull)->isChecked());
}

TEST_F(ViewTest, ElectrodeKeysReachThePageOnlyWhileAnExperimentRuns) {
    view->ReplacePage(kModeRestingExpt, std::make_unique<CountingPage>(view));
    view->OnCommand(cmd::kModeResting);
    // The cast is unchecked and is right only because the page was replaced above and the view has
    // switched to its mode. The pointer is borrowed: the view took the page over.
    auto* page = static_cast<CountingPage*>(view->CurrentPage());
    view->setFocus();
    for (const int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_End})
        QTest::keyClick(view, static_cast<Qt::Key>(key));
    // The keys were sent to the view while no experiment was active, so none of them may reach the
    // page.
    EXPECT_EQ(page->calls, "");
    app->GetDocument()->experiment.active = true;
    for (const int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_End})
        QTest::keyClick(view, static_cast<Qt::Key>(key));
    EXPECT_EQ(page->calls, "UDLRS");
    // Also while one of the page's buttons has the focus.
    auto* button = view->findChildren<QPushButton*>().back();
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Up);
    EXPECT_EQ(page->calls, "UDLRSU");
    // Buttons and F2 go to the page as well.
    view->OnCommand(cmd::kStartExpt);
    frame->OnCommand(cmd::kGraphScaling);
    // Starting adds X and graph scaling adds G, after the letters of the six keys that got
    // through.
    EXPECT_EQ(page->calls, "UDLRSUXG");
    app->GetDocument()->experiment.active = false;
}

TEST_F(ViewTest, EnterPressesThePageButtonThatHasTheFocus) {
    view->ReplacePage(kModeRestingExpt, std::make_unique<CountingPage>(view));
    view->OnCommand(cmd::kModeResting);
    auto* page = static_cast<CountingPage*>(view->CurrentPage());
    auto* probe = view->findChildren<QPushButton*>().back();
    ASSERT_EQ(probe->text(), "Probe");
    int clicks = 0;
    // Counted through the Qt signal, because the page's own record does not show presses of this
    // button.
    QObject::connect(probe, &QPushButton::clicked, probe, [&clicks] { ++clicks; });
    probe->setFocus();
    QTest::keyClick(probe, Qt::Key_Return);
    // The Enter key of the number pad arrives with the keypad modifier set, which must not be
    // treated like Ctrl or the press would be ignored.
    QTest::keyClick(probe, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks, 2);
    // A greyed button stays silent, and Enter with a modifier is left alone.
    QTest::keyClick(probe, Qt::Key_Return, Qt::ControlModifier);
    probe->setEnabled(false);
    QTest::keyClick(probe, Qt::Key_Return);
    EXPECT_EQ(clicks, 2);
    probe->setEnabled(true);
    // A real page button runs its command: Enter on the main menu's first one opens the
    // introduction.
    view->OnCommand(cmd::kModeMenu);
    QPushButton* intro = nullptr;
    // isVisibleTo() looks only at the widgets up to the view, so the button is found even if the
    // frame itself is not on the screen.
    for (QPushButton* b : view->findChildren<QPushButton*>())
        if (b->isVisibleTo(view) && b->text() == "Introduction") intro = b;
    ASSERT_NE(intro, nullptr);
    intro->setFocus();
    QTest::keyClick(intro, Qt::Key_Return);
    EXPECT_EQ(h.introShown, 1);
    // The replaced page stays in the view after the switch to the main menu, so its record can
    // still be read; the Enter keys reached no page handler.
    EXPECT_EQ(page->calls, "");
}

// An experiment starts from a page button and ends inside a timer tick (the last cell of the
// last solution): the toolbar and the shortcuts follow at once, without a menu being opened.
TEST_F(ViewTest, FileCommandsGreyWhileAnExperimentStartedByAPageRunsAndReturnAfterIt) {
    class ExperimentPage : public DisplayPage {
    public:
        using DisplayPage::DisplayPage;
        void OnStartExperiment() override { m_document->experiment.active = true; }
        void OnTimer(int) override {
            // The view's timer runs all the time, so without this switch the first tick would end
            // the experiment before the greyed state could be checked.
            if (finishOnTick) m_document->experiment.active = false;
        }
        bool finishOnTick = false;
    };
    view->ReplacePage(kModeRestingExpt, std::make_unique<ExperimentPage>(view));
    view->OnCommand(cmd::kMainResting);
    auto* page = static_cast<ExperimentPage*>(view->CurrentPage());
    // Looks at the button on the toolbar and not at the action, so it also shows that the state
    // has reached the widget the user sees.
    auto toolbarEnabled = [&](int id) {
        return frame->MainToolBar()->widgetForAction(frame->Action(id))->isEnabled();
    };
    ASSERT_TRUE(toolbarEnabled(cmd::kFileOpen));
    view->OnCommand(cmd::kStartExpt);  // the page's "Start Expt..." button
    // UpdateCommandStates() is deliberately not called in this test: the command itself, and later
    // the tick, must bring the states up to date.
    for (const int id : {cmd::kFileOpen, cmd::kFileSave, cmd::kFileSaveAs}) {
        EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
    }
    EXPECT_FALSE(toolbarEnabled(cmd::kFileOpen));
    EXPECT_FALSE(toolbarEnabled(cmd::kFileSave));
    // File-New is not among the commands that an experiment greys.
    EXPECT_TRUE(toolbarEnabled(cmd::kFileNew));
    page->finishOnTick = true;
    // One tick is enough to end the experiment; waiting three periods leaves room for a late one.
    QTest::qWait(3 * PageView::kTimerPeriodMs);
    EXPECT_TRUE(toolbarEnabled(cmd::kFileOpen));
    EXPECT_TRUE(toolbarEnabled(cmd::kFileSave));
}

TEST_F(ViewTest, TimerTicksTheCurrentPageOnlyAndKeepsTickingUnderAModalDialog) {
    view->ReplacePage(kModeRestingExpt, std::make_unique<CountingPage>(view));
    view->ReplacePage(kModeActionExpt, std::make_unique<CountingPage>(view));
    view->OnCommand(cmd::kModeResting);
    auto* shown = static_cast<CountingPage*>(view->Page(kModeRestingExpt));
    auto* hidden = static_cast<CountingPage*>(view->Page(kModeActionExpt));
    QDialog dialog(frame);
    // Must be set before exec(), which returns only when the dialog closes. The dialog runs its
    // own event loop meanwhile, and the view's timer has to go on firing in it.
    QTimer::singleShot(400, &dialog, &QDialog::reject);
    dialog.exec();
    // Half of the expected number is enough, so a slow machine does not fail the test.
    EXPECT_GE(shown->ticks, 4);  // about 8 at 50 ms
    EXPECT_EQ(hidden->ticks, 0);
}

TEST_F(ViewTest, PrintingThePageGoesToAPdfWithoutMovingItsButtons) {
    // The page is printed at the size of the paper, so the positions are copied first to show that
    // the buttons on the screen were not laid out for it.
    std::vector<Rect> before;
    for (const auto& b : view->Page(kModeMainMenu)->Buttons()) before.push_back(b->Geometry());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = h.Path("menu.pdf");
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(QPageLayout::Portrait);
    view->PrintPage(printer);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(4) == "%PDF");
    // The printable area in printer pixels, after the margins are taken off; the view has to
    // report this size and not that of its window.
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    EXPECT_EQ(view->PrintWidth(), area.width());
    EXPECT_EQ(view->PrintHeight(), area.height());
    std::vector<Rect> after;
    for (const auto& b : view->Page(kModeMainMenu)->Buttons()) after.push_back(b->Geometry());
    EXPECT_EQ(before, after);
}

TEST_F(ViewTest, FilePrintNamesTheJobAfterTheDocument) {
    const QString pdf = h.Path("named.pdf");
    // Stands in for the print dialog: it sends the output to a file and returns true, as if the
    // user had pressed OK.
    app->Services().printDialog = [&pdf](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    frame->OnCommand(cmd::kFilePrint);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The PDF's information dictionary holds the title as UTF-16 with a byte-order mark.
    const QByteArray title = QByteArray("\xfe\xff") + QByteArray("\0U\0n\0t\0i\0t\0l\0e\0d", 16);
    EXPECT_TRUE(f.readAll().contains(title));
}

TEST_F(ViewTest, IntroductionAndExitButtonsOfTheMainMenu) {
    view->OnCommand(cmd::kIntroduction);
    EXPECT_EQ(h.introShown, 1);
    frame->show();
    view->OnCommand(cmd::kMainExit);
    EXPECT_TRUE(frame->isVisible());  // the close request is posted, not run at once
    // Runs the event loop so that the posted request is delivered and the frame closes.
    QTest::qWait(20);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(ViewTest, IntroductionButtonOpensTheRealWizardOverTheFrame) {
    // Replaces the harness's counter with the real wizard, so from here on the button opens a
    // modal window that something has to close.
    app->Services().introduction = RunIntroduction;
    frame->show();
    QPushButton* introduction = nullptr;
    for (QPushButton* b : view->findChildren<QPushButton*>())
        if (b->text() == "Introduction" && b->isVisible()) introduction = b;
    ASSERT_NE(introduction, nullptr);
    QString shown;
    QString title;
    QWidget* owner = nullptr;
    // Queued before the click, which returns only after the wizard has closed. The locals are
    // filled by reference while the sheet is open and compared afterwards, when the sheet may be
    // gone.
    QTimer::singleShot(0, [&] {
        auto* sheet = qobject_cast<IntroSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        shown = sheet->metaObject()->className();
        title = sheet->windowTitle();
        owner = sheet->parentWidget();
        // Without this key the wizard would stay open and the click below would not return.
        QTest::keyClick(sheet, Qt::Key_Escape);
    });
    QTest::mouseClick(introduction, Qt::LeftButton);
    EXPECT_EQ(shown, "zorvel::IntroSheet");
    EXPECT_EQ(title, "Introduction - page 1 of 5");
    EXPECT_EQ(owner, frame);
    // Back on the main menu, unchanged.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(view->Mode(), kModeMainMenu);
}

// A page of one colour that draws a red square between repaints when asked (Up), and that can
// ask for one such drawing from inside its own paint.
class SquarePage : public DisplayPage {
public:
    using DisplayPage::DisplayPage;
    void Draw(Surface& surface) override {
        surface.FillRect(m_view->ClientRect(), SolidBrush(Rgb(0, 0, 255)));
        if (askWhilePainting) DrawSquare();
    }
    void OnUp() override { DrawSquare(); }
    void DrawSquare() {
        // The area passed first is the part the drawing promises to stay within. The counter goes
        // up when the drawing runs, not when it is asked for, so the test can tell one run from
        // two or none.
        m_view->DrawOutsidePaint(kSquare, [this](Surface& s) {
            ++squares;
            s.FillRect(kSquare, SolidBrush(Rgb(255, 0, 0)));
        });
    }
    // The numbers are the left, top, right and bottom edges: the point (15, 25) lies inside and
    // turns red, while (35, 25) is past the right edge at 30 and stays blue.
    static constexpr Rect kSquare{10, 20, 30, 40};
    bool askWhilePainting = false;
    int squares = 0;
};

TEST_F(ViewTest, DrawingsBetweenRepaintsReachTheWindowOnceAndStayUntilTheNextRepaint) {
    view->ReplacePage(kModeRestingExpt, std::make_unique<SquarePage>(view));
    view->SwitchToMode(kModeRestingExpt);
    auto* page = static_cast<SquarePage*>(view->CurrentPage());
    // Gives the view a finished blue picture first, so that the square is drawn on top of
    // something known.
    view->repaint();
    page->OnUp();
    EXPECT_EQ(page->squares, 1);
    QImage shown = ShownOnScreen(*view);
    EXPECT_EQ(shown.pixelColor(15, 25), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(35, 25), QColor(0, 0, 255));
    // Other parts of the view repainted: the square stays.
    view->repaint(QRect(100, 100, 50, 50));
    EXPECT_EQ(ShownOnScreen(*view).pixelColor(15, 25), QColor(255, 0, 0));
    // The whole view repainted: the page alone.
    view->Invalidate();
    view->repaint();
    EXPECT_EQ(ShownOnScreen(*view).pixelColor(15, 25), QColor(0, 0, 255));
    // The count is unchanged, so the full repaint dropped the square and did not run its drawing
    // again.
    EXPECT_EQ(page->squares, 1);

    // Asked for inside the page's own paint, the drawing runs once and the paint goes on.
    page->askWhilePainting = true;
    view->Invalidate();
    view->repaint();
    // Two in total: the one drawn by Up and the one asked for by the paint. A nested paint that
    // started Draw() again would ask for more.
    EXPECT_EQ(page->squares, 2);
    EXPECT_EQ(ShownOnScreen(*view).pixelColor(35, 25), QColor(0, 0, 255));
    page->askWhilePainting = false;

    // Hidden, the view paints nothing, yet the drawing runs once for what it keeps.
    frame->hide();
    page->OnUp();
    EXPECT_EQ(page->squares, 3);
    // The square fills exactly the area it announced, so no drawing in this test may be counted as
    // going beyond it.
    EXPECT_EQ(view->DrawingsBeyondTheirArea(), 0);
}

}  // namespace
}  // namespace zorvel::testing
