#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/preferences.h"
#include "core/random.h"
#include "gui/document_commands.h"
#include "gui/document_io.h"
#include "gui/recent_files.h"

class QPrinter;
class QWidget;

namespace zorvel {

class MainWindow;
class Document;
class SessionEndWatcher;
class WorkRecovery;
class FileChooser;
class MessageService;
class WaveOutput;

// What the application asks of its surroundings; tests replace each part.
struct AppServices {
    MessageService* messages = nullptr;
    FileChooser* files = nullptr;
    DocumentIo documentIo;
    // Modal windows owned by the frame.
    std::function<void(QWidget* owner)> aboutBox;
    std::function<void(QWidget* owner)> introduction;
    // The sound output device of the tone player; none: silence.
    std::function<std::unique_ptr<WaveOutput>()> soundDevice;
    // The print dialog before printing; true to print. Preview and setup use Qt's dialogs.
    std::function<bool(QPrinter& printer, QWidget* owner)> printDialog;
    // Where the preferences file goes when TEMP is not set; empty: the per-user
    // configuration directory.
    std::string preferencesFallbackDir;
    // The folder of the recovery copies of unsaved work; empty: no copies are kept.
    std::string recoveryDir;
};

// The application object: start-up and exit in their fixed order, the program-wide
// preferences, the recent files, the one document, the main frame and the random generator.
class Application {
public:
    explicit Application(AppServices services);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Start-up; `arguments` are the command-line words after the program name, taken
    // together as one document path.
    // Opens `document` (a file name as bytes; empty: a new document) at start-up.
    void InitInstance(const std::string& document);
    // Exit, after the main window has been closed: view, frame and document are destroyed
    // and the preferences file is written. Safe to call twice.
    void ExitInstance();

    Preferences& ProgramPrefs() { return m_prefs; }
    const std::string& PreferencesPath() const { return m_prefsPath; }
    Document* GetDocument() const { return m_doc.get(); }
    MainWindow* Frame() const { return m_frame.get(); }
    DocumentCommands& Files() { return m_files; }
    RecentFiles& Recent() { return m_recent; }
    RandomGenerator& Random() { return m_random; }
    AppServices& Services() { return m_services; }
    MessageService& Messages() { return *m_services.messages; }

    // Edit > Preferences: the dialog edits the document's copy, then the program's copy is
    // refreshed and the view repaints.
    void RunPreferencesDialog();
    // Sound menu: 0 none, 1 beep, 2 full.
    void SetSoundMode(int mode);
    // The document's preferences become the program's.
    void CopyPreferencesFromDocument();

    // The work may have changed (after a command, a new, opened or saved document): the
    // recovery copy follows.
    void WorkMayHaveChanged();
    // The desktop session ends. With `mayAsk` the student is asked about unsaved work (false:
    // Cancel, the session should not end); otherwise the work goes into the recovery copy,
    // which the exit then keeps.
    bool CommitSessionData(bool mayAsk);
    // A termination signal: the work goes into the recovery copy, which the exit keeps.
    void EndOnSignal();
    // None when no recovery folder was given.
    WorkRecovery* Recovery() const { return m_recovery.get(); }

    // Records a start-up or exit step (read by tests to check the order).
    void Step(const char* name) { m_steps.emplace_back(name); }
    const std::vector<std::string>& Steps() const { return m_steps; }

    // The one application while it exists.
    static Application* Instance() { return m_instance; }

private:
    static Application* m_instance;

    AppServices m_services;
    Preferences m_prefs{};
    std::string m_prefsPath;
    RecentFiles m_recent;
    std::unique_ptr<Document> m_doc;
    std::unique_ptr<MainWindow> m_frame;
    DocumentCommands m_files{*this};
    std::unique_ptr<WorkRecovery> m_recovery;
    std::unique_ptr<SessionEndWatcher> m_sessionEnd;
    bool m_keepRecoveryAtExit = false;
    RandomGenerator m_random;
    std::vector<std::string> m_steps;
    bool m_running = false;
};

}  // namespace zorvel
