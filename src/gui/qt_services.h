#pragma once

#include <QPointer>
#include <QWidget>

class QMessageBox;

#include "core/message_service.h"

namespace zorvel {

// Qt sizes a message box by its text and leaves the caption little room, while a window
// manager's title bar also holds an icon and buttons and cuts a long caption short: this
// widens the box to the caption in a bold title font plus eight character heights.
void FitCaption(QMessageBox& box);

// Message boxes over QMessageBox, owned by the given window (none at start-up and exit).
class QtMessageService : public MessageService {
public:
    void SetOwner(QWidget* owner) { m_owner = owner; }
    MessageAnswer Ask(const std::string& text, const std::string& caption, MessageButtons buttons,
                      MessageIcon icon, MessageAnswer defaultAnswer) override;

private:
    QPointer<QWidget> m_owner;
};

// The standard open and save dialogs with the document filter.
class QtFileChooser : public FileChooser {
public:
    void SetOwner(QWidget* owner) { m_owner = owner; }
    std::optional<std::string> ChooseOpen() override;
    std::optional<std::string> ChooseSave(const std::string& suggestedPath) override;

private:
    QPointer<QWidget> m_owner;
};

}  // namespace zorvel
