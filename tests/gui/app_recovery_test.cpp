// Recovery copies of unsaved work, the end of the desktop session and termination signals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <chrono>
#include <thread>

#include "core/document.h"
#include "core/document_file.h"
#include "core/preferences.h"
#include "drawing/command_ids.h"
#include "gui/app_test_support.h"
#include "gui/main_window.h"
#include "gui/work_recovery.h"
#include "recovery_work.h"

extern char** environ;

namespace zorvel::testing {
namespace {

std::vector<std::uint8_t> ReadAll(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

// The names in a folder with the given ending ("" for all).
QStringList Names(const QString& folder, const char* ending = "") {
    QStringList names;
    for (const QString& n : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (n.endsWith(QLatin1String(ending))) names << n;
    }
    return names;
}

QStringList Temporaries(const QString& folder) {
    return Names(folder).filter(QRegularExpression(QStringLiteral("^\\.zv-")));
}

std::string RecoverQuestion(const QString& copy) {
    const QDateTime written = QFileInfo(copy).lastModified();
    return "Recover the unsaved work from " +
           written.toString(QStringLiteral("yyyy-MM-dd hh:mm")).toStdString() + "?";
}

class RecoveryTest : public ::testing::Test {
protected:
    RecoveryTest() { h.recoveryDir = Folder().toStdString(); }
    QString Folder() const { return h.dir.filePath(QStringLiteral("recovery")); }
    QStringList Copies() const { return Names(Folder(), ".zv"); }
    AppHarness h;
};

// The copy follows the work: written when the work changes (a command, or a recorded result
// seen by the counts check), gone once it is saved, after File-New and at a clean exit.
TEST_F(RecoveryTest, CopyFollowsTheUnsavedWork) {
    Application& app = h.Start();
    ASSERT_NE(app.Recovery(), nullptr);
    EXPECT_TRUE(Copies().isEmpty());
    Document& doc = *app.GetDocument();

    MakeUnsavedWork(doc);
    app.Frame()->OnCommand(cmd::kRedraw);  // any command
    ASSERT_EQ(Copies().size(), 1);
    const std::string copy = app.Recovery()->CopyPath();
    EXPECT_EQ(ReadAll(copy), SerializeDocument(doc));

    // A group recorded inside a tick is found by the counts check, within a second.
    doc.resting.results.push_back(std::make_unique<RestingResult>());
    QTRY_COMPARE_WITH_TIMEOUT(ReadAll(copy), SerializeDocument(doc), 3000);

    h.files.savePaths = {h.Path("lab.zv").toStdString()};
    app.Frame()->OnCommand(cmd::kFileSave);
    EXPECT_TRUE(Copies().isEmpty());

    doc.restingGraph.points[0].vexp = -1;  // a point edit, then its dialog's command ends
    app.Frame()->OnCommand(cmd::kRedraw);
    EXPECT_EQ(ReadAll(copy), SerializeDocument(doc));
    h.messages.answers = {MessageAnswer::Yes /* new? */, MessageAnswer::No /* save changes? */};
    app.Frame()->OnCommand(cmd::kFileNew);
    EXPECT_TRUE(Copies().isEmpty());

    MakeUnsavedWork(doc);
    app.WorkMayHaveChanged();
    ASSERT_EQ(Copies().size(), 1);
    h.messages.answers = {MessageAnswer::No};  // the student declines to save at exit
    app.Frame()->show();
    ASSERT_TRUE(app.Frame()->close());
    app.ExitInstance();
    EXPECT_TRUE(Names(Folder()).isEmpty()) << Names(Folder()).join(' ').toStdString();
    EXPECT_TRUE(Temporaries(h.dir.path()).isEmpty());
}

struct Child {
    pid_t pid = -1;
    int input = -1;   // its standard input
    int output = -1;  // its standard output
};

Child SpawnRecoveryChild(const std::vector<std::string>& arguments) {
    int in[2];
    int out[2];
    EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<std::string> words = {ZORVEL_RECOVERY_CHILD};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    Child child;
    EXPECT_EQ(posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    child.input = in[1];
    child.output = out[0];
    return child;
}

// The next line of the child's output (empty at its end or after 30 seconds).
std::string ReadLine(int fd) {
    std::string line;
    char c = 0;
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, 30000) == 1 && ::read(fd, &c, 1) == 1 && c != '\n') {
        line += c;
    }
    return line;
}

std::string ReadRest(int fd) {
    std::string rest;
    char buffer[256];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        rest.append(buffer, static_cast<std::size_t>(n));
    return rest;
}

std::int32_t SavedComputerId(const std::string& prefsPath) {
    Preferences prefs{};
    const auto bytes = ReadAll(prefsPath);
    PreferencesFromBytes(prefs, bytes.data(), bytes.size());
    return prefs.computerId;
}

// A program killed with unsaved work: at the next start its work is offered with the time
// it was kept; Yes gives back the same results as an unsaved document, No deletes them.
// SIGTERM ends the program cleanly (preferences written) and keeps the copy as well.
TEST_F(RecoveryTest, WorkOfAKilledProgramIsOfferedAtTheNextStart) {
    const Document expected = ExpectedWork();
    for (const int signalNumber : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(signalNumber == SIGKILL ? "SIGKILL" : "SIGTERM");
        AppHarness next;  // its own TEMP, which the child inherits
        next.recoveryDir = Folder().toStdString();
        const std::string prefs = next.PrefsPath();

        Child child = SpawnRecoveryChild({"work", Folder().toStdString()});
        ASSERT_EQ(ReadLine(child.output), "ready");
        ASSERT_EQ(Copies().size(), 1);
        ASSERT_EQ(::kill(child.pid, signalNumber), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
        ::close(child.input);
        ::close(child.output);
        if (signalNumber == SIGTERM) {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(SavedComputerId(prefs), 4242);
        } else {
            EXPECT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(SavedComputerId(prefs), 1);
        }
        const QStringList copies = Copies();
        ASSERT_EQ(copies.size(), 1);
        EXPECT_TRUE(Temporaries(Folder()).isEmpty());
        const std::string question = RecoverQuestion(Folder() + "/" + copies[0]);

        {
            // A box closed without an answer (the program ended meanwhile) deletes nothing.
            AppHarness unanswered;
            unanswered.recoveryDir = Folder().toStdString();
            unanswered.messages.answers = {MessageAnswer::Ok};
            unanswered.Start();
            EXPECT_EQ(unanswered.messages.Texts(), std::vector<std::string>{question});
            unanswered.app->ExitInstance();
            EXPECT_EQ(Copies(), copies);
        }
        qputenv("TEMP", next.dir.path().toLocal8Bit());  // the harness above had its own
        const bool recover = signalNumber == SIGKILL;
        next.messages.answers = {recover ? MessageAnswer::Yes : MessageAnswer::No};
        Application& app = next.Start();
        ASSERT_EQ(next.messages.asked.size(), 1u);
        EXPECT_EQ(next.messages.asked[0].text, question);
        EXPECT_EQ(next.messages.asked[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(next.messages.asked[0].icon, MessageIcon::Question);
        if (recover) {
            EXPECT_EQ(SerializeDocument(*app.GetDocument()), SerializeDocument(expected));
            EXPECT_TRUE(app.Files().IsModified());
            EXPECT_EQ(app.Frame()->windowTitle(), "Untitled - ZORVEL for Windows");
            // The left copy is gone; this run keeps its own copy of the recovered work.
            EXPECT_EQ(
                Copies(),
                QStringList{
                    QFileInfo(QString::fromStdString(app.Recovery()->CopyPath())).fileName()});
            EXPECT_EQ(ReadAll(app.Recovery()->CopyPath()), SerializeDocument(expected));
            next.messages.answers = {MessageAnswer::No};
            app.Frame()->show();
            app.Frame()->close();
        } else {
            EXPECT_TRUE(app.GetDocument()->resting.results.empty());
            EXPECT_FALSE(app.Files().IsModified());
            EXPECT_TRUE(Copies().isEmpty());
        }
        next.app->ExitInstance();
        EXPECT_TRUE(Names(Folder()).isEmpty()) << Names(Folder()).join(' ').toStdString();
    }
}

// SIGTERM in the middle of a save: the program's handler removes the half-written file, the
// save fails, the old file stays, and the program ends cleanly keeping the unsaved work.
TEST_F(RecoveryTest, SaveInterruptedBySigtermLeavesTheOldFileAndNoTemporaryFile) {
    const QString docs = h.dir.filePath(QStringLiteral("docs"));
    ASSERT_TRUE(QDir().mkpath(docs));
    const std::string file = (docs + "/lab.zv").toStdString();
    ASSERT_EQ(SaveDocument(file, Document(ExpectedWork().prefs)), std::nullopt);
    const auto old = ReadAll(file);

    Child child = SpawnRecoveryChild({"save", Folder().toStdString(), file});
    ASSERT_EQ(ReadLine(child.output), "ready");
    ASSERT_EQ(ReadLine(child.output), "saving");
    ASSERT_EQ(Temporaries(docs).size(), 1);
    ASSERT_EQ(::kill(child.pid, SIGTERM), 0);
    // The handler has run once the half-written file is gone; then the write may go on.
    for (int i = 0; i < 3000 && !Temporaries(docs).isEmpty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(Temporaries(docs).isEmpty());
    ::close(child.input);
    const std::string rest = ReadRest(child.output);
    ::close(child.output);
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(rest, "asked: Failed to save document.\n");
    EXPECT_EQ(ReadAll(file), old);
    EXPECT_EQ(Names(docs), QStringList{"lab.zv"});
    ASSERT_EQ(Copies().size(), 1);
    EXPECT_EQ(ReadAll((Folder() + "/" + Copies()[0]).toStdString()),
              SerializeDocument(ExpectedWork()));
}

// The end of the desktop session: with interaction the save question (Cancel stops the
// logout, No discards the copy); without, the copy is written and outlives the exit.
TEST_F(RecoveryTest, SessionEndAsksOrKeepsTheWork) {
    Application& app = h.Start();
    MakeUnsavedWork(*app.GetDocument());
    app.WorkMayHaveChanged();

    h.messages.answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(app.CommitSessionData(true));
    EXPECT_EQ(h.messages.Texts(), std::vector<std::string>{"Save changes to Untitled?"});
    EXPECT_EQ(Copies().size(), 1);

    h.messages.answers = {MessageAnswer::No};
    EXPECT_TRUE(app.CommitSessionData(true));
    EXPECT_TRUE(Copies().isEmpty());
    app.Frame()->OnCommand(cmd::kRedraw);  // unchanged work stays declined
    EXPECT_TRUE(Copies().isEmpty());
    app.GetDocument()->resting.results.push_back(std::make_unique<RestingResult>());
    app.Frame()->OnCommand(cmd::kRedraw);  // new work is kept again
    EXPECT_EQ(Copies().size(), 1);
    const auto work = SerializeDocument(*app.GetDocument());

    h.messages.asked.clear();
    EXPECT_TRUE(app.CommitSessionData(false));
    EXPECT_TRUE(h.messages.asked.empty());
    app.ExitInstance();
    ASSERT_EQ(Copies().size(), 1);
    EXPECT_EQ(ReadAll((Folder() + "/" + Copies()[0]).toStdString()), work);

    AppHarness next;
    next.recoveryDir = Folder().toStdString();
    next.messages.answers = {MessageAnswer::Yes};
    next.Start();
    EXPECT_EQ(SerializeDocument(*next.app->GetDocument()), work);
}

}  // namespace
}  // namespace zorvel::testing
