/*
 * Answers a graph page's questions with modal Qt dialogs and builds the page for view mode 2 or 3.
 * The factory puts the dialog parent and the application's message service into one answers object
 * and moves it into the page, which owns it from then on.
 */
#include "gui/graph_page_factory.h"

#include <QMessageBox>

#include "core/message_service.h"
#include "drawing/graph_page.h"
#include "gui/application.h"
#include "gui/page_factory.h"
#include "gui/point_editor_dialog.h"
#include "gui/trial_dialog.h"

namespace zorvel {

bool QtGraphPageDialogs::EditPoints(FitKind kind, std::vector<PointRow>& rows) {
    PointEditorDialog dialog(kind, rows, m_messages, m_owner);
    // The dialog's rows are assigned back only after OK; on false this function has taken nothing
    // over.
    if (dialog.exec() != QDialog::Accepted) return false;
    rows = dialog.Rows();
    return true;
}

std::optional<TrialAnswer> QtGraphPageDialogs::AskTrial(const TrialRequest& request) {
    CurveFitTrialDialog dialog(request, m_messages, m_owner);
    // An empty result tells the page that the dialog was dismissed, so no trial values need to be
    // reserved for that case.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Answer();
}

bool QtGraphPageDialogs::AskYesNo(const std::string& text, const std::string& caption) {
    if (m_messages == nullptr) {
        // No is the default button, and an answer other than Yes counts as false, closing the box
        // included.
        return QMessageBox::question(
                   m_owner, QString::fromStdString(caption), QString::fromStdString(text),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    }
    return m_messages->Ask(text, caption, MessageButtons::YesNo, MessageIcon::Question,
                           MessageAnswer::No) == MessageAnswer::Yes;
}

std::unique_ptr<DisplayPage> CreateGraphPage(int mode, const PageContext& context) {
    if (mode != 2 && mode != 3) return nullptr;
    Application* app = Application::Instance();
    MessageService* messages = app != nullptr ? app->Services().messages : nullptr;
    auto dialogs = std::make_unique<QtGraphPageDialogs>(context.dialogParent, messages);
    if (mode == 2) return std::make_unique<RestingGraphPage>(&context.view, std::move(dialogs));
    return std::make_unique<ActionGraphPage>(&context.view, std::move(dialogs));
}

}  // namespace zorvel
