#pragma once

// The two graph-plotting pages as the running program makes them: the point editor, the trial
// dialog and the Yes/No question on Qt, modal over the view, messages through the
// application's message service.

#include <memory>

#include "drawing/graph_page_dialogs.h"

class QWidget;

namespace zorvel {

class DisplayPage;
class MessageService;
struct PageContext;

// The student's answers through the Qt dialogs, modal over `owner` (the view). `messages`
// shows the validation messages and the question; null: plain message boxes.
class QtGraphPageDialogs : public GraphPageDialogs {
public:
    QtGraphPageDialogs(QWidget* owner, MessageService* messages)
        : m_owner(owner), m_messages(messages) {}
    bool EditPoints(FitKind kind, std::vector<PointRow>& rows) override;
    std::optional<TrialAnswer> AskTrial(const TrialRequest& request) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;

private:
    QWidget* m_owner;
    MessageService* m_messages;
};

// Page of view mode 2 (resting graph) or 3 (action graph); null for any other mode.
std::unique_ptr<DisplayPage> CreateGraphPage(int mode, const PageContext& context);

}  // namespace zorvel
