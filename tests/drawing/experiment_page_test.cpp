// The experiment pages on a fake view: layout, buttons, the cell pane's images and strip
// repaints, printing, and whole experiments with scripted student answers.

#include "drawing/experiment_page.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/document.h"
#include "core/random.h"
#include "core/scripted_dialogs.h"
#include "drawing/cell_pane.h"
#include "drawing/experiment_layout.h"
#include "drawing/fake_view_host.h"

namespace zorvel {
namespace {

using testing::FakeButton;
using testing::FakeViewHost;
using testing::ScriptedDialogs;

// Drives complete experiment pages without a window: a fixture builds a page over a fake view, and
// the tests paint it, press its commands, tick its timer and check what was recorded. Painting
// goes to the fixture's surface, repaints between paints go to the host's own surface, and the
// cells are read from the pane's background image. Make has to run first, and dialog answers must
// be queued before the command that asks for them. The clock adds up the requested waits instead
// of sleeping, and the random generator has a fixed seed, so runs are quick and repeatable.
class NoWaitClock : public FlashClock {
public:
    void WaitMilliseconds(int ms) override { waited += ms; }
    int waited = 0;
};

// The page holds a pointer to this object, so a test can change the speed after Make and the next
// query sees it.
class SetSpeed : public SpeedSource {
public:
    int CurrentSpeed() const override { return speed; }
    int speed = 5;
};

// The page is declared after the host, speed and random generator it points to, so it is destroyed
// before them. It is null until Make has run.
class ExperimentPageTest : public ::testing::Test {
protected:
    // May be called again within a test: the new page replaces the old one, but the host and its
    // document stay. The host's button list is not emptied either, so look up buttons by caption
    // only in tests that call Make once.
    void Make(bool resting) {
        host.client = {0, 0, 800, 600};
        ExperimentServices services;
        services.random = &random;
        services.speed = &speed;
        auto d = std::make_unique<ScriptedDialogs>();
        // The raw pointer is taken before ownership moves to the services. It stays valid as long
        // as their owner keeps the dialogs, since moving a unique_ptr does not move the object.
        dialogs = d.get();
        services.dialogs = std::move(d);
        auto c = std::make_unique<NoWaitClock>();
        clock = c.get();
        services.clock = std::move(c);
        if (resting)
            page = std::make_unique<RestingExperimentPage>(&host, std::move(services));
        else
            page = std::make_unique<ActionExperimentPage>(&host, std::move(services));
    }
    // Clearing first means that later searches of the surface find the calls of this paint alone.
    void Paint() {
        screen.Clear();
        page->Draw(screen);
    }
    // What the cell pane's background image shows now: the drawing since the bath was last
    // drawn on it (a full repaint keeps the background while nothing on it changed).
    std::vector<RecordedCall> BackgroundNow() const {
        // The cast gives null both when the pane has no image and when the image is of another
        // kind; either way the result is empty.
        auto* image = dynamic_cast<RecordingImage*>(page->GetCellPane()->BackgroundImage());
        if (image == nullptr) return {};
        const std::vector<RecordedCall>& calls = image->Recorder().Calls();
        // The bath rectangle has the size of the pane, not of the image, which is 5 pixels larger
        // each way (361 against 366 on the 800-wide view).
        const Size pane{page->GetCellPane()->Width(), page->GetCellPane()->Height()};
        std::size_t start = 0;
        // The recorder accumulates calls over several repaints, so the last full-pane rectangle
        // marks where the current picture begins. If there is none, start stays 0 and all calls
        // are returned.
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].kind == CallKind::Rectangle &&
                calls[i].rect == Rect{0, 0, pane.cx, pane.cy}) {
                start = i;
            }
        }
        return {calls.begin() + static_cast<std::ptrdiff_t>(start), calls.end()};
    }
    // Throws instead of returning null, so a wrong caption fails the test with the caption in the
    // message.
    FakeButton& ButtonNamed(const std::string& caption) {
        for (FakeButton* b : host.buttons)
            if (b->Caption() == caption) return *b;
        throw std::runtime_error("no button " + caption);
    }
    // Looks the cell up afresh on each call. Callers should not keep the reference across timer
    // steps, because a finished group is replaced by new cells.
    const Cell& GetCell(int i) const {
        return page->Simulation()->Cells()[static_cast<std::size_t>(i)];
    }
    const ElectrodeState& Electrode() const { return page->Simulation()->Electrode(); }

    // The limit stops the loop if the motion never ends, and reaching it is not reported. At speed
    // 5 a step up is 0.0015 x 5 = 0.0075 of the pane height, so rising from the middle takes at
    // most about 67 steps.
    void TickUntilStill(int limit = 400) {
        for (int n = 0; n < limit && Electrode().motion != ElectrodeMotion::None; ++n)
            page->OnTimer(1);
    }
    // Up to the top limit, across above cell i, then down into it and Stop, as a student does.
    void Pierce(int i) {
        // Rising first matters: moving sideways down between the cells would damage them.
        page->OnUp();
        TickUntilStill();
        const int target = GetCell(i).CentreX();
        // Within 2 pixels of the centre no sideways move is made; otherwise the loops stop once
        // the tip is 1 pixel short of it or nearer. On the 800-wide view the tip starts at 108,
        // the centre of cell 0, so that cell needs no sideways move.
        if (Electrode().tipX < target - 2) {
            page->OnRight();
            for (int n = 0; n < 400 && Electrode().tipX < target - 1; ++n) page->OnTimer(1);
        } else if (Electrode().tipX > target + 2) {
            page->OnLeft();
            for (int n = 0; n < 400 && Electrode().tipX > target + 1; ++n) page->OnTimer(1);
        }
        page->OnStop();
        page->OnDown();
        // Both tests are needed. The state test stops the descent at the moment of piercing; the
        // motion test ends the loop when the electrode halts for another reason, or when the step
        // that pierces the last cell brings in a new, intact group.
        for (int n = 0; n < 400 && GetCell(i).GetState() == CellState::Intact &&
                        Electrode().motion == ElectrodeMotion::Down;
             ++n)
            page->OnTimer(1);
        // Without this Stop the electrode would keep going down to the floor and break.
        page->OnStop();
    }

    FakeViewHost host;
    SetSpeed speed;
    RandomGenerator random{1234};
    ScriptedDialogs* dialogs = nullptr;
    NoWaitClock* clock = nullptr;
    std::unique_ptr<ExperimentPage> page;
    RecordingSurface screen;
};

TEST_F(ExperimentPageTest, PanesButtonsAndTitleOnAnEightHundredBySixHundredView) {
    Make(true);
    ASSERT_EQ(host.buttons.size(), 10u);
    // A fake button starts out visible, so this shows that the page itself hid them.
    for (FakeButton* b : host.buttons) EXPECT_FALSE(b->IsVisible());
    Paint();
    // Right and bottom belong to the pane: 200 to 560 is 361 pixels. The edges lie at 0.25 and 0.7
    // of the width of 800 and at 0.7 of the height of 600.
    EXPECT_EQ(page->GetCellPane()->ScreenRect(), (Rect{200, 0, 560, 420}));
    EXPECT_EQ(page->GetTracePane()->ScreenRect(), (Rect{0, 0, 200, 421}));
    EXPECT_EQ(page->ResultsTable()->ScreenRect(), (Rect{560, 180, 784, 600}));
    EXPECT_EQ(ButtonNamed("Up").Geometry(), (Rect{648, 6, 712, 54}));
    ASSERT_EQ(host.scrollBars.size(), 1u);
    EXPECT_EQ(host.scrollBars[0]->CommandId(), 1200);
    // The bar starts where the table ends, at 784, and fills the last 16 pixels of the view.
    EXPECT_EQ(host.scrollBars[0]->Geometry(), (Rect{784, 180, 800, 600}));
    const auto texts = screen.CallsOf(CallKind::TextOut);
    const auto title = std::find_if(texts.begin(), texts.end(), [](const RecordedCall& c) {
        return c.text == "Resting Potentials";
    });
    ASSERT_NE(title, texts.end());
    EXPECT_EQ(title->points[0], (Point{400, 480}));
    EXPECT_EQ(title->font.height, -24);  // 18 pt at 96 dpi
    page->Show(true);
    for (FakeButton* b : host.buttons) EXPECT_TRUE(b->IsVisible());
    EXPECT_TRUE(host.scrollBars[0]->IsVisible());
}

TEST_F(ExperimentPageTest, CellPaneComposesItsImagesAndRepaintsOnlyTheStrip) {
    Make(true);
    Paint();
    CellPane& pane = *page->GetCellPane();
    ASSERT_TRUE(pane.HasImages());
    EXPECT_EQ(pane.ImageSize(), (Size{366, 426}));
    EXPECT_EQ(pane.BathFloor(), (Rect{7, 395, 353, 412}));
    // The work image goes to the screen at the pane's corner.
    const auto blits = screen.CallsOf(CallKind::BitBlt);
    // One blit is enough because the picture is put together in the off-screen images first. Its
    // rectangle is relative to the pane; the viewport origin adds the pane's corner.
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0].rect, (Rect{0, 0, 361, 421}));
    EXPECT_EQ(blits[0].viewportOrg, (Point{200, 0}));
    // The tip starts at 0.3 of the width and half the height: 0.3 x 361 = 108.3 and 0.5 x 421 =
    // 210.5, both cut to whole pixels.
    EXPECT_EQ(Electrode().tipX, 108);
    EXPECT_EQ(Electrode().tipY, 210);

    dialogs->values = {5.0};
    page->OnStartExperiment();
    ASSERT_EQ(host.document.experiment.active, 1);
    Paint();
    // Cleared just before the step, so the single blit below can only come from the electrode's
    // move.
    host.outsidePaint.Clear();
    page->OnDown();
    page->OnTimer(1);
    const auto strip = host.outsidePaint.CallsOf(CallKind::BitBlt);
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_EQ(strip[0].rect.Width(), 27);
    EXPECT_EQ(strip[0].rect.top, 0);
    // The tip is read after the step, so the strip has to reach 8 pixels below the new position.
    EXPECT_EQ(strip[0].rect.bottom, Electrode().tipY + 8);
    EXPECT_EQ(strip[0].viewportOrg, (Point{200, 0}));
}

TEST_F(ExperimentPageTest, ButtonsGreyWhileTheExperimentRuns) {
    Make(true);
    // The argument is the state expected of the six experiment buttons; the other four must have
    // the opposite one. Together they are the ten buttons of the page.
    const auto check = [&](bool active) {
        for (const char* c : {"Left", "Right", "Up", "Down", "Stop", "Finish Expt..."})
            EXPECT_EQ(ButtonNamed(c).Enabled(), active) << c;
        for (const char* c : {"Start Expt...", "Menu", "Clear Data...", "Show Report"})
            EXPECT_EQ(ButtonNamed(c).Enabled(), !active) << c;
    };
    check(false);
    dialogs->values = {std::nullopt};  // Cancel: nothing changes
    page->OnStartExperiment();
    check(false);
    dialogs->values = {10.0};
    page->OnStartExperiment();
    check(true);
    EXPECT_DOUBLE_EQ(host.document.resting.ko, 10.0);
    dialogs->finishOptions = {kFinishStop};
    page->OnFinishExperiment();
    check(false);
}

TEST_F(ExperimentPageTest, PrintingDrawsPanesAndTitleButNeverMovesButtons) {
    Make(true);
    Paint();
    std::vector<int> moves;
    // Counting moves also catches a button that is moved to the place it already has, which
    // comparing geometries would miss.
    for (FakeButton* b : host.buttons) moves.push_back(b->Moves());
    RecordingSurface printer;
    printer.SetPrinter(true);
    printer.SetResolution(600, 600);
    printer.SetPrintableArea({0, 0, 4800, 6600});
    host.printWidth = 4800;
    host.printHeight = 6600;
    page->Draw(printer);
    for (std::size_t i = 0; i < host.buttons.size(); ++i)
        EXPECT_EQ(host.buttons[i]->Moves(), moves[i]);
    // 0.93 x 4800 = 4464 wide, 0.4 x 6600 = 2640 high: the cell pane is (1116, 0)-(3124, 1847)
    // (0.7 x 2640 comes out just below 1848 in doubles and is cut).
    EXPECT_EQ(page->GetCellPane()->GetRect(), (Rect{1116, 0, 3124, 1847}));
    // GetRect follows the last drawing, here the printer's, while ScreenRect keeps the place on
    // the screen that strip repaints rely on.
    EXPECT_EQ(page->GetCellPane()->ScreenRect(), (Rect{200, 0, 560, 420}));
    EXPECT_TRUE(printer.CallsOf(CallKind::BitBlt).empty());  // straight to the printer
    const auto ellipses = printer.CallsOf(CallKind::Ellipse);
    ASSERT_EQ(ellipses.size(), 5u);
    EXPECT_EQ(ellipses[0].viewportOrg, (Point{1116, 0}));
    // The screen's cells (which the electrode tests) stay in place.
    EXPECT_EQ(GetCell(0).CentreX(), 108);
    const auto texts = printer.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Resting Potentials"), texts.end());
}

TEST_F(ExperimentPageTest, StripAfterPrintingKeepsTheScreensGeometry) {
    Make(true);
    Paint();
    dialogs->values = {5.0};
    page->OnStartExperiment();
    Paint();
    RecordingSurface printer;
    printer.SetPrinter(true);
    printer.SetResolution(600, 600);
    printer.SetPrintableArea({0, 0, 4800, 6600});
    host.printWidth = 4800;
    host.printHeight = 6600;
    // Leaves the pane's current rectangle at printer size, the state from which the following
    // timer step has to find the screen's size again.
    page->Draw(printer);
    // The next steps, before any screen drawing, repaint the screen's strip and electrode.
    auto* work = dynamic_cast<RecordingImage*>(page->GetCellPane()->WorkImage());
    ASSERT_NE(work, nullptr);
    work->Recorder().Clear();
    host.outsidePaint.Clear();
    page->OnDown();
    page->OnTimer(1);
    const auto strip = host.outsidePaint.CallsOf(CallKind::BitBlt);
    ASSERT_EQ(strip.size(), 1u);
    // The expected strip is computed from 361 by 421, the screen pane. A strip worked out from the
    // printed rectangle would be far larger.
    EXPECT_EQ(strip[0].rect,
              ElectrodeStrip(361, 421, Electrode().horizontal, Electrode().vertical));
    const auto electrode = work->Recorder().CallsOf(CallKind::Polygon);
    ASSERT_EQ(electrode.size(), 1u);
    EXPECT_EQ(electrode[0].points,
              ElectrodeOutline(361, 421, {Electrode().tipX, Electrode().tipY}, false).outline);
}

TEST_F(ExperimentPageTest, StripAfterAStepUpCoversTheOldTip) {
    // One step up is 0.0015 x speed x H pixels: at speed 9 in a pane taller than about 593
    // pixels more than the 8 pixels the strip reaches below the new tip.
    struct Case {
        int clientHeight;
        int paneHeight;
    };
    // The pane heights follow from the view: 0.7 x 933 = 653.1, cut to 653, plus 1 gives 654. At
    // speed 9 a step is 0.0135 of the height, about 5.7, 8.8 and 13.5 pixels for the three panes,
    // so the last two exceed the margin of 8.
    for (const Case c : {Case{600, 421}, Case{933, 654}, Case{1428, 1000}}) {
        for (const int s : {1, 5, 9}) {
            Make(true);
            speed.speed = s;
            // Must follow Make, which sets the client area back to 800 by 600.
            host.client = {0, 0, 800, c.clientHeight};
            Paint();
            ASSERT_EQ(page->GetCellPane()->Height(), c.paneHeight);
            dialogs->values = {5.0};
            page->OnStartExperiment();
            Paint();
            const int oldTip = Electrode().tipY;
            page->OnUp();
            host.outsidePaint.Clear();
            page->OnTimer(1);
            // Makes sure the electrode really rose; otherwise the old and the new tip would
            // coincide and the bottom edge below would prove nothing.
            ASSERT_LT(Electrode().tipY, oldTip);
            const auto strip = host.outsidePaint.CallsOf(CallKind::BitBlt);
            ASSERT_EQ(strip.size(), 1u);
            EXPECT_EQ(strip[0].rect.top, 0);
            EXPECT_EQ(strip[0].rect.Width(), 27);
            // Down to 8 pixels below the old tip, as the strip it was drawn in.
            EXPECT_EQ(strip[0].rect.bottom, oldTip + 8) << c.paneHeight << " at speed " << s;
        }
    }
}

TEST_F(ExperimentPageTest, MissingImagesAreReportedAndTheExperimentGoesOn) {
    Make(true);
    // Set before the first paint, because the pane creates its images while drawing.
    screen.SetImageCreationFails(true);
    Paint();
    ASSERT_EQ(host.notifier.messages.size(), 1u);
    EXPECT_EQ(host.notifier.messages[0].text, "Failed to get Memory for Off-Screen Bitmap!");
    EXPECT_EQ(host.notifier.messages[0].caption, "Cell Pane Error");
    EXPECT_FALSE(page->GetCellPane()->HasImages());
    dialogs->values = {5.0};
    page->OnStartExperiment();
    host.outsidePaint.Clear();
    page->OnDown();
    page->OnTimer(1);
    // Without images there is nothing to copy to the screen between paints, yet the electrode
    // still moves, as the next check shows.
    EXPECT_TRUE(host.outsidePaint.Calls().empty());
    EXPECT_GT(Electrode().vertical, 0.5f);
}

TEST_F(ExperimentPageTest, ResizingRecreatesTheImagesAndKeepsTheFractionalPosition) {
    Make(true);
    Paint();
    host.client = {0, 0, 1000, 700};
    Paint();
    // 0.7 x 700 is cut to 489: the pane is 451 x 490 pixels, its images 5 larger.
    EXPECT_EQ(page->GetCellPane()->ImageSize(), (Size{456, 495}));
    // The cell layout takes the height of the bath floor's top, not of the pane: 0.94 x 490 =
    // 460.6, cut to 460.
    EXPECT_EQ(GetCell(0).CentreX(), CellLayout(451, static_cast<int>(0.94 * 490), 0).centreX);
    EXPECT_FLOAT_EQ(Electrode().horizontal, 0.3f);
    EXPECT_EQ(Electrode().tipX, static_cast<int>(451 * 0.3f));
}

TEST_F(ExperimentPageTest, WholeRestingExperiment) {
    Make(true);
    Paint();
    // The first value answers the start dialog, the second the question for a new solution once
    // all five cells are pierced.
    dialogs->values = {5.0, 20.0};
    page->OnStartExperiment();
    for (int i = 0; i < kCellsPerGroup; ++i) {
        Pierce(i);
        // The last cell is left out because piercing it completes the group, and fresh cells then
        // take the place of the pierced ones.
        if (i < kCellsPerGroup - 1) {
            EXPECT_EQ(GetCell(i).GetState(), CellState::Pierced) << i;
            // The value row of the pierced cell shows its potential.
            Paint();
            std::vector<std::string> texts;
            for (const RecordedCall& c : BackgroundNow()) {
                if (c.kind == CallKind::TextOut) texts.push_back(c.text);
            }
            EXPECT_NE(std::find(texts.begin(), texts.end(), FormatPotential(GetCell(i).GetVm())),
                      texts.end())
                << i;
        }
    }
    ASSERT_EQ(host.document.resting.results.size(), 1u);
    const RestingResult& r = *host.document.resting.results[0];
    EXPECT_DOUBLE_EQ(r.ko, 5.0);
    EXPECT_EQ(r.n, 5);
    // Only a loose bound, as the individual potentials are random.
    EXPECT_LT(r.vm, -40.0);
    const std::vector<std::string> expected = {
        "start:Start Resting-Potential Measurements", "notice:All Cells Pierced - Part One",
        "notice:All Cells Pierced - Part Two", "concentration:Enter Potassium Concentration"};
    // Comparing the whole log checks the order of the dialogs and also that no other dialog
    // appeared.
    EXPECT_EQ(dialogs->log, expected);
    EXPECT_DOUBLE_EQ(host.document.resting.ko, 20.0);
    EXPECT_EQ(host.document.experiment.active, 1);
    // A new group of intact cells waits.
    for (int i = 0; i < kCellsPerGroup; ++i) EXPECT_EQ(GetCell(i).GetState(), CellState::Intact);
}

TEST_F(ExperimentPageTest, PiercedCellShowsItsValueRow) {
    Make(true);
    Paint();
    dialogs->values = {5.0};
    page->OnStartExperiment();
    Pierce(2);
    ASSERT_EQ(GetCell(2).GetState(), CellState::Pierced);
    Paint();
    // The labels are drawn on the background image, yellow, centred on 0.1 W.
    const std::string value = FormatPotential(GetCell(2).GetVm());
    const std::vector<RecordedCall> background = BackgroundNow();
    bool found = false;
    std::vector<RecordedCall> ellipses;
    for (const RecordedCall& c : background) {
        if (c.kind == CallKind::Ellipse) ellipses.push_back(c);
        if (c.kind != CallKind::TextOut || c.text != value) continue;
        found = true;
        // 0.1 x 361 = 36.1, cut to 36.
        EXPECT_EQ(c.points[0], (Point{36, 84}));
        EXPECT_EQ(c.textColour, Rgb(255, 255, 0));
        EXPECT_EQ(c.font.height, -12);  // 9 pt at 96 dpi
    }
    EXPECT_TRUE(found) << value;
    // Row 2's cell is olive now, the others still light yellow.
    ASSERT_EQ(ellipses.size(), 5u);
    EXPECT_EQ(ellipses[2].brush.colour, Rgb(128, 128, 0));
    EXPECT_EQ(ellipses[0].brush.colour, Rgb(255, 255, 128));
    // The cell is centred on 180 with a half-width of 18 and rests on the bath floor, whose top is
    // at 395.
    EXPECT_EQ(ellipses[2].rect, (Rect{180 - 18, 372, 198, 395}));
}

TEST_F(ExperimentPageTest, BrokenElectrodeWithoutPiercedCellAsksForANewSolution) {
    Make(true);
    Paint();
    // After the start at 5.0, the empty value cancels the request for a new solution, which leads
    // to the yes/no question answered below.
    dialogs->values = {5.0, std::nullopt};
    dialogs->yesNo = {true};  // yes, finish the experiment
    page->OnStartExperiment();
    // No timer tick comes between Right and Stop, so the electrode stays at 0.3, right above cell
    // 0.
    page->OnRight();  // between cells would damage; go straight down at 0.3: pierces cell 0
    page->OnStop();
    page->OnDown();
    TickUntilStill();  // pierces cell 0 and goes on to the floor
    // Cell 0 was pierced on the way down and then lost under the breaking electrode.
    const std::vector<std::string> expected = {
        "start:Start Resting-Potential Measurements", "notice:Oops...",
        "concentration:Enter Potassium Concentration",
        "yesno:Do you really want to finish the experiment?"};
    EXPECT_EQ(dialogs->log, expected);
    EXPECT_EQ(host.document.experiment.active, 0);
    // No pierced cell is left to average, so no result is stored.
    EXPECT_TRUE(host.document.resting.results.empty());
}

TEST_F(ExperimentPageTest, ActionExperimentFiresAndFlashes) {
    Make(false);
    Paint();
    dialogs->values = {100.0, std::nullopt};
    dialogs->yesNo = {true};
    page->OnStartExperiment();
    for (int i = 0; i < kCellsPerGroup; ++i) Pierce(i);
    ASSERT_EQ(host.document.action.results.size(), 1u);
    EXPECT_EQ(host.document.action.results[0]->n, 5);
    // The waits are only added up; the 1600 ms or more never pass in real time.
    EXPECT_GE(clock->waited, 4 * 400);
    int fired = 0;
    // Each comparison adds 1 when it matches and 0 otherwise, which counts the firing notices, one
    // per cell.
    for (const std::string& s : dialogs->log) fired += s == "notice:Initiate Action Potential";
    EXPECT_EQ(fired, 5);
    EXPECT_EQ(dialogs->log.back(), "yesno:Do you really want to finish the experiment?");
    EXPECT_EQ(host.document.experiment.active, 0);
    EXPECT_EQ(host.document.action.traces.size(), 1u);  // the averaged trace stays
}

}  // namespace
}  // namespace zorvel
