#include "gui/graph_page_factory.h"

#include <QMessageBox>

#include "core/message_service.h"
#include "gui/page_factory.h"
#include "gui/zorvel_app.h"
#include "drawing/graph_page.h"
#include "gui/point_editor_dialog.h"
#include "gui/trial_dialog.h"

namespace zorvel {

bool QtGraphPageDialogs::EditPoints(FitKind kind, std::vector<PointRow>& rows) {
    CPointEditorDlg dialog(kind, rows, messages_, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    rows = dialog.Rows();
    return true;
}

std::optional<TrialAnswer> QtGraphPageDialogs::AskTrial(const TrialRequest& request) {
    CCurveFitTrialDlg dialog(request, messages_, owner_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Answer();
}

bool QtGraphPageDialogs::AskYesNo(const std::string& text, const std::string& caption) {
    if (messages_ == nullptr) {
        return QMessageBox::question(
                   owner_, QString::fromStdString(caption), QString::fromStdString(text),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    }
    return messages_->Ask(text, caption, MessageButtons::YesNo, MessageIcon::Question,
                          MessageAnswer::No) == MessageAnswer::Yes;
}

std::unique_ptr<CDisplayPage> CreateGraphPage(int mode, const PageContext& context) {
    if (mode != 2 && mode != 3) return nullptr;
    CZorvelApp* app = CZorvelApp::Instance();
    MessageService* messages = app != nullptr ? app->Services().messages : nullptr;
    auto dialogs = std::make_unique<QtGraphPageDialogs>(context.dialogParent, messages);
    if (mode == 2) return std::make_unique<CRestingGraphPage>(&context.view, std::move(dialogs));
    return std::make_unique<CActionGraphPage>(&context.view, std::move(dialogs));
}

}  // namespace zorvel
