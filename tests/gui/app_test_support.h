#pragma once

// A headless application for tests: message boxes and file dialogs answer from scripts,
// the preferences file and the per-user settings live in a temporary directory.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/message_service.h"
#include "core/wave_output.h"
#include "gui/application.h"
#include "gui/command_line.h"
#include "gui/gui_test_app.h"
#include "gui/main_window.h"
#include "gui/page_view.h"

namespace zorvel::testing {

// The test program's one QApplication (gui_test_app.h), with the standard paths in test mode.
inline QApplication& TestQtApp() {
    QStandardPaths::setTestModeEnabled(true);
    EnsureGuiApp();
    return *qApp;
}

struct AskedMessage {
    std::string text;
    std::string caption;
    MessageButtons buttons;
    MessageIcon icon;
};

class ScriptedMessages : public MessageService {
public:
    MessageAnswer Ask(const std::string& text, const std::string& caption, MessageButtons buttons,
                      MessageIcon icon, MessageAnswer defaultAnswer) override {
        asked.push_back({text, caption, buttons, icon});
        if (answers.empty()) {
            return defaultAnswer;
        }
        const MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& m : asked) t.push_back(m.text);
        return t;
    }
    std::deque<MessageAnswer> answers;
    std::vector<AskedMessage> asked;
};

class ScriptedFiles : public FileChooser {
public:
    std::optional<std::string> ChooseOpen() override {
        ++opens;
        return next(openPaths);
    }
    std::optional<std::string> ChooseSave(const std::string& suggested) override {
        suggestions.push_back(suggested);
        return next(savePaths);
    }
    std::deque<std::optional<std::string>> openPaths;
    std::deque<std::optional<std::string>> savePaths;
    std::vector<std::string> suggestions;
    int opens = 0;

private:
    static std::optional<std::string> next(std::deque<std::optional<std::string>>& q) {
        if (q.empty()) return std::nullopt;
        auto v = q.front();
        q.pop_front();
        return v;
    }
};

// Runs the event loop until the start-up has shown its first frame and its welcome box.
inline void WaitUntilStartedUp(Application& app) {
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 10000 && app.Frame() != nullptr && !app.Frame()->View()->StartedUp()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// Temporary TEMP and settings; the app is made by Start().
class AppHarness {
public:
    AppHarness() {
        TestQtApp();
        qputenv("TEMP", dir.path().toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("settings"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("settings"));
    }
    ~AppHarness() {
        if (app) app->ExitInstance();
        app.reset();
    }

    Application& Start(const std::vector<std::string>& arguments = {}) {
        AppServices s;
        s.messages = &messages;
        s.files = &files;
        s.documentIo = StandardDocumentIo();
        s.aboutBox = [this](QWidget*) {
            ++aboutShown;
            stepsAtAbout = app->Steps();
            if (atAbout) atAbout();
        };
        s.introduction = [this](QWidget*) { ++introShown; };
        s.soundDevice = soundDevice;
        s.preferencesFallbackDir = dir.filePath("fallback").toStdString();
        s.recoveryDir = recoveryDir;
        QDir().mkpath(dir.filePath("fallback"));
        app = std::make_unique<Application>(std::move(s));
        app->InitInstance(ParseCommandLine(arguments).document);
        WaitUntilStartedUp(*app);
        return *app;
    }

    std::string PrefsPath() const { return dir.filePath("ZorvelW.Par").toStdString(); }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    ScriptedMessages messages;
    ScriptedFiles files;
    int aboutShown = 0;
    int introShown = 0;
    std::vector<std::string> stepsAtAbout;
    // The tone player's device (none: silence).
    std::function<std::unique_ptr<WaveOutput>()> soundDevice;
    std::function<void()> atAbout;  // runs while the About box would be open
    std::string recoveryDir;        // none: no recovery copies
    std::unique_ptr<Application> app;
};

// Saves a widget's picture under $ZORVEL_SCREENSHOT_DIR.
void SaveScreenshot(QWidget& widget, const char* name);

}  // namespace zorvel::testing
