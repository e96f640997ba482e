#pragma once

#include "app/notifier.h"

class QWidget;

namespace zorvel {

// Messages for the user in modal message boxes with an OK button, owned by `owner` (none: a
// box of its own). An empty caption gives the system's default error caption, "Error".
class MessageBoxNotifier : public Notifier {
public:
    explicit MessageBoxNotifier(QWidget* owner = nullptr) : owner_(owner) {}
    void Notify(const std::string& text, const std::string& caption, MessageIcon icon) override;
    void SetOwner(QWidget* owner) { owner_ = owner; }

private:
    QWidget* owner_;
};

}  // namespace zorvel
