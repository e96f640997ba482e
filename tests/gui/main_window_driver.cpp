/*
 * Runs the real application on temporary files and settings and answers whatever it asks. Message
 * boxes return at once with a scripted or default answer, while a 20 ms timer looks for an active
 * modal dialog and passes it to the next queued handler. A test therefore queues its handler
 * before the call that opens the dialog. StartWindow comes first, since it creates the application
 * and sets the frame and view that the other fixture methods use.
 */
#include "gui/main_window_driver.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTest>

#include "gui/document_io.h"
#include "gui/gui_test_app.h"

namespace zorvel::testing {

void SaveShot(const QImage& image, const QString& name) {
    const QString dir = ScreenshotDir();
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    image.save(dir + "/" + name + ".png");
}

MessageAnswer LoggedMessages::Ask(const std::string& text, const std::string& caption,
                                  MessageButtons buttons, MessageIcon icon,
                                  MessageAnswer defaultAnswer) {
    log.push_back(text);
    captions.push_back(caption);
    icons.push_back(icon);
    defaults.push_back(defaultAnswer);
    // A box with only an OK button takes nothing from the queue, so scripted answers line up with
    // the questions alone.
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (answers.empty())
        return yesToUnscriptedYesNo && buttons == MessageButtons::YesNo ? MessageAnswer::Yes
                                                                        : defaultAnswer;
    const MessageAnswer a = answers.front();
    answers.pop_front();
    return a;
}

Student::Student(bool photograph) : m_photograph(photograph) {
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
    m_timer.start();
}

void Student::Poll() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // A dialog whose handler is still running is left alone, so it is not logged twice and does
    // not use up a second handler.
    if (dialog == nullptr || dialog == m_current) return;
    m_current = dialog;
    captions.push_back(dialog->windowTitle().toStdString());
    if (m_photograph) {
        // The title becomes a file name: "Save As..." gives "dialog_Save_As". Dialogs with the
        // same title share one picture.
        const QString shot =
            "dialog_" +
            dialog->windowTitle().simplified().replace(' ', '_').remove('.').remove('-');
        if (photographed.insert(shot).second) SaveShot(dialog->grab().toImage(), shot);
    }
    if (handlers.empty()) {
        ++unexpected;
        dialog->reject();
    } else {
        // The handler leaves the queue before it runs, so it can call Expect itself without
        // disturbing the entry being executed.
        Handler h = std::move(handlers.front());
        handlers.pop_front();
        h(*dialog);
    }
    // A dialog that is still open after its handler is met again at a later tick and takes the
    // next handler.
    m_current = nullptr;
}

void ClickButton(QDialog& d, const QString& text) {
    for (QPushButton* b : d.findChildren<QPushButton*>()) {
        if (b->text() == text) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

void MainWindowFixture::StartWindow(const char* fileName, bool photographDialogs,
                                    std::function<std::unique_ptr<WaveOutput>()> soundDevice) {
    EnsureGuiApp();
    // The student is watching before the application exists, so a dialog raised during start-up
    // can be answered too.
    student = std::make_unique<Student>(photographDialogs);
    ASSERT_TRUE(temp.isValid());
    qputenv("TEMP", temp.path().toLocal8Bit());
    // The recent-file list goes to this test's own settings, never to the user's.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, SettingsDir());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, SettingsDir());
    files.path = (temp.path() + "/" + QString::fromLatin1(fileName)).toStdString();
    AppServices services;
    services.messages = &messages;
    services.files = &files;
    services.documentIo = StandardDocumentIo();
    services.aboutBox = [](QWidget*) {};
    services.introduction = [](QWidget*) {};
    services.soundDevice = std::move(soundDevice);
    app = std::make_unique<Application>(std::move(services));
    app->InitInstance({});
    frame = app->Frame();
    ASSERT_NE(frame, nullptr);
    // The start-up ends after the first frame, with the welcome box.
    QElapsedTimer wait;
    wait.start();
    // Start-up work needs the event loop, so events are pumped here until the view reports it done
    // or ten seconds have passed.
    while (wait.elapsed() < 10000 && !frame->View()->StartedUp()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    frame->resize(1024, 768);
    frame->show();
    view = frame->View();
}

// This runs even when StartWindow stopped at a failed assertion, hence the null checks. The view
// is questioned before its frame closes.
void MainWindowFixture::TearDown() {
    // What a page draws between paints reaches the screen only inside the area it names.
    if (view != nullptr) {
        EXPECT_EQ(view->DrawingsBeyondTheirArea(), 0);
    }
    if (frame != nullptr) frame->close();
    if (app) app->ExitInstance();
}

QPushButton* MainWindowFixture::ButtonOf(const char* caption) {
    for (QPushButton* b : view->findChildren<QPushButton*>())
        if (b->text() == caption && b->isVisible()) return b;
    return nullptr;
}

QImage MainWindowFixture::Shot() {
    view->repaint();
    return ShownOnScreen(*view);
}

}  // namespace zorvel::testing
