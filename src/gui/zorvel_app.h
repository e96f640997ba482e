#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/document_commands.h"
#include "gui/document_io.h"
#include "core/preferences.h"
#include "gui/recent_files.h"
#include "core/random.h"

class QPrinter;
class QWidget;

namespace zorvel {

class CMainFrame;
class CZorvelDoc;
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
};

// The application object: start-up and exit in their fixed order, the program-wide
// preferences, the recent files, the one document, the main frame and the random generator.
class CZorvelApp {
public:
    explicit CZorvelApp(AppServices services);
    ~CZorvelApp();
    CZorvelApp(const CZorvelApp&) = delete;
    CZorvelApp& operator=(const CZorvelApp&) = delete;

    // Start-up; `arguments` are the command-line words after the program name, taken
    // together as one document path.
    void InitInstance(const QStringList& arguments);
    // Exit, after the main window has been closed: view, frame and document are destroyed
    // and the preferences file is written. Safe to call twice.
    void ExitInstance();

    Preferences& ProgramPrefs() { return prefs_; }
    const std::string& PreferencesPath() const { return prefsPath_; }
    CZorvelDoc* Document() const { return doc_.get(); }
    CMainFrame* Frame() const { return frame_.get(); }
    CDocumentCommands& Files() { return files_; }
    RecentFiles& Recent() { return recent_; }
    RandomGenerator& Random() { return random_; }
    AppServices& Services() { return services_; }
    MessageService& Messages() { return *services_.messages; }

    // Edit > Preferences: the dialog edits the document's copy, then the program's copy is
    // refreshed and the view repaints.
    void RunPreferencesDialog();
    // Sound menu: 0 none, 1 beep, 2 full.
    void SetSoundMode(int mode);
    // The document's preferences become the program's.
    void CopyPreferencesFromDocument();

    // Records a start-up or exit step (read by tests to check the order).
    void Step(const char* name) { steps_.emplace_back(name); }
    const std::vector<std::string>& Steps() const { return steps_; }

    // The one application while it exists.
    static CZorvelApp* Instance() { return instance_; }

private:
    static CZorvelApp* instance_;

    AppServices services_;
    Preferences prefs_{};
    std::string prefsPath_;
    RecentFiles recent_;
    std::unique_ptr<CZorvelDoc> doc_;
    std::unique_ptr<CMainFrame> frame_;
    CDocumentCommands files_{*this};
    RandomGenerator random_;
    std::vector<std::string> steps_;
    bool running_ = false;
};

}  // namespace zorvel
