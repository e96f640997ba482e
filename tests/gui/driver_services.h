#pragma once

// The services of the real program for a check's driver, minus what would wait for a user:
// no About box or introduction, message boxes written to stderr and answered by their
// default, no file dialogs. The preferences fall back to a temporary folder.

#include <QTemporaryDir>
#include <iostream>
#include <optional>
#include <string>

#include "core/message_service.h"
#include "gui/application.h"

namespace zorvel::testing {

class LoggedMessages : public MessageService {
public:
    MessageAnswer Ask(const std::string& text, const std::string& caption, MessageButtons,
                      MessageIcon, MessageAnswer defaultAnswer) override {
        std::cerr << "message: " << caption << ": " << text << "\n";
        ++count;
        return defaultAnswer;
    }
    int count = 0;
};

class NoFiles : public FileChooser {
public:
    std::optional<std::string> ChooseOpen() override { return std::nullopt; }
    std::optional<std::string> ChooseSave(const std::string&) override { return std::nullopt; }
};

struct DriverServices {
    AppServices Make() {
        AppServices services;
        services.messages = &messages;
        services.files = &files;
        services.documentIo = StandardDocumentIo();
        services.aboutBox = [](QWidget*) {};
        services.introduction = [](QWidget*) {};
        services.preferencesFallbackDir = fallback.path().toStdString();
        return services;
    }
    LoggedMessages messages;
    NoFiles files;
    QTemporaryDir fallback;
};

}  // namespace zorvel::testing
