#pragma once

#include <optional>
#include <string>

#include "core/notifier.h"

namespace zorvel {

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// Every message box and question of the application goes through this, so tests script
// the answers and the start-up, the file commands and the exit run headless.
class MessageService : public Notifier {
public:
    // Shows one modal box; the answer is the button pressed (Cancel when the box is closed
    // without a button where Cancel exists, otherwise the default).
    virtual MessageAnswer Ask(const std::string& text, const std::string& caption,
                              MessageButtons buttons, MessageIcon icon,
                              MessageAnswer defaultAnswer) = 0;

    void Notify(const std::string& text, const std::string& caption, MessageIcon icon) override {
        Ask(text, caption, MessageButtons::Ok, icon, MessageAnswer::Ok);
    }
};

// The file names the user picks in the Open and Save As dialogs; none when cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual std::optional<std::string> ChooseOpen() = 0;
    virtual std::optional<std::string> ChooseSave(const std::string& suggestedPath) = 0;
};

}  // namespace zorvel
