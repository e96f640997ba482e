/*
 * Runs an experiment through its interfaces from prepared answers and records what it does as
 * short strings. The student, screen, clock and tone player hold a reference to the same EventLog,
 * so it must outlive them, and their entries form one sequence. Optional callbacks let a test look
 * at or change the state in the middle of a dialog, a redraw or a wait. FixedSpeed writes no
 * entries and counts its reads instead.
 */
#pragma once

// Headless stand-ins for the student, the screen, the speed control, the flash clock and the
// tone player, so a whole experiment runs from a script. No test framework in here: the
// benchmark uses them too.

#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/dialog_rules.h"
#include "core/experiment_screen.h"
#include "core/experiment_simulation.h"
#include "core/student_dialogs.h"
#include "core/tone_player.h"

namespace zorvel::testing {

// One log for every call the experiment makes, so their order can be checked.
struct EventLog {
    // When false, Add drops the event and ScriptedStudent stops storing requests, so a long run
    // does not pile up memory. Callbacks and answers work as before.
    bool enabled = true;
    std::vector<std::string> events;
    void Add(std::string event) {
        if (enabled) {
            events.push_back(std::move(event));
        }
    }
    // The events that start with one of the prefixes, in order.
    std::vector<std::string> Only(const std::vector<std::string>& prefixes) const {
        std::vector<std::string> out;
        for (const std::string& e : events) {
            for (const std::string& p : prefixes) {
                // rfind with position 0 can match only at the start, so this is a prefix test
                // without a search through the rest of the string.
                if (e.rfind(p, 0) == 0) {
                    out.push_back(e);
                    // Without the break an event matching two prefixes would be copied twice, as
                    // "tone:stop" would for "tone:" and "tone:stop".
                    break;
                }
            }
        }
        return out;
    }
};

inline const char* NoticeName(Notice n) {
    switch (n) {
        case Notice::ElectrodeBroken:
            return "Oops";
        case Notice::AllCellsPiercedPartOne:
            return "PartOne";
        case Notice::AllCellsPiercedPartTwo:
            return "PartTwo";
        // Leaves the switch for the shared return, which also serves a value outside the enum.
        case Notice::InitiateActionPotential:
            break;
    }
    return "Initiate";
}

// The student: answers come from queues. A typed text is checked with the dialog's own rules;
// a refused text logs the message and the dialog takes the next answer, as a student retyping.
class ScriptedStudent : public StudentDialogs {
public:
    explicit ScriptedStudent(EventLog& log) : m_log(log) {}

    std::deque<std::optional<std::string>> startAnswers;          // nullopt = Cancel
    std::deque<std::optional<std::string>> concentrationAnswers;  // nullopt = Cancel
    // The text is not used up, so it must be one the dialog accepts: a refused one would be
    // offered again without end.
    std::optional<std::string> everyConcentration;                // used when the queue is empty
    std::deque<int> finishAnswers;
    std::deque<bool> yesNoAnswers;
    std::vector<ValueRequest> requests;  // every start and concentration request
    // Set when a dialog finds no usable answer left, and not cleared here. It tells a script that
    // was too short from a scripted Cancel, since both give nullopt.
    bool scriptRanOut = false;
    std::function<void(const std::string&)> onDialog;  // called as each dialog opens

    std::optional<double> AskStartValue(const ValueRequest& request) override {
        Opened("start:" + std::string(request.caption), request);
        while (!startAnswers.empty()) {
            const std::optional<std::string> answer = startAnswers.front();
            startAnswers.pop_front();
            if (!answer) {
                m_log.Add("start:cancel");
                return std::nullopt;
            }
            // The limits come from the request, so a script is held to the range the experiment
            // asked for. A refused text is already off the queue and the loop goes on to the next
            // one.
            const ValueCheck check = CheckStartDialogValue(*answer, request.low, request.high);
            if (check.accepted) {
                return check.value;
            }
            m_log.Add("message:" + check.message);
        }
        scriptRanOut = true;
        return std::nullopt;
    }

    std::optional<double> AskConcentration(const ValueRequest& request,
                                           const std::function<bool()>& confirmCancel) override {
        Opened("concentration:" + std::string(request.caption), request);
        for (;;) {
            std::optional<std::string> answer;
            // Queued answers go first, and the repeated answer takes over once they are used up.
            if (!concentrationAnswers.empty()) {
                answer = concentrationAnswers.front();
                concentrationAnswers.pop_front();
            } else if (everyConcentration) {
                answer = everyConcentration;
            } else {
                scriptRanOut = true;
                return std::nullopt;
            }
            if (!answer) {
                // Logged before confirmCancel runs, so entries made by the confirmation come after
                // it. Unlike the start dialog, a Cancel that is not confirmed keeps the dialog
                // open and takes the next answer.
                m_log.Add("concentration:cancel");
                if (confirmCancel()) {
                    return std::nullopt;
                }
                continue;
            }
            const ValueCheck check =
                CheckConcentrationDialogValue(*answer, request.low, request.high);
            if (check.accepted) {
                return check.value;
            }
            m_log.Add("message:" + check.message);
        }
    }

    int AskFinishOption() override {
        m_log.Add("finish-options");
        // The callback runs before the queue is read, so it can still supply the answer to the
        // dialog that has just opened.
        if (onDialog) {
            onDialog("finish-options");
        }
        if (finishAnswers.empty()) {
            scriptRanOut = true;
            return kFinishClosed;
        }
        const int answer = finishAnswers.front();
        finishAnswers.pop_front();
        return answer;
    }

    void ShowNotice(Notice notice) override {
        m_log.Add(std::string("notice:") + NoticeName(notice));
        if (onDialog) {
            // The callback gets the bare name, such as "Oops", while the log holds "notice:Oops".
            onDialog(NoticeName(notice));
        }
    }

    bool AskYesNo(const Question& question) override {
        m_log.Add("yesno:" + question.text + (question.defaultNo ? " [No]" : ""));
        // An empty queue answers no, whatever default the question has; the default shows only as
        // the " [No]" suffix in the log.
        if (yesNoAnswers.empty()) {
            scriptRanOut = true;
            return false;
        }
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }

private:
    void Opened(const std::string& what, const ValueRequest& request) {
        m_log.Add(what);
        if (m_log.enabled) {
            requests.push_back(request);
        }
        if (onDialog) {
            onDialog(what);
        }
    }

    EventLog& m_log;
};

class RecordingScreen : public ExperimentScreen {
public:
    explicit RecordingScreen(EventLog& log) : m_log(log) {}
    std::function<void()> onOscilloscope;
    std::function<void(int)> onDrawCell;
    std::function<void()> onResultsTable;

    void InvalidateView() override { m_log.Add("view"); }
    void RedrawPane() override { m_log.Add("pane"); }
    void RedrawElectrodeStrip() override { m_log.Add("strip"); }
    void DrawCell(int index) override {
        m_log.Add("cell:" + std::to_string(index));
        // Called after the entry is logged, so events caused by the callback follow the drawing
        // that set them off.
        if (onDrawCell) {
            onDrawCell(index);
        }
    }
    void DrawElectrode(bool highlighted) override {
        m_log.Add(highlighted ? "electrode:highlight" : "electrode:normal");
    }
    void RedrawOscilloscope() override {
        m_log.Add("oscilloscope");
        if (onOscilloscope) {
            onOscilloscope();
        }
    }
    void RedrawResultsTable() override {
        m_log.Add("table");
        if (onResultsTable) {
            onResultsTable();
        }
    }
    void UpdateButtons() override { m_log.Add("buttons"); }

private:
    EventLog& m_log;
};

class FixedSpeed : public SpeedSource {
public:
    int speed = 5;
    // Mutable because CurrentSpeed is const in the interface and still has to count.
    mutable int reads = 0;
    int CurrentSpeed() const override {
        ++reads;
        return speed;
    }
};

class RecordingClock : public FlashClock {
public:
    explicit RecordingClock(EventLog& log) : m_log(log) {}
    std::function<void()> whileWaiting;
    // Returns without sleeping, so scripted runs take no real time; whileWaiting stands for
    // whatever happens during the pause.
    void WaitMilliseconds(int milliseconds) override {
        m_log.Add("wait:" + std::to_string(milliseconds));
        if (whileWaiting) {
            whileWaiting();
        }
    }

private:
    EventLog& m_log;
};

// The real player on a recording device, also logging what the experiment asked of it.
class RecordingTonePlayer : public TonePlayer {
public:
    RecordingTonePlayer(WaveOutput* device, EventLog& log) : TonePlayer(device), m_log(log) {}
    // The request is logged before the real player acts on it, even when the mode leads to no
    // device call. The frequency is cut to two decimals, so 430.769 at amplitude 100 in mode 2
    // gives "tone:sound 430.77 100 2".
    void Sound(double frequency, int amplitude, int mode) override {
        char text[80];
        std::snprintf(text, sizeof text, "tone:sound %.2f %d %d", frequency, amplitude, mode);
        m_log.Add(text);
        TonePlayer::Sound(frequency, amplitude, mode);
    }
    // Only calls made while this object is alive are logged: during the base destructor a virtual
    // call no longer reaches this override.
    void Stop() override {
        m_log.Add("tone:stop");
        TonePlayer::Stop();
    }

private:
    EventLog& m_log;
};

}  // namespace zorvel::testing
