/*
 * Shows a message in a modal Qt box, with the icon translated and the text converted by FromAnsi.
 */
#include "platform/message_box_notifier.h"

#include <QMessageBox>

#include "platform/qt_text.h"

namespace zorvel {

namespace {
QMessageBox::Icon ToQIcon(MessageIcon icon) {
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
}  // namespace

void MessageBoxNotifier::Notify(const std::string& text, const std::string& caption,
                                MessageIcon icon) {
    QMessageBox box(ToQIcon(icon), caption.empty() ? QStringLiteral("Error") : FromAnsi(caption),
                    FromAnsi(text), QMessageBox::Ok, owner_);
    // Without this Qt guesses the format, and text that looks like markup would be rendered
    // instead of shown as written.
    box.setTextFormat(Qt::PlainText);
    // Returns only when the user has closed the box.
    box.exec();
}

}  // namespace zorvel
