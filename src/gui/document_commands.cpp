#include "gui/document_commands.h"

#include <QFileInfo>

#include "gui/app_texts.h"
#include "gui/main_frame.h"
#include "core/message_service.h"
#include "gui/zorvel_app.h"
#include "gui/zorvel_view.h"
#include "core/document.h"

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

bool CDocumentCommands::IsModified() const {
    const CZorvelDoc* doc = app_.Document();
    return doc != nullptr && changes_.IsModified(*doc);
}

QString CDocumentCommands::Title() const {
    return path_.isEmpty() ? QString::fromLatin1(kUntitled) : QFileInfo(path_).fileName();
}

void CDocumentCommands::SetPath(const QString& path) {
    path_ = path;
    if (CMainFrame* frame = app_.Frame()) {
        frame->UpdateTitle(Title());
    }
}

bool CDocumentCommands::ConfirmNew() {
    if (firstNewDocument_) {
        firstNewDocument_ = false;
        return true;
    }
    return app_.Messages().Ask(kFileNewQuestion, kFileNewCaption, MessageButtons::YesNo,
                               MessageIcon::Question, MessageAnswer::No) == MessageAnswer::Yes;
}

void CDocumentCommands::ResetToNew() {
    CZorvelDoc& doc = *app_.Document();
    doc.DeleteContents();
    changes_.MarkClean(doc);
    SetPath({});
}

void CDocumentCommands::DocumentCreated() {
    changes_.MarkClean(*app_.Document());
}

void CDocumentCommands::NewAtStartup() {
    if (ConfirmNew()) {
        ResetToNew();
    }
}

void CDocumentCommands::New() {
    if (!SaveModified()) {
        return;
    }
    if (!ConfirmNew()) {
        return;  // No keeps everything; the command still counts as done
    }
    ResetToNew();
    if (CMainFrame* frame = app_.Frame()) {
        // An experiment under way ended with the old work: the pages must not run on it.
        frame->View()->OnDocumentReset();
    }
}

void CDocumentCommands::Open() {
    if (app_.Document()->m_bExptActive != 0) {
        return;
    }
    if (const auto chosen = app_.Services().files->ChooseOpen()) {
        OpenPath(QString::fromStdString(*chosen));
    }
}

bool CDocumentCommands::OpenPath(const QString& path) {
    if (!SaveModified()) {
        return false;
    }
    CZorvelDoc& doc = *app_.Document();
    // The reader replaces the document only when the whole file was accepted, so a refused
    // file leaves the current work as it was.
    if (const auto failure = app_.Services().documentIo.load(path.toStdString(), doc)) {
        app_.Messages().Notify(*failure, kAppTitle, MessageIcon::Exclamation);
        app_.Recent().Remove(path);
        PublishRecentFiles();
        return false;
    }
    // An opened document has work to lose: the next File-New asks, even the first.
    firstNewDocument_ = false;
    BecomeFile(path);
    if (CMainFrame* frame = app_.Frame()) {
        frame->View()->OnUpdate();
    }
    return true;
}

bool CDocumentCommands::Save() {
    if (path_.isEmpty()) {
        return SaveAs();
    }
    return SaveTo(path_);
}

bool CDocumentCommands::SaveAs() {
    const std::string suggested =
        path_.isEmpty() ? std::string(kUntitled) + kFileExtension : path_.toStdString();
    const auto chosen = app_.Services().files->ChooseSave(suggested);
    if (!chosen) {
        return false;
    }
    QString target = QString::fromStdString(*chosen);
    if (QFileInfo(target).suffix().isEmpty()) {
        target += QString::fromLatin1(kFileExtension);
    }
    return SaveTo(target);
}

bool CDocumentCommands::SaveTo(const QString& path) {
    const CZorvelDoc& doc = *app_.Document();
    if (const auto failure = app_.Services().documentIo.save(path.toStdString(), doc)) {
        app_.Messages().Notify(*failure, kAppTitle, MessageIcon::Exclamation);
        return false;
    }
    BecomeFile(path);
    return true;
}

void CDocumentCommands::BecomeFile(const QString& path) {
    changes_.MarkClean(*app_.Document());
    SetPath(QFileInfo(path).absoluteFilePath());
    app_.Recent().Add(path_);
    PublishRecentFiles();
}

void CDocumentCommands::PublishRecentFiles() {
    app_.Recent().Save();
    if (CMainFrame* frame = app_.Frame()) {
        frame->UpdateRecentFiles();
    }
}

bool CDocumentCommands::SaveModified() {
    if (!IsModified()) {
        return true;
    }
    const std::string question = ReplaceFirst(kSaveChangesQuestion, Title().toStdString());
    switch (app_.Messages().Ask(question, kAppTitle, MessageButtons::YesNoCancel,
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
