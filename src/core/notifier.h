#pragma once

#include <string>

namespace zorvel {

enum class MessageIcon { None, Information, Exclamation, Error, Question };

// Where the plain-C++ layers send a message for the user: the application shows it in a
// message box; tests and the command-line tool collect or print it.
class Notifier {
public:
    virtual ~Notifier() = default;
    // An empty caption means the system's default error caption.
    virtual void Notify(const std::string& text, const std::string& caption, MessageIcon icon) = 0;
};

}  // namespace zorvel
