/*
 * Runs the program from start-up to exit around one document and one frame. InitInstance loads the
 * preferences, builds document and frame, opens a path or a new document and then starts the view;
 * ExitInstance takes them down in reverse and writes the preferences last. Preferences exist
 * twice, in prefs_ and in the document's m_Prefs: edits go to the document's copy, and
 * CopyPreferencesFromDocument carries them back to prefs_.
 */
#include "gui/zorvel_app.h"

#include <QDir>
#include <QStandardPaths>

#include "gui/main_frame.h"
#include "core/message_service.h"
#include "gui/preferences_dialog.h"
#include "gui/zorvel_view.h"
#include "core/document.h"

namespace zorvel {

CZorvelApp* CZorvelApp::instance_ = nullptr;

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
    QDir().mkpath(dir);
    return dir.toStdString();
}

// The whole command-line tail is one path; surrounding double quotes are dropped.
QString CommandLineDocument(const QStringList& arguments) {
    QString path = arguments.join(QLatin1Char(' ')).trimmed();
    // A lone quote both starts and ends the string, so the length test leaves it as it is. For "a
    // b" in quotes, 5 characters, mid(1, 3) keeps a b.
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"'))) {
        path = path.mid(1, path.size() - 2);
    }
    return path;
}

}  // namespace

CZorvelApp::CZorvelApp(AppServices services) : services_(std::move(services)) {
    instance_ = this;
}

CZorvelApp::~CZorvelApp() {
    ExitInstance();
    instance_ = nullptr;
}

void CZorvelApp::InitInstance(const QStringList& arguments) {
    // Set before the first step, because ExitInstance does nothing while this is false.
    running_ = true;
    Step("drawing objects");
    prefsPath_ = BuildPreferencesPath(FallbackPreferencesDir(services_.preferencesFallbackDir));
    Step("preferences path");
    LoadPreferences(prefs_, prefsPath_, services_.messages);
    Step("preferences loaded");
    recent_.Load();
    Step("recent files");

    // The document, the frame and the view, in this order; then the view's first update.
    doc_ = std::make_unique<CZorvelDoc>(prefs_);
    files_.DocumentCreated();
    Step("document");
    frame_ = std::make_unique<CMainFrame>(*this);
    Step("frame");
    const QString path = CommandLineDocument(arguments);
    if (path.isEmpty() || !files_.OpenPath(path)) {
        // A document that cannot be opened leaves the program with a new one, not without
        // a window.
        files_.NewAtStartup();
    }
    frame_->View()->InitialUpdate();
}

void CZorvelApp::ExitInstance() {
    // The destructor calls this again after a normal exit; the flag keeps the preferences from
    // being saved a second time.
    if (!running_) {
        return;
    }
    running_ = false;
    if (frame_ != nullptr) {
        // The pages go first, while the frame and the document they work with still exist.
        frame_->View()->Shutdown();
        Step("view destroyed");
        frame_.reset();
        Step("frame destroyed");
    }
    if (doc_ != nullptr) {
        doc_->DeleteContents();
        // Taken over before the document is deleted, since SavePreferences below writes prefs_ and
        // not the document's copy.
        prefs_ = doc_->m_Prefs;
        doc_.reset();
        Step("document destroyed");
    }
    SavePreferences(prefs_, prefsPath_, services_.messages);
    Step("preferences saved");
}

void CZorvelApp::CopyPreferencesFromDocument() {
    if (doc_ != nullptr) {
        prefs_ = doc_->m_Prefs;
    }
}

void CZorvelApp::RunPreferencesDialog() {
    if (doc_ == nullptr || frame_ == nullptr) {
        return;
    }
    CPreferencesDlg dialog(doc_->m_Prefs, *services_.messages, frame_.get());
    if (dialog.exec() == QDialog::Accepted) {
        doc_->m_Prefs.computerId = dialog.ComputerId();
        doc_->m_Prefs.allowForSem = dialog.AllowForSem();
        doc_->m_Prefs.defaultSpeed = dialog.DefaultSpeed();
        frame_->SetSpeed(dialog.DefaultSpeed());
    }
    // Runs after Cancel too; the document's copy is then unchanged by the dialog.
    CopyPreferencesFromDocument();
    frame_->View()->OnUpdate();
}

void CZorvelApp::SetSoundMode(int mode) {
    if (doc_ == nullptr) {
        return;
    }
    doc_->m_Prefs.soundMode = static_cast<std::int16_t>(mode);
    CopyPreferencesFromDocument();
    if (frame_ != nullptr) {
        frame_->View()->OnSoundModeChanged();
    }
}

}  // namespace zorvel
