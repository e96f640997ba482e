#pragma once

// Student answers for headless experiment tests: each question takes the next scripted
// answer and is logged, so tests check the order in which the student was asked.

#include <deque>
#include <string>
#include <vector>

#include "core/dialog_rules.h"
#include "core/student_dialogs.h"

namespace zorvel::testing {

class ScriptedDialogs : public StudentDialogs {
public:
    std::optional<double> AskStartValue(const ValueRequest& request) override {
        log.push_back(std::string("start:") + request.caption);
        return Next();
    }
    std::optional<double> AskConcentration(const ValueRequest& request,
                                           const std::function<bool()>& confirmCancel) override {
        log.push_back(std::string("concentration:") + request.caption);
        for (;;) {
            std::optional<double> v = Next();
            if (v || confirmCancel()) return v;
        }
    }
    int AskFinishOption() override {
        log.emplace_back("finish");
        const int option = finishOptions.empty() ? kFinishClosed : finishOptions.front();
        if (!finishOptions.empty()) finishOptions.pop_front();
        return option;
    }
    void ShowNotice(Notice notice) override {
        log.push_back(std::string("notice:") + GetNoticeText(notice).caption);
    }
    bool AskYesNo(const Question& question) override {
        log.push_back("yesno:" + question.text);
        const bool yes = yesNo.empty() ? true : yesNo.front();
        if (!yesNo.empty()) yesNo.pop_front();
        return yes;
    }

    std::optional<double> Next() {
        if (values.empty()) return std::nullopt;
        std::optional<double> v = values.front();
        values.pop_front();
        return v;
    }

    std::deque<std::optional<double>> values;  // start and concentration answers; none: Cancel
    std::deque<int> finishOptions;
    std::deque<bool> yesNo;
    std::vector<std::string> log;
};

}  // namespace zorvel::testing
