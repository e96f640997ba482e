#pragma once

// The real main window, headless, for tests that drive whole sessions: scripted message
// boxes and file dialogs, a "student" who answers the modal dialogs as they open, and a
// fixture that starts the application on a 1024 x 768 frame.

#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/message_service.h"
#include "core/wave_output.h"
#include "gui/application.h"
#include "gui/main_window.h"
#include "gui/page_view.h"

namespace zorvel::testing {

// Saves a picture as <name>.png under $ZORVEL_SCREENSHOT_DIR (nothing when it is not set).
void SaveShot(const QImage& image, const QString& name);

// Message boxes: every one is logged; questions take the next scripted answer, the default
// when none (or Yes to a Yes/No question, with `yesToUnscriptedYesNo`).
class LoggedMessages : public MessageService {
public:
    MessageAnswer Ask(const std::string& text, const std::string& caption, MessageButtons buttons,
                      MessageIcon icon, MessageAnswer defaultAnswer) override;
    bool yesToUnscriptedYesNo = false;
    std::vector<std::string> log;
    std::vector<std::string> captions;
    std::vector<MessageIcon> icons;
    std::vector<MessageAnswer> defaults;
    std::deque<MessageAnswer> answers;
};

// The open and save dialogs both choose `path`.
class FixedFiles : public FileChooser {
public:
    std::optional<std::string> ChooseOpen() override { return path; }
    std::optional<std::string> ChooseSave(const std::string&) override { return path; }
    std::string path;
};

// Answers the modal dialogs as they open: each handler gets the dialog and returns when it has
// typed and clicked. Captions are logged in order; a dialog nobody expects is cancelled and
// counted. With `photograph`, each kind of dialog is photographed once.
class Student : public QObject {
public:
    using Handler = std::function<void(QDialog&)>;
    explicit Student(bool photograph = false);
    void Expect(Handler h) { handlers.push_back(std::move(h)); }
    std::vector<std::string> captions;
    std::deque<Handler> handlers;
    std::set<QString> photographed;
    int unexpected = 0;

private:
    void Poll();
    bool m_photograph;
    QTimer m_timer;
    QDialog* m_current = nullptr;
};

// Clicks the dialog's button with this text; a failure when there is none.
void ClickButton(QDialog& d, const QString& text);

// The application with its main window shown at 1024 x 768; the test's documents are saved to
// and opened from one file in a temporary directory, its settings stay in that directory.
class MainWindowFixture : public ::testing::Test {
protected:
    // Call from SetUp through ASSERT_NO_FATAL_FAILURE.
    void StartWindow(const char* fileName, bool photographDialogs,
                     std::function<std::unique_ptr<WaveOutput>()> soundDevice = {});
    void TearDown() override;

    // The visible page button with this caption, or null.
    QPushButton* ButtonOf(const char* caption);
    // The view as the student sees it, buttons included, after any pending repaint.
    QImage Shot();
    QString SettingsDir() const { return temp.filePath("settings"); }

    QTemporaryDir temp;
    LoggedMessages messages;
    FixedFiles files;
    std::unique_ptr<Application> app;
    MainWindow* frame = nullptr;
    PageView* view = nullptr;
    std::unique_ptr<Student> student;
};

}  // namespace zorvel::testing
