/*
 * Turns the program's own questions and file requests into modal Qt dialogs and the outcome back
 * into plain values. Ask translates buttons and icon, widens the box with FitCaption and maps the
 * pressed button back to a MessageAnswer; the choosers return a path, or nothing on cancel. Both
 * classes use m_owner as the dialog's parent, and because it is a QPointer, a destroyed window
 * reads as null and the dialog opens without a parent.
 */
#include "gui/qt_services.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "gui/app_texts.h"

namespace zorvel {

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// Serves only the preselected button; the way back is the switch in Ask, so a new answer value
// needs a case in both.
QMessageBox::StandardButton ToQtButton(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Yes:
            return QMessageBox::Yes;
        case MessageAnswer::No:
            return QMessageBox::No;
        case MessageAnswer::Cancel:
            return QMessageBox::Cancel;
        case MessageAnswer::Ok:
            break;
    }
    return QMessageBox::Ok;
}

}  // namespace

void FitCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int width = metrics.horizontalAdvance(box.windowTitle()) + 8 * metrics.height();
    // Row rowCount() is one past the last, so the spacer overlaps no existing cell; it spans all
    // columns and sets a minimum width for the grid, which takes ownership of it. A 200-pixel
    // caption with a font height of 16 asks for 200 + 8 * 16 = 328 pixels.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

MessageAnswer QtMessageService::Ask(const std::string& text, const std::string& caption,
                                    MessageButtons buttons, MessageIcon icon,
                                    MessageAnswer defaultAnswer) {
    QMessageBox::StandardButtons qtButtons = QMessageBox::Ok;
    if (buttons == MessageButtons::YesNo) {
        qtButtons = QMessageBox::Yes | QMessageBox::No;
    } else if (buttons == MessageButtons::YesNoCancel) {
        qtButtons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    const QString title =
        caption.empty() ? QStringLiteral("Error") : QString::fromStdString(caption);
    QMessageBox box(ToQtIcon(icon), title, QString::fromStdString(text), qtButtons, m_owner.data());
    box.setDefaultButton(ToQtButton(defaultAnswer));
    FitCaption(box);
    if (buttons == MessageButtons::YesNo) {
        box.setEscapeButton(QMessageBox::No);
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        // Covers OK and also a box whose event loop was ended without a button, where exec gives
        // 0. WorkRecovery::OfferLeftWork relies on this: an answer that is neither Yes nor No
        // leaves the copies waiting.
        default:
            return MessageAnswer::Ok;
    }
}

std::optional<std::string> QtFileChooser::ChooseOpen() {
    const QString path = QFileDialog::getOpenFileName(m_owner.data(), QStringLiteral("Open"), {},
                                                      QString::fromLatin1(kFileFilter));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path.toStdString();
}

std::optional<std::string> QtFileChooser::ChooseSave(const std::string& suggestedPath) {
    QFileDialog dialog(m_owner.data(), QStringLiteral("Save As"),
                       QString::fromStdString(suggestedPath), QString::fromLatin1(kFileFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Completes a name typed without an extension: "graph" comes back as "graph.zv".
    dialog.setDefaultSuffix(QStringLiteral("zv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst().toStdString();
}

}  // namespace zorvel
