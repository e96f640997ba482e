// Start-up and exit of the whole application, headless.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include "core/document.h"
#include "core/recording_wave_output.h"
#include "core/tone_player.h"
#include "gui/app_test_support.h"
#include "gui/main_window.h"
#include "gui/page_view.h"
#include "gui/sound_module.h"

namespace zorvel::testing {
namespace {

// A file that cannot be opened is recorded as a failure, but the test goes on with an empty array;
// the first-run and exit tests check the size before they use the bytes.
QByteArray ReadAll(const std::string& path) {
    QFile f(QString::fromStdString(path));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// The ASSERT leaves only this helper, so a failed open does not stop the calling test. The file is
// closed when f goes out of scope, so the bytes are on disk before the caller starts an
// application.
void WritePrefs(const std::string& path, const Preferences& prefs) {
    const auto bytes = PreferencesToBytes(prefs);
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

TEST(Startup, FirstRunFollowsTheStartUpOrderAndCreatesTheDefaultPreferences) {
    AppHarness h;
    Application& app = h.Start();

    // The whole list is compared, so an extra, missing or swapped step fails. "generator seeded"
    // belongs in it twice: once before the pages are built and again after the About box has
    // closed.
    const std::vector<std::string> expected = {
        "drawing objects",  "preferences path", "preferences loaded",
        "recent files",     "document",         "frame",
        "generator seeded", "pages built",      "main menu shown",
        "timer started",    "painted",          "about box closed",
        "generator seeded"};
    EXPECT_EQ(app.Steps(), expected);
    // The About box came after the first paint, as the welcome screen.
    ASSERT_EQ(h.aboutShown, 1);
    // The harness copies the steps at the moment the About box would open, so the last entry is
    // the step just before it. The check guards back(), which must not be called on an empty
    // vector.
    ASSERT_FALSE(h.stepsAtAbout.empty());
    EXPECT_EQ(h.stepsAtAbout.back(), "painted");
    EXPECT_TRUE(h.messages.asked.empty());  // the first new document asks nothing

    const QByteArray file = ReadAll(h.PrefsPath());
    ASSERT_EQ(file.size(), 416);
    const auto defaults = PreferencesToBytes(DefaultPreferences());
    // The comparison is byte for byte, so a change in the stored layout fails here even if the
    // fields still read back correctly.
    EXPECT_EQ(file, QByteArray(reinterpret_cast<const char*>(defaults.data()), 416));

    MainWindow* frame = app.Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), "Untitled - ZORVEL for Windows");
    EXPECT_EQ(frame->View()->Mode(), kModeMainMenu);
    EXPECT_TRUE(frame->View()->TimerRunning());
    EXPECT_EQ(frame->SpeedCombo()->currentText(), "5");
    EXPECT_EQ(frame->CurrentSpeed(), 5);
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
    SaveScreenshot(*frame, "main_window.png");
}

TEST(Startup, TheWelcomeBoxComesOverAPaintedMainMenu) {
    // The main menu must really be on the screen, buttons in place, when the box opens.
    AppHarness h;
    QColor background;
    QRect introduction;
    // The hook must be set before Start(), because the box opens inside it. For the same reason it
    // reaches the window through h.app, which the harness fills before it calls InitInstance; the
    // reference that Start() returns does not exist yet.
    h.atAbout = [&] {
        PageView* view = h.app->Frame()->View();
        const QImage shown = ShownOnScreen(*view);
        ASSERT_FALSE(shown.isNull());
        background = shown.pixelColor(2, 2);
        for (QPushButton* b : view->findChildren<QPushButton*>())
            if (b->text() == "Introduction" && b->isVisible()) introduction = b->geometry();
    };
    Application& app = h.Start();
    // Without a shown box the hook never ran, and the two captured values would still be in their
    // default state.
    ASSERT_EQ(h.aboutShown, 1);
    EXPECT_EQ(background, QColor(192, 255, 255));
    const QSize client = app.Frame()->View()->size();
    // The expected rectangle is a fraction of the view's size with the decimals cut off: a view
    // 801 pixels wide gives x = 240 (from 240.3) and a width of 320 (from 320.4).
    EXPECT_EQ(
        introduction,
        QRect(static_cast<int>(0.3 * client.width()), static_cast<int>(0.3 * client.height()),
              static_cast<int>(0.4 * client.width()), static_cast<int>(0.08 * client.height())));
}

TEST(Startup, ExitDestroysViewFrameDocumentThenWritesTheDocumentsPreferences) {
    AppHarness h;
    Application& app = h.Start();
    // Only the document's copy is changed, so finding 4242 in the file shows that exit writes the
    // document's preferences and not the program's own copy.
    app.GetDocument()->prefs.computerId = 4242;  // the live copy, as a loaded file would set it
    // The harness calls ExitInstance() again in its destructor, so a second call must do no harm.
    app.ExitInstance();
    // The two iterators come from separate calls of Steps(), which works only while it returns a
    // reference to one container that holds at least four entries.
    const std::vector<std::string> tail(app.Steps().end() - 4, app.Steps().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"view destroyed", "frame destroyed",
                                              "document destroyed", "preferences saved"}));
    Preferences written{};
    const QByteArray file = ReadAll(h.PrefsPath());
    ASSERT_EQ(file.size(), 416);
    PreferencesFromBytes(written, reinterpret_cast<const std::uint8_t*>(file.data()), 416);
    EXPECT_EQ(written.computerId, 4242);
}

TEST(Startup, SpeedSelectorStartsFromTheStoredDefaultSpeed) {
    struct Case {
        int stored;
        int shown;
    };
    // Values from 1 to 9 are kept, and both ends of that range are tried. The neighbours 0 and 10,
    // and the negative -3, fall back to 5.
    for (const Case c :
         {Case{7, 7}, Case{1, 1}, Case{9, 9}, Case{0, 5}, Case{10, 5}, Case{-3, 5}}) {
        // A new harness for each case gives it a temporary folder and a preferences file of its
        // own. The file has to be written before Start(), which reads it.
        AppHarness h;
        Preferences p = DefaultPreferences();
        p.defaultSpeed = c.stored;
        WritePrefs(h.PrefsPath(), p);
        Application& app = h.Start();
        EXPECT_EQ(app.Frame()->CurrentSpeed(), c.shown) << c.stored;
        EXPECT_EQ(app.Frame()->SpeedCombo()->currentText(), QString::number(c.shown));
        // Corrected in memory only; the file gets the value at exit.
        Preferences before{};
        const QByteArray file = ReadAll(h.PrefsPath());
        PreferencesFromBytes(before, reinterpret_cast<const std::uint8_t*>(file.data()), 416);
        EXPECT_EQ(before.defaultSpeed, c.stored);
        app.ExitInstance();
        const QByteArray after = ReadAll(h.PrefsPath());
        PreferencesFromBytes(before, reinterpret_cast<const std::uint8_t*>(after.data()), 416);
        EXPECT_EQ(before.defaultSpeed, c.shown);
    }
}

TEST(Startup, FrameOwnsTheTonePlayerAndMakesItsDeviceOnlyForTheFirstTone) {
    AppHarness h;
    int made = 0;
    RecordingWaveOutput* device = nullptr;
    // The player receives ownership of the device; the test keeps a plain pointer to read the
    // recorded calls, valid only as long as the player keeps the device.
    h.soundDevice = [&]() -> std::unique_ptr<WaveOutput> {
        ++made;
        auto d = std::make_unique<RecordingWaveOutput>();
        device = d.get();
        return d;
    };
    Application& app = h.Start();
    TonePlayer* player = app.Frame()->GetTonePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(made, 0);  // nothing of the sound system at start-up
    player->PlayOnce(440, kToneAmplitude);
    player->PlayLooped(300, kToneAmplitude);
    // Two tones, one device: the second tone reuses what the first one opened.
    EXPECT_EQ(made, 1);
    ASSERT_NE(device, nullptr);
    ASSERT_GE(device->calls.size(), 2u);
    EXPECT_EQ(device->calls[0].kind, RecordingWaveOutput::Kind::Open);
    EXPECT_EQ(device->calls[0].samplesPerSecond, kToneSampleRate);
    EXPECT_EQ(device->calls[1].kind, RecordingWaveOutput::Kind::Write);
    // The last recorded call belongs to the second, looped tone.
    EXPECT_EQ(device->calls.back().loops, WaveOutput::kLoopUntilReset);

    // No device at all: silence, and no message.
    AppHarness quiet;
    // Here a factory exists but returns null, which differs from a harness with no factory set.
    // The player is still made, and it has to accept the tone without a device.
    quiet.soundDevice = [] { return std::unique_ptr<WaveOutput>(); };
    Application& app2 = quiet.Start();
    ASSERT_NE(app2.Frame()->GetTonePlayer(), nullptr);
    app2.Frame()->GetTonePlayer()->PlayLooped(300, kToneAmplitude);
    EXPECT_TRUE(quiet.messages.asked.empty());
}

TEST(Startup, SoundModuleGivesTheQtDeviceAndAMissingOneGivesSilence) {
    // No harness is used in this test, so the QApplication has to be created here before the sound
    // module is loaded.
    TestQtApp();
    std::unique_ptr<WaveOutput> device = LoadSoundDevice(QStringLiteral(ZORVEL_SOUND_MODULE));
    ASSERT_NE(device, nullptr);
    // Headless there is no output device: every call fails quietly.
    device->Open(kToneSampleRate);
    device->Close();
    EXPECT_EQ(LoadSoundDevice(QStringLiteral("/nonexistent/zorvel_qt_sound.so")), nullptr);
}

TEST(Startup, FrameFontsTakeTheirPixelHeightsFromTheScreenByTruncation) {
    struct Case {
        int dpi, points, pixels;
    };
    for (const Case c : {Case{96, 8, 10}, Case{96, 10, 13}, Case{96, 14, 18}, Case{600, 8, 66},
                         Case{600, 10, 83}, Case{600, 14, 116}, Case{72, 10, 10}}) {
        // The height is points * dpi / 72 with the fraction dropped: 8 points at 96 dpi is 10.67
        // and gives 10, and 14 points at 600 dpi is 116.67 and gives 116. Rounding to nearest
        // would give 11 and 117.
        EXPECT_EQ(FontPixelHeight(c.dpi, c.points), c.pixels) << c.dpi << " dpi " << c.points;
    }
    AppHarness h;
    MainWindow* frame = h.Start().Frame();
    // Taken from the live frame, so the check holds whatever resolution the test screen reports.
    const int dpi = frame->logicalDpiY();
    struct FontCase {
        const QFont& font;
        const char* family;
        int points;
    };
    for (const FontCase& f :
         {FontCase{frame->DialogBarFont(), "MS Sans Serif", 8},
          FontCase{frame->ButtonFont(), "Arial", 10}, FontCase{frame->LargeFont(), "Arial", 14}}) {
        // QFont::family() gives the requested name, not the font found for it, so this passes on a
        // machine that has neither font.
        EXPECT_EQ(f.font.family(), f.family);
        EXPECT_EQ(f.font.pixelSize(), FontPixelHeight(dpi, f.points)) << f.family << f.points;
        EXPECT_EQ(f.font.weight(), QFont::Normal);
        EXPECT_FALSE(f.font.italic());
    }
}

TEST(Startup, ChoosingASpeedSetsItAndGivesTheFocusBackToTheView) {
    AppHarness h;
    Application& app = h.Start();
    QComboBox* combo = app.Frame()->SpeedCombo();
    ASSERT_EQ(combo->count(), 9);
    combo->setCurrentIndex(2);
    // QComboBox sends activated only for a choice made by the user, so changing the index in code
    // needs the signal sent by hand. Index 2 is speed 3, since the speeds count from 1.
    emit combo->activated(2);
    EXPECT_EQ(app.Frame()->CurrentSpeed(), 3);
    // Without an active window Qt reports no focus widget, so null is accepted too; focus left on
    // the selector still fails.
    EXPECT_EQ(QApplication::focusWidget() == nullptr ||
                  QApplication::focusWidget() == app.Frame()->View(),
              true);
}

TEST(Startup, CommandLineDocumentIsOpenedAndAnUnreadableOneFallsBackToANewDocument) {
    AppHarness h;
    {
        Document doc(DefaultPreferences());
        auto result = std::make_unique<RestingResult>();
        result->ko = 12.5;
        doc.resting.results.push_back(std::move(result));
        doc.restingGraph.pointCount = 0;
        // save returns an error when it fails, so a false value means the file was written.
        ASSERT_FALSE(StandardDocumentIo().save(h.Path("cmd line.zv").toStdString(), doc));
    }
    // The whole tail is one path, quotes removed.
    Application& app = h.Start({"\"" + h.Path("cmd").toStdString(), "line.zv\""});
    EXPECT_TRUE(h.messages.asked.empty()) << h.messages.asked.at(0).text;
    ASSERT_EQ(app.GetDocument()->resting.results.size(), 1u);
    EXPECT_EQ(app.Frame()->windowTitle(), "cmd line.zv - ZORVEL for Windows");
    // The first application ends before the second harness points TEMP at its own folder.
    app.ExitInstance();

    AppHarness h2;
    Application& app2 = h2.Start({h2.Path("missing.zv").toStdString()});
    // One message only, naming the file; the start-up then goes on to an untitled document and
    // still shows the welcome box.
    ASSERT_EQ(h2.messages.asked.size(), 1u);
    EXPECT_NE(h2.messages.asked[0].text.find("missing.zv"), std::string::npos);
    EXPECT_EQ(app2.Frame()->windowTitle(), "Untitled - ZORVEL for Windows");
    EXPECT_EQ(h2.aboutShown, 1);
}

// A name is opened with exactly its bytes: not valid UTF-8, spaces at either end.
TEST(Startup, CommandLineNamesAreOpenedByteForByte) {
    for (const std::string& name : {std::string("caf\xe9 \xff.zv"), std::string(" edged .zv ")}) {
        AppHarness h;
        // The path is joined from raw bytes. h.Path() would read the name as Latin-1 and return it
        // as UTF-8, turning the byte E9 into the two bytes C3 A9.
        const std::string path = h.dir.path().toStdString() + "/" + name;
        {
            Document doc(DefaultPreferences());
            doc.resting.results.push_back(std::make_unique<RestingResult>());
            ASSERT_FALSE(StandardDocumentIo().save(path, doc));
        }
        Application& app = h.Start({path});
        EXPECT_TRUE(h.messages.asked.empty()) << h.messages.asked.at(0).text;
        EXPECT_EQ(app.GetDocument()->resting.results.size(), 1u) << name;
        app.ExitInstance();
    }
}

}  // namespace
}  // namespace zorvel::testing
