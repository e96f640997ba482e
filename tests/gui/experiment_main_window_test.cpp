// The real main window, headless: a student runs the resting experiment with the keys and the
// action experiment with the page's buttons, answers every dialog as it comes up, saves and
// reopens the results and hears the tone. Each test starts a fresh window, brings it to the
// state it needs, does one thing and checks what follows. Screenshots of the pages and the
// dialogs go to ZORVEL_SCREENSHOT_DIR.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <functional>

#include "core/document.h"
#include "core/message_service.h"
#include "core/recording_wave_output.h"
#include "core/tone_player.h"
#include "drawing/cell_pane.h"
#include "drawing/command_ids.h"
#include "drawing/experiment_page.h"
#include "gui/app_texts.h"
#include "gui/application.h"
#include "gui/experiment_dialogs.h"
#include "gui/gui_test_app.h"
#include "gui/main_window.h"
#include "gui/main_window_driver.h"
#include "gui/page_view.h"

namespace zorvel {
namespace {

using testing::SaveShot;

void TypeAndOk(QDialog& d, const QString& text) {
    auto* edit = d.findChild<QLineEdit*>(QStringLiteral("value"));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == "OK") QTest::mouseClick(b, Qt::LeftButton);
}
void ClickOk(QDialog& d) {
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == "OK") QTest::mouseClick(b, Qt::LeftButton);
}
void ClickCancel(QDialog& d) {
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == "Cancel") QTest::mouseClick(b, Qt::LeftButton);
}

class MainWindowTest : public testing::MainWindowFixture {
protected:
    void SetUp() override {
        messages.yesToUnscriptedYesNo = true;
        // The frame makes its sound device at the first tone.
        ASSERT_NO_FATAL_FAILURE(StartWindow("run.zv", true, [this] {
            auto d = std::make_unique<RecordingWaveOutput>();
            device = d.get();
            return d;
        }));
        frame->SetSpeed(9);
        QTest::qWait(50);
    }

    void Click(const char* caption) {
        QPushButton* b = ButtonOf(caption);
        ASSERT_NE(b, nullptr) << caption;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    ExperimentPage& Page() { return *dynamic_cast<ExperimentPage*>(view->CurrentPage()); }
    ExperimentSimulation& Sim() { return *Page().Simulation(); }
    const Cell& GetCell(int i) { return Sim().Cells()[static_cast<std::size_t>(i)]; }
    void Tick() {
        view->CurrentPage()->OnTimer(PageView::kTimerId);
        QCoreApplication::processEvents();
    }
    void TickWhile(const std::function<bool()>& moving, int limit = 500) {
        for (int n = 0; n < limit && moving(); ++n) Tick();
    }
    void Key(Qt::Key key) { QTest::keyClick(view, key); }
    // What the window shows of the view once any pending repaint is done.
    QImage Screen() {
        QCoreApplication::processEvents();
        return testing::ShownOnScreen(*view);
    }
    // Up, across above cell i, down into it and Stop: keys for the resting run, the page's
    // buttons for the action run.
    void Pierce(int i, bool buttons) {
        auto press = [&](Qt::Key key, const char* caption) { buttons ? Click(caption) : Key(key); };
        press(Qt::Key_Up, "Up");
        TickWhile([&] { return Sim().Electrode().motion != ElectrodeMotion::None; });
        const int target = GetCell(i).CentreX();
        if (Sim().Electrode().tipX < target - 3) {
            press(Qt::Key_Right, "Right");
            TickWhile([&] { return Sim().Electrode().tipX < target - 2; });
        } else if (Sim().Electrode().tipX > target + 3) {
            press(Qt::Key_Left, "Left");
            TickWhile([&] { return Sim().Electrode().tipX > target + 2; });
        }
        press(Qt::Key_End, "Stop");
        press(Qt::Key_Down, "Down");
        TickWhile([&] {
            return GetCell(i).GetState() == CellState::Intact &&
                   Sim().Electrode().motion == ElectrodeMotion::Down;
        });
        if (i < kCellsPerGroup - 1) press(Qt::Key_End, "Stop");
    }
    Document& Doc() { return *app->GetDocument(); }
    void ShowPage(int command, int mode) {
        view->OnCommand(command);
        QCoreApplication::processEvents();
        ASSERT_EQ(view->Mode(), mode);
    }
    // The experiment of this page running with the given concentration.
    void StartExperiment(int command, int mode, const char* concentration) {
        ASSERT_NO_FATAL_FAILURE(ShowPage(command, mode));
        student->Expect([concentration](QDialog& d) { TypeAndOk(d, concentration); });
        Click("Start Expt...");
        ASSERT_TRUE(Doc().experiment.active);
    }
    // The two notices of a completed group: Part One, then Part Two.
    void ExpectGroupEnd(testing::Student::Handler partTwo = [](QDialog& d) { ClickOk(d); }) {
        student->Expect([](QDialog& d) { ClickOk(d); });
        student->Expect(std::move(partTwo));
    }
    void Menu(int id) { frame->Action(id)->trigger(); }
    // The tones written to the sound device so far.
    std::vector<RecordingWaveOutput::Call> Tones() const {
        std::vector<RecordingWaveOutput::Call> tones;
        if (device == nullptr) return tones;
        for (const auto& c : device->calls)
            if (c.kind == RecordingWaveOutput::Kind::Write) tones.push_back(c);
        return tones;
    }
    bool Sounding() const { return device != nullptr && device->open; }
    void ExpectRunningButtons(bool running) {
        for (const char* c : {"Left", "Right", "Up", "Down", "Stop", "Finish Expt..."})
            EXPECT_EQ(ButtonOf(c)->isEnabled(), running) << c;
        for (const char* c : {"Start Expt...", "Menu", "Clear Data...", "Show Report"})
            EXPECT_EQ(ButtonOf(c)->isEnabled(), !running) << c;
    }

    void TearDown() override {
        EXPECT_EQ(student->unexpected, 0) << "a dialog nobody expected was cancelled";
        EXPECT_TRUE(student->handlers.empty()) << "an expected dialog never opened";
        MainWindowFixture::TearDown();
    }

    RecordingWaveOutput* device = nullptr;
};

// The square wave's period in samples: each period starts low, so it is the index of the
// first low sample after the first high one.
int PeriodOf(const RecordingWaveOutput::Call& tone) {
    const auto& s = tone.samples;
    const auto high = std::find_if(s.begin(), s.end(), [](std::uint8_t v) { return v > 128; });
    const auto low = std::find_if(high, s.end(), [](std::uint8_t v) { return v < 128; });
    return static_cast<int>(low - s.begin());
}
int PeriodFor(double potential) {
    return TonePeriod(PitchForPotential(potential));
}

// ---- the resting experiment, steered with the keys ----

TEST_F(MainWindowTest, IdleExperimentPageOffersStartButNoElectrodeControls) {
    ASSERT_NO_FATAL_FAILURE(ShowPage(cmd::kModeResting, kModeRestingExpt));
    SaveShot(Shot(), "resting_idle");
    ExpectRunningButtons(false);
}

TEST_F(MainWindowTest, StartDialogRefusesBadConcentrationsWithTitledMessagesThenStarts) {
    ASSERT_NO_FATAL_FAILURE(ShowPage(cmd::kModeResting, kModeRestingExpt));
    student->Expect([&](QDialog& d) {
        TypeAndOk(d, "abc");  // refused
        TypeAndOk(d, "151");  // refused
        TypeAndOk(d, "5");
    });
    Click("Start Expt...");
    ASSERT_TRUE(Doc().experiment.active);
    ASSERT_EQ(messages.log.size(), 2u);
    EXPECT_EQ(messages.log[0], "Please enter a number.");
    EXPECT_EQ(messages.log[1], "Please enter a number between 0.5 and 150.");
    // The framework's validation messages carry the program's title.
    EXPECT_EQ(messages.captions[0], kAppTitle);
    EXPECT_EQ(messages.captions[1], kAppTitle);
    ExpectRunningButtons(true);
    EXPECT_DOUBLE_EQ(Doc().resting.ko, 5.0);
    EXPECT_EQ(student->captions, std::vector<std::string>{"Start Resting-Potential Measurements"});
}

TEST_F(MainWindowTest, PiercedCellTurnsOliveOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(StartExperiment(cmd::kModeResting, kModeRestingExpt, "5"));
    Pierce(0, false);
    ASSERT_EQ(GetCell(0).GetState(), CellState::Pierced);
    SaveShot(Shot(), "resting_electrode_in_pierced_cell");
    const Rect pane = Page().GetCellPane()->ScreenRect();
    EXPECT_EQ(Screen().pixelColor(pane.left + GetCell(0).CentreX() + 8,
                                  pane.top + GetCell(0).CentreY() + 4),
              QColor(128, 128, 0));
}

TEST_F(MainWindowTest, FifthCellRecordsTheGroupAndTheNextConcentrationStartsAnother) {
    ASSERT_NO_FATAL_FAILURE(StartExperiment(cmd::kModeResting, kModeRestingExpt, "5"));
    QImage recorded;
    ExpectGroupEnd([&](QDialog& d) {  // Part Two: averaged trace and E lines
        recorded = Shot();
        ClickOk(d);
    });
    student->Expect([&](QDialog& d) { TypeAndOk(d, "20"); });
    for (int i = 0; i < kCellsPerGroup; ++i) Pierce(i, false);
    SaveShot(recorded, "resting_after_recorded_group");
    ASSERT_EQ(Doc().resting.results.size(), 1u);
    EXPECT_EQ(Doc().resting.results[0]->n, 5);
    EXPECT_DOUBLE_EQ(Doc().resting.results[0]->ko, 5.0);
    EXPECT_DOUBLE_EQ(Doc().resting.ko, 20.0);
    EXPECT_TRUE(Doc().experiment.active);
    const std::vector<std::string> captions = {
        "Start Resting-Potential Measurements", "All Cells Pierced - Part One",
        "All Cells Pierced - Part Two", "Enter Potassium Concentration"};
    EXPECT_EQ(student->captions, captions);
}

TEST_F(MainWindowTest, CancellingTheNextConcentrationAsksAndNoKeepsWhatWasTyped) {
    ASSERT_NO_FATAL_FAILURE(StartExperiment(cmd::kModeResting, kModeRestingExpt, "5"));
    ExpectGroupEnd();
    QString keptText;
    student->Expect([&](QDialog& d) {  // next [K]o: Cancel, No, then 20
        auto* edit = d.findChild<QLineEdit*>(QStringLiteral("value"));
        edit->selectAll();
        QTest::keyClicks(edit, "33");
        ClickCancel(d);
        keptText = edit->text();
        TypeAndOk(d, "20");
    });
    messages.answers = {MessageAnswer::No};
    for (int i = 0; i < kCellsPerGroup; ++i) Pierce(i, false);
    EXPECT_EQ(messages.log.back(), "Do you really want to finish the experiment?");
    EXPECT_EQ(keptText, "33");
    EXPECT_DOUBLE_EQ(Doc().resting.ko, 20.0);
    EXPECT_TRUE(Doc().experiment.active);
}

TEST_F(MainWindowTest, GroupNoticeSitsCentredUnderTheCellPane) {
    ASSERT_NO_FATAL_FAILURE(StartExperiment(cmd::kModeResting, kModeRestingExpt, "5"));
    QPoint partOneAt;
    int partOneWidth = 0;
    student->Expect([&](QDialog& d) {  // Part One
        partOneAt = d.pos();
        partOneWidth = d.width();
        ClickOk(d);
    });
    student->Expect([&](QDialog& d) { ClickOk(d); });
    student->Expect([&](QDialog& d) { TypeAndOk(d, "20"); });
    for (int i = 0; i < kCellsPerGroup; ++i) Pierce(i, false);
    // Its top one pixel below the pane, its centre on the pane's.
    const Rect pane = Page().GetCellPane()->ScreenRect();
    const QPoint paneTopLeft = view->mapToGlobal(QPoint(pane.left, pane.top));
    const QPoint paneBottomRight = view->mapToGlobal(QPoint(pane.right, pane.bottom));
    EXPECT_EQ(partOneAt.y(), paneBottomRight.y() + 1);
    EXPECT_EQ(partOneAt.x(), (paneTopLeft.x() + paneBottomRight.x()) / 2 - partOneWidth / 2);
}

TEST_F(MainWindowTest, FinishingFromItsOptionsEndsTheExperiment) {
    ASSERT_NO_FATAL_FAILURE(StartExperiment(cmd::kModeResting, kModeRestingExpt, "5"));
    student->Expect([&](QDialog& d) {
        d.findChild<QRadioButton*>(QStringLiteral("option2"))->click();
        ClickOk(d);
    });
    Click("Finish Expt...");
    EXPECT_FALSE(Doc().experiment.active);
    ExpectRunningButtons(false);
    EXPECT_EQ(student->captions.back(), "Finish Experiment Options");
}

// ---- the action experiment, steered with the page's buttons ----

TEST_F(MainWindowTest, ActionStartProposesTheDocumentsSodiumAndRefusesBelowFive) {
    ASSERT_NO_FATAL_FAILURE(ShowPage(cmd::kModeAction, kModeActionExpt));
    SaveShot(Shot(), "action_idle");
    QString proposed;
    student->Expect([&](QDialog& d) {
        proposed = d.findChild<QLineEdit*>(QStringLiteral("value"))->text();
        TypeAndOk(d, "3");
        TypeAndOk(d, "120");
    });
    Click("Start Expt...");
    ASSERT_TRUE(Doc().experiment.active);
    EXPECT_EQ(proposed, "150");
    EXPECT_EQ(messages.log.back(), "Please enter a number between 5 and 150.");
    EXPECT_DOUBLE_EQ(Doc().action.nao, 120.0);
    EXPECT_EQ(student->captions, std::vector<std::string>{"Start Action-Potential Measurements"});
}

TEST_F(MainWindowTest, ActionGroupFiresAtEachStopAndRecordsThePeaks) {
    ASSERT_NO_FATAL_FAILURE(StartExperiment(cmd::kModeAction, kModeActionExpt, "120"));
    for (int i = 0; i < kCellsPerGroup - 1; ++i) {
        student->Expect([&](QDialog& d) { ClickOk(d); });  // Initiate Action Potential
    }
    student->Expect([&](QDialog& d) { ClickOk(d); });  // the last: fired by completion
    QImage recorded;
    ExpectGroupEnd([&](QDialog& d) {
        recorded = Shot();
        ClickOk(d);
    });
    student->Expect([&](QDialog& d) { TypeAndOk(d, "60"); });
    for (int i = 0; i < kCellsPerGroup; ++i) {
        Pierce(i, true);
        if (i == 0) SaveShot(Shot(), "action_electrode_in_pierced_cell");
    }
    SaveShot(recorded, "action_after_recorded_group");
    ASSERT_EQ(Doc().action.results.size(), 1u);
    EXPECT_EQ(Doc().action.results[0]->n, 5);
    EXPECT_DOUBLE_EQ(Doc().action.results[0]->nao, 120.0);
    EXPECT_DOUBLE_EQ(Doc().action.nao, 60.0);
    const std::vector<std::string> captions = {
        "Start Action-Potential Measurements", "Initiate Action Potential",
        "Initiate Action Potential",           "Initiate Action Potential",
        "Initiate Action Potential",           "Initiate Action Potential",
        "All Cells Pierced - Part One",        "All Cells Pierced - Part Two",
        "Enter Sodium Concentration"};
    EXPECT_EQ(student->captions, captions);
}

TEST_F(MainWindowTest, BrokenElectrodeRecordsNothingAndAsksForTheNextSodiumAtOnce) {
    ASSERT_NO_FATAL_FAILURE(StartExperiment(cmd::kModeAction, kModeActionExpt, "120"));
    // Through cell 0 without stopping, onto the floor. The cell under the breaking tip is lost
    // too, so nothing is recorded.
    QImage broken;
    student->Expect([&](QDialog& d) {  // Oops...
        broken = Shot();
        ClickOk(d);
    });
    student->Expect([&](QDialog& d) { ClickCancel(d); });  // and Yes: finish
    Click("Down");
    TickWhile([&] { return Doc().experiment.active; });
    SaveShot(broken, "action_after_broken_electrode");
    EXPECT_FALSE(Doc().experiment.active);
    EXPECT_TRUE(Doc().action.results.empty());
    const std::vector<std::string> captions = {"Start Action-Potential Measurements", "Oops...",
                                               "Enter Sodium Concentration"};
    EXPECT_EQ(student->captions, captions);
}

// ---- the results in a file ----

TEST_F(MainWindowTest, SavedResultsReopenAndTheFileHeadsTheRecentList) {
    CroTrace trace;
    Doc().RecordRestingGroup(RestingResult{5.0, -84.5, 0.6, 5, -85.9, 58.3, 150.5}, trace);
    Doc().RecordActionGroup(ActionResult{120.0, 37.25, 1.1, 5, -80.5, 52.5, -85.9, 30.5}, trace);
    ASSERT_TRUE(app->Files().SaveAs());
    // The saved file heads the recent-file list, kept in this test's settings directory.
    {
        QSettings settings(QString::fromLatin1(kSettingsOrganisation),
                           QString::fromLatin1(kSettingsApplication));
        EXPECT_TRUE(settings.fileName().startsWith(SettingsDir()))
            << settings.fileName().toStdString();
        EXPECT_EQ(settings.value("Recent File List/File1").toString().toStdString(), files.path);
    }
    Doc().ClearRestResults();
    Doc().ClearActionResults();
    messages.answers = {MessageAnswer::No};  // don't save the emptied document over the file
    ASSERT_TRUE(app->Files().OpenPath(QString::fromStdString(files.path)));
    ASSERT_EQ(Doc().resting.results.size(), 1u);
    ASSERT_EQ(Doc().action.results.size(), 1u);
    EXPECT_DOUBLE_EQ(Doc().resting.results[0]->vm, -84.5);
    EXPECT_DOUBLE_EQ(Doc().action.results[0]->vap, 37.25);
}

// ---- sound ----

TEST_F(MainWindowTest, FullSoundFollowsTheTipAndFallsSilentWhenTheGroupEndsOrTheTipBreaks) {
    Menu(cmd::kSoundFull);
    view->OnCommand(cmd::kModeResting);
    QCoreApplication::processEvents();
    student->Expect([&](QDialog& d) { TypeAndOk(d, "5"); });
    Click("Start Expt...");
    // The new group sounds the bath's 0 mV at once, looped until stopped.
    ASSERT_EQ(Tones().size(), 1u);
    EXPECT_EQ(Tones().back().loops, WaveOutput::kLoopUntilReset);
    EXPECT_EQ(PeriodOf(Tones().back()), PeriodFor(0.0));
    EXPECT_TRUE(Sounding());

    // Entering a cell sounds its potential; staying inside changes nothing.
    Pierce(0, false);
    ASSERT_EQ(GetCell(0).GetState(), CellState::Pierced);
    ASSERT_EQ(Tones().size(), 2u);
    EXPECT_EQ(PeriodOf(Tones().back()), PeriodFor(GetCell(0).GetVm()));
    EXPECT_NE(PeriodFor(GetCell(0).GetVm()), PeriodFor(0.0));
    EXPECT_EQ(Tones().back().loops, WaveOutput::kLoopUntilReset);
    for (int n = 0; n < 5; ++n) Tick();
    EXPECT_EQ(Tones().size(), 2u);
    // Leaving it upward goes back to 0 mV.
    Key(Qt::Key_Up);
    TickWhile([&] { return Sim().Electrode().motion != ElectrodeMotion::None; });
    ASSERT_EQ(Tones().size(), 3u);
    EXPECT_EQ(PeriodOf(Tones().back()), PeriodFor(0.0));

    // The last cell entered ends the group: silence before the first notice.
    bool silentAtPartOne = false;
    student->Expect([&](QDialog& d) {
        silentAtPartOne = !Sounding();
        ClickOk(d);
    });
    student->Expect([&](QDialog& d) { ClickOk(d); });
    student->Expect([&](QDialog& d) { TypeAndOk(d, "10"); });
    for (int i = 1; i < kCellsPerGroup; ++i) Pierce(i, false);
    EXPECT_TRUE(silentAtPartOne);
    ASSERT_EQ(Doc().resting.results.size(), 1u);
    // The next group sounds 0 mV again.
    EXPECT_TRUE(Sounding());
    EXPECT_EQ(PeriodOf(Tones().back()), PeriodFor(0.0));

    // Straight down through cell 0 onto the floor: silent while "Oops..." is shown.
    bool silentAtOops = false;
    student->Expect([&](QDialog& d) {
        silentAtOops = !Sounding();
        ClickOk(d);
    });
    student->Expect([&](QDialog& d) { ClickCancel(d); });  // and Yes: finish
    Key(Qt::Key_Down);
    TickWhile([&] { return Doc().experiment.active; });
    EXPECT_TRUE(silentAtOops);
    EXPECT_FALSE(Doc().experiment.active);
    EXPECT_FALSE(Sounding());
    EXPECT_EQ(student->unexpected, 0);
}

TEST_F(MainWindowTest, BeepSoundsOnceOnEnteringACellAndTheSoundMenuRetunesAtOnce) {
    Menu(cmd::kSoundBeep);
    view->OnCommand(cmd::kModeResting);
    QCoreApplication::processEvents();
    student->Expect([&](QDialog& d) { TypeAndOk(d, "5"); });
    Click("Start Expt...");
    ASSERT_EQ(Tones().size(), 1u);  // the start of the group
    EXPECT_EQ(Tones().back().loops, 1u);

    Pierce(0, false);
    ASSERT_EQ(Tones().size(), 2u);
    EXPECT_EQ(Tones().back().loops, 1u);
    EXPECT_EQ(PeriodOf(Tones().back()), PeriodFor(GetCell(0).GetVm()));

    // None silences; Full, with the tip still in the cell, loops its potential.
    Menu(cmd::kSoundNone);
    EXPECT_FALSE(Sounding());
    EXPECT_EQ(Tones().size(), 2u);
    Menu(cmd::kSoundFull);
    ASSERT_EQ(Tones().size(), 3u);
    EXPECT_EQ(Tones().back().loops, WaveOutput::kLoopUntilReset);
    EXPECT_EQ(PeriodOf(Tones().back()), PeriodFor(GetCell(0).GetVm()));

    // Finishing the experiment stops it.
    student->Expect([&](QDialog& d) {
        d.findChild<QRadioButton*>(QStringLiteral("option2"))->click();
        ClickOk(d);
    });
    Click("Finish Expt...");
    EXPECT_FALSE(Doc().experiment.active);
    EXPECT_FALSE(Sounding());
    EXPECT_EQ(student->unexpected, 0);
}

TEST_F(MainWindowTest, FileNewDuringAnExperimentLeavesAnIdlePageForTheNewDocument) {
    // Building the pages drew no group into the new document: it keeps its initial values.
    EXPECT_EQ(Doc().experiment.ek, 1.0);
    EXPECT_EQ(Doc().experiment.ena, 1.0);
    EXPECT_EQ(Doc().resting.ratio, 0.0);
    EXPECT_EQ(Doc().action.peakRatio, 0.0);
    Menu(cmd::kSoundFull);
    view->OnCommand(cmd::kModeResting);
    QCoreApplication::processEvents();
    student->Expect([&](QDialog& d) { TypeAndOk(d, "5"); });
    Click("Start Expt...");

    // First a broken electrode, and a new solution after it.
    QImage broken;
    bool answered = false;
    student->Expect([&](QDialog& d) {  // Oops...
        broken = Shot();
        ClickOk(d);
    });
    student->Expect([&](QDialog& d) {
        TypeAndOk(d, "20");
        answered = true;
    });
    Key(Qt::Key_Down);
    TickWhile([&] { return !answered; });
    SaveShot(broken, "resting_after_broken_electrode");
    ASSERT_TRUE(answered);
    EXPECT_DOUBLE_EQ(Doc().resting.ko, 20.0);

    // A pierced cell, and the electrode on its way down when File-New comes.
    Pierce(0, false);
    ASSERT_EQ(GetCell(0).GetState(), CellState::Pierced);
    Key(Qt::Key_Down);
    Tick();
    ASSERT_EQ(Sim().Electrode().motion, ElectrodeMotion::Down);
    ASSERT_TRUE(Sounding());
    Menu(cmd::kFileNew);  // Yes to its question, then the offer to save the group's traces
    ASSERT_GE(messages.log.size(), 2u);
    EXPECT_EQ(messages.log[messages.log.size() - 2], kFileNewQuestion);
    EXPECT_EQ(messages.log.back(), "Save changes to Untitled?");

    EXPECT_FALSE(Doc().experiment.active);
    EXPECT_EQ(Doc().experiment.ek, 1.0);  // emptied, and no group drawn into it afterwards
    EXPECT_EQ(Doc().resting.ratio, 0.0);
    ExpectRunningButtons(false);
    EXPECT_FALSE(Sounding());
    for (int i = 0; i < kCellsPerGroup; ++i)
        EXPECT_EQ(GetCell(i).GetState(), CellState::Intact) << i;
    EXPECT_EQ(Sim().Electrode().motion, ElectrodeMotion::None);
    EXPECT_FLOAT_EQ(Sim().Electrode().horizontal, 0.3f);
    EXPECT_FLOAT_EQ(Sim().Electrode().vertical, 0.5f);
    EXPECT_TRUE(Doc().experiment.groupTraces.empty());
    // Nothing runs on: ticks leave the electrode where it is and keys do nothing.
    for (int n = 0; n < 60; ++n) Tick();
    Key(Qt::Key_Down);
    Tick();
    EXPECT_FLOAT_EQ(Sim().Electrode().vertical, 0.5f);
    EXPECT_TRUE(Doc().resting.results.empty());
    EXPECT_TRUE(Doc().experiment.groupTraces.empty());
    // The screen shows the fresh, intact group.
    const Rect pane = Page().GetCellPane()->ScreenRect();
    EXPECT_EQ(Screen().pixelColor(pane.left + GetCell(0).CentreX() + 8,
                                  pane.top + GetCell(0).CentreY() + 4),
              QColor(255, 255, 128));
    SaveShot(Shot(), "resting_after_file_new");

    // The new document's experiment starts from its own proposal, 0.5 mM.
    QString proposed;
    student->Expect([&](QDialog& d) {
        proposed = d.findChild<QLineEdit*>(QStringLiteral("value"))->text();
        ClickCancel(d);
    });
    Click("Start Expt...");
    EXPECT_EQ(proposed, "0.5");
    EXPECT_EQ(student->unexpected, 0);
}

}  // namespace
}  // namespace zorvel
