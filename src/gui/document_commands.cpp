#include "gui/document_commands.h"

#include <QFileInfo>

#include "core/document.h"
#include "core/message_service.h"
#include "gui/app_texts.h"
#include "gui/application.h"
#include "gui/file_names.h"
#include "gui/main_window.h"
#include "gui/page_view.h"

namespace zorvel {

namespace {

std::string ReplaceFirst(const std::string& text, const std::string& value) {
    const auto at = text.find("%1");
    if (at == std::string::npos) {
        return text;
    }
    return text.substr(0, at) + value + text.substr(at + 2);
}

}  // namespace

bool DocumentCommands::IsModified() const {
    const Document* doc = m_app.GetDocument();
    return doc != nullptr && m_changes.IsModified(*doc);
}

QString DocumentCommands::Title() const {
    return m_path.isEmpty() ? QString::fromLatin1(kUntitled) : QFileInfo(m_path).fileName();
}

void DocumentCommands::SetPath(const QString& path) {
    m_path = path;
    if (MainWindow* frame = m_app.Frame()) {
        frame->UpdateTitle(Title());
    }
}

bool DocumentCommands::ConfirmNew() {
    if (m_firstNewDocument) {
        m_firstNewDocument = false;
        return true;
    }
    return m_app.Messages().Ask(kFileNewQuestion, kFileNewCaption, MessageButtons::YesNo,
                                MessageIcon::Question, MessageAnswer::No) == MessageAnswer::Yes;
}

void DocumentCommands::ResetToNew() {
    Document& doc = *m_app.GetDocument();
    doc.DeleteContents();
    m_changes.MarkClean(doc);
    m_stamp.reset();
    SetPath({});
    m_app.WorkMayHaveChanged();
}

void DocumentCommands::DocumentCreated() {
    m_changes.MarkClean(*m_app.GetDocument());
}

void DocumentCommands::NewAtStartup() {
    if (ConfirmNew()) {
        ResetToNew();
    }
}

void DocumentCommands::New() {
    // The delete question first: only a student who does want to start afresh is then
    // offered to save the work that is not on disk.
    if (!ConfirmNew()) {
        return;  // No keeps everything; the command still counts as done
    }
    if (!SaveModified()) {
        return;
    }
    ResetToNew();
    if (MainWindow* frame = m_app.Frame()) {
        // An experiment under way ended with the old work: the pages must not run on it.
        frame->View()->OnDocumentReset();
    }
}

void DocumentCommands::Open() {
    if (m_app.GetDocument()->experiment.active) {
        return;
    }
    if (const auto chosen = m_app.Services().files->ChooseOpen()) {
        OpenPath(FileNameFromBytes(*chosen));
    }
}

bool DocumentCommands::OpenPath(const QString& path) {
    if (!SaveModified()) {
        return false;
    }
    Document& doc = *m_app.GetDocument();
    const DocumentIo& io = m_app.Services().documentIo;
    // Taken before reading: a change made while the file is read is then noticed at the save.
    const std::optional<FileStamp> stamp = io.stamp ? io.stamp(FileNameBytes(path)) : std::nullopt;
    // The reader replaces the document only when the whole file was accepted, so a refused
    // file leaves the current work as it was.
    if (const auto failure = io.load(FileNameBytes(path), doc)) {
        m_app.Messages().Notify(*failure, kAppTitle, MessageIcon::Exclamation);
        m_app.Recent().Remove(path);
        PublishRecentFiles();
        return false;
    }
    // An opened document has work to lose: the next File-New asks, even the first.
    m_firstNewDocument = false;
    BecomeFile(path);
    m_stamp = stamp;
    if (MainWindow* frame = m_app.Frame()) {
        frame->View()->OnDocumentOpened();
    }
    return true;
}

bool DocumentCommands::OpenRecovered(const std::string& path) {
    Document& doc = *m_app.GetDocument();
    if (const auto failure = m_app.Services().documentIo.load(path, doc)) {
        m_app.Messages().Notify(*failure, kAppTitle, MessageIcon::Exclamation);
        return false;
    }
    m_firstNewDocument = false;
    m_changes.MarkClean(doc);
    m_changes.MarkModified();  // the work is on disk only as the copy
    m_stamp.reset();
    SetPath({});
    if (MainWindow* frame = m_app.Frame()) {
        frame->View()->OnDocumentOpened();
    }
    m_app.WorkMayHaveChanged();
    return true;
}

bool DocumentCommands::Save() {
    if (m_path.isEmpty()) {
        return SaveAs();
    }
    return SaveTo(m_path);
}

bool DocumentCommands::SaveAs() {
    const std::string suggested =
        m_path.isEmpty() ? std::string(kUntitled) + kFileExtension : FileNameBytes(m_path);
    const auto chosen = m_app.Services().files->ChooseSave(suggested);
    if (!chosen) {
        return false;
    }
    QString target = FileNameFromBytes(*chosen);
    if (QFileInfo(target).suffix().isEmpty()) {
        target += QString::fromLatin1(kFileExtension);
    }
    return SaveTo(target);
}

bool DocumentCommands::MayOverwrite(const QString& path) {
    const DocumentIo& io = m_app.Services().documentIo;
    if (!m_stamp || !io.stamp || QFileInfo(path).absoluteFilePath() != m_path) {
        return true;
    }
    const std::optional<FileStamp> now = io.stamp(FileNameBytes(path));
    if (!now || *now == *m_stamp) {
        return true;  // unchanged, or gone: nothing of another program's is lost
    }
    const std::string question = ReplaceFirst(kChangedOnDiskQuestion, FileNameBytes(path));
    return m_app.Messages().Ask(question, kAppTitle, MessageButtons::YesNo, MessageIcon::Question,
                                MessageAnswer::No) == MessageAnswer::Yes;
}

bool DocumentCommands::SaveTo(const QString& path) {
    if (!MayOverwrite(path)) {
        return false;
    }
    const Document& doc = *m_app.GetDocument();
    const DocumentIo& io = m_app.Services().documentIo;
    if (const auto failure = io.save(FileNameBytes(path), doc)) {
        m_app.Messages().Notify(*failure, kAppTitle, MessageIcon::Exclamation);
        return false;
    }
    BecomeFile(path);
    m_stamp = io.stamp ? io.stamp(FileNameBytes(path)) : std::nullopt;
    return true;
}

void DocumentCommands::BecomeFile(const QString& path) {
    m_changes.MarkClean(*m_app.GetDocument());
    SetPath(QFileInfo(path).absoluteFilePath());
    m_app.Recent().Add(m_path);
    PublishRecentFiles();
    m_app.WorkMayHaveChanged();
}

void DocumentCommands::PublishRecentFiles() {
    m_app.Recent().Save();
    if (MainWindow* frame = m_app.Frame()) {
        frame->UpdateRecentFiles();
    }
}

bool DocumentCommands::SaveModified() {
    if (!IsModified()) {
        return true;
    }
    const std::string question = ReplaceFirst(kSaveChangesQuestion, Title().toStdString());
    switch (m_app.Messages().Ask(question, kAppTitle, MessageButtons::YesNoCancel,
                                 MessageIcon::Question, MessageAnswer::Yes)) {
        case MessageAnswer::Yes:
            return Save();
        case MessageAnswer::No:
            return true;
        default:
            return false;
    }
}

}  // namespace zorvel
