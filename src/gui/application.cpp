/*
 * Brings the program up around a single document and takes it down again, keeping two copies of
 * the preferences in step. Start-up loads the program's copy, hands it to the new document, then
 * builds the frame, shows a document and adds the session watcher and recovery. While running,
 * changes go into the document's copy and are copied back from there. Exit runs roughly in reverse
 * and writes the program's copy last. A session end or signal sets one flag, which start-up and
 * exit both read to decide whether recovery work is offered or kept.
 */
#include "gui/application.h"

#include <QDir>
#include <QStandardPaths>

#include "core/document.h"
#include "core/message_service.h"
#include "gui/file_names.h"
#include "gui/main_window.h"
#include "gui/page_view.h"
#include "gui/preferences_dialog.h"
#include "gui/session_end.h"
#include "gui/work_recovery.h"

namespace zorvel {

Application* Application::m_instance = nullptr;

namespace {

// Without TEMP the preferences file lives in the per-user configuration directory.
std::string FallbackPreferencesDir(const std::string& configured) {
    if (!configured.empty()) {
        return configured;
    }
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (dir.isEmpty()) {
        dir = QDir::homePath();
    }
    // The location returned need not exist yet, so the folder is created before a path inside it
    // is used.
    QDir().mkpath(dir);
    return dir.toStdString();
}

}  // namespace

Application::Application(AppServices services) : m_services(std::move(services)) {
    m_instance = this;
}

Application::~Application() {
    ExitInstance();
    m_instance = nullptr;
}

void Application::InitInstance(const std::string& document) {
    // ExitInstance does nothing until this is set, so an application that was never started writes
    // no preferences file.
    m_running = true;
    Step("drawing objects");
    m_prefsPath = BuildPreferencesPath(FallbackPreferencesDir(m_services.preferencesFallbackDir));
    Step("preferences path");
    LoadPreferences(m_prefs, m_prefsPath, m_services.messages);
    Step("preferences loaded");
    m_recent.Load();
    Step("recent files");

    // The document, the frame and the view, in this order; then the view's first update.
    m_doc = std::make_unique<Document>(m_prefs);
    m_files.DocumentCreated();
    Step("document");
    m_frame = std::make_unique<MainWindow>(*this);
    Step("frame");
    if (document.empty() || !m_files.OpenPath(FileNameFromBytes(document))) {
        // A document that cannot be opened leaves the program with a new one, not without
        // a window.
        m_files.NewAtStartup();
    }
    m_frame->View()->InitialUpdate();
    m_sessionEnd = std::make_unique<SessionEndWatcher>(*this);
    if (!m_services.recoveryDir.empty()) {
        m_recovery = std::make_unique<WorkRecovery>(*this, m_services.recoveryDir);
        if (!m_keepRecoveryAtExit) {  // a signal during the welcome box: nothing is asked now
            m_recovery->OfferLeftWork();
        }
    }
}

// The order matters: recovery is finished while the document still exists, the view is shut down
// before its frame goes, and the document outlives both. Clearing m_running first makes a second
// call, such as the destructor's, return at once.
void Application::ExitInstance() {
    if (!m_running) {
        return;
    }
    m_running = false;
    m_sessionEnd.reset();
    if (m_recovery != nullptr) {
        if (m_keepRecoveryAtExit) {
            m_recovery->Refresh();
        }
        m_recovery->Finish(m_keepRecoveryAtExit);
        m_recovery.reset();
    }
    if (m_frame != nullptr) {
        m_frame->View()->Shutdown();
        Step("view destroyed");
        m_frame.reset();
        Step("frame destroyed");
    }
    if (m_doc != nullptr) {
        m_doc->DeleteContents();
        // Taken before the document is released, so that the save below writes the preferences as
        // last edited.
        m_prefs = m_doc->prefs;
        m_doc.reset();
        Step("document destroyed");
    }
    SavePreferences(m_prefs, m_prefsPath, m_services.messages);
    Step("preferences saved");
}

void Application::CopyPreferencesFromDocument() {
    if (m_doc != nullptr) {
        m_prefs = m_doc->prefs;
    }
}

void Application::WorkMayHaveChanged() {
    if (m_recovery != nullptr) {
        m_recovery->Refresh();
    }
}

// Returns false only when SaveModified does, which stops the session end. Without permission to
// ask, the flag is set so that ExitInstance refreshes the copy once more and keeps it.
bool Application::CommitSessionData(bool mayAsk) {
    if (!mayAsk) {
        m_keepRecoveryAtExit = true;
        WorkMayHaveChanged();
        return true;
    }
    if (!m_files.SaveModified()) {
        return false;
    }
    if (m_recovery != nullptr && m_files.IsModified()) {
        m_recovery->Decline();  // answered No: the work is not to be kept
    }
    return true;
}

void Application::EndOnSignal() {
    m_keepRecoveryAtExit = true;
    WorkMayHaveChanged();
}

void Application::RunPreferencesDialog() {
    if (m_doc == nullptr || m_frame == nullptr) {
        return;
    }
    PreferencesDialog dialog(m_doc->prefs, *m_services.messages, m_frame.get());
    if (dialog.exec() == QDialog::Accepted) {
        m_doc->prefs.computerId = dialog.ComputerId();
        m_doc->prefs.allowForSem = dialog.AllowForSem();
        m_doc->prefs.defaultSpeed = dialog.DefaultSpeed();
        m_frame->SetSpeed(dialog.DefaultSpeed());
    }
    // Runs after Cancel too; the document's values are then not reassigned here.
    CopyPreferencesFromDocument();
    m_frame->View()->OnUpdate();
}

void Application::SetSoundMode(int mode) {
    if (m_doc == nullptr) {
        return;
    }
    // The document's copy is set first, because the next call overwrites the program's copy with
    // it.
    m_doc->prefs.soundMode = static_cast<std::int16_t>(mode);
    CopyPreferencesFromDocument();
    if (m_frame != nullptr) {
        m_frame->View()->OnSoundModeChanged();
    }
}

}  // namespace zorvel
