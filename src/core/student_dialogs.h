#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/dialog_rules.h"

namespace zorvel {

// The four notices shown under the cell pane until the student clicks OK.
enum class Notice {
    ElectrodeBroken,          // "Oops..."
    AllCellsPiercedPartOne,   // the group is complete: review the traces
    AllCellsPiercedPartTwo,   // the group has been recorded
    InitiateActionPotential,  // a pierced cell was stopped on
};

struct NoticeText {
    const char* caption;
    std::vector<const char*> lines;  // static texts, top to bottom
    bool centred;                    // else left-aligned
};
const NoticeText& GetNoticeText(Notice notice);

// What a start or concentration dialog is opened with.
struct ValueRequest {
    ExperimentKind kind = ExperimentKind::Resting;
    const char* caption = "";
    std::string prompt;  // FormatPrompt of the bounds; \200 lowers the next character
    double value = 0;    // proposed, shown with FormatDialogNumber
    double low = 0;
    double high = 0;
};

// A Yes/No question with a question icon.
struct Question {
    std::string text;
    std::string caption;
    bool defaultNo = false;
};

inline constexpr int kFinishContinue = 0;
inline constexpr int kFinishNewGroup = 1;
inline constexpr int kFinishStop = 2;
inline constexpr int kFinishClosed = -1;  // Escape or the close box: no choice

// Everything the experiment asks of the student. All calls are modal: they return when the
// student has answered. While one is open the simulation ignores ticks and commands.
class StudentDialogs {
public:
    virtual ~StudentDialogs() = default;

    // The start dialog (intro text, prompt, edit). Validates with CheckStartDialogValue;
    // returns the accepted value, or nothing on Cancel.
    virtual std::optional<double> AskStartValue(const ValueRequest& request) = 0;

    // The concentration dialog under the pane. Validates with CheckConcentrationDialogValue.
    // On Cancel it calls confirmCancel(): true ends the dialog (return nothing), false keeps
    // it open with the typed text. confirmCancel asks kFinishExperimentQuestion through
    // AskYesNo, so the order of questions stays visible to the caller.
    virtual std::optional<double> AskConcentration(const ValueRequest& request,
                                                   const std::function<bool()>& confirmCancel) = 0;

    // "Finish Experiment Options", first option selected: 0, 1, 2 or kFinishClosed.
    virtual int AskFinishOption() = 0;

    // One of the four notices, under the pane, until OK.
    virtual void ShowNotice(Notice notice) = 0;

    // true for Yes.
    virtual bool AskYesNo(const Question& question) = 0;
};

}  // namespace zorvel
