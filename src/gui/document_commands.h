#pragma once

#include <QString>
#include <optional>
#include <string>

#include "core/document_changes.h"
#include "core/file_stamp.h"

namespace zorvel {

class Application;

// File-New, Open, Save, Save As and the question before a modified document is replaced:
// the single-document file handling of the application.
class DocumentCommands {
public:
    explicit DocumentCommands(Application& app) : m_app(app) {}

    // A freshly made document holds no work yet.
    void DocumentCreated();
    // The start-up document: the first new document of a run asks nothing.
    void NewAtStartup();

    void New();
    void Open();
    // Opens the given file (command line, recent files, Open); false when it was not opened.
    bool OpenPath(const QString& path);
    // Start-up: the recovery copy at `path` becomes the document, untitled and unsaved.
    bool OpenRecovered(const std::string& path);
    bool Save();
    bool SaveAs();
    // Asks "Save changes to %1?" when the work is not on disk; false when the user cancels
    // or the save fails.
    bool SaveModified();

    bool IsModified() const;
    void MarkModified() { m_changes.MarkModified(); }
    const QString& Path() const { return m_path; }
    // "Untitled" or the file's name.
    QString Title() const;

private:
    // Asks the File-New question, except for the first new document of the run.
    bool ConfirmNew();
    void ResetToNew();
    bool SaveTo(const QString& path);
    // Before the document's own file is replaced: if another program changed it since it was
    // opened or saved, asks whether to overwrite it; false to leave it.
    bool MayOverwrite(const QString& path);
    void SetPath(const QString& path);
    // The document is now the file at `path` (opened or saved): clean, titled, listed first.
    void BecomeFile(const QString& path);
    // Stores the recent files and shows them in the File menu.
    void PublishRecentFiles();

    Application& m_app;
    DocumentChanges m_changes;
    QString m_path;
    // The file as it was when it was opened or last saved here.
    std::optional<FileStamp> m_stamp;
    bool m_firstNewDocument = true;
};

}  // namespace zorvel
