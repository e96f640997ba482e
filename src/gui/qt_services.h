#pragma once

#include <QPointer>
#include <QWidget>

#include "core/message_service.h"

namespace zorvel {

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
