#pragma once

// What the graph-plotting pages ask the student: the point editor, the curve-fitting trial and
// the question before the trials are cleared. The program answers through Qt dialogs
// (graph_page_factory.h); tests script the answers.

#include <optional>
#include <string>
#include <vector>

#include "core/curve_fit.h"
#include "core/point_editor_rules.h"

namespace zorvel {

struct TrialRequest {
    FitKind kind = FitKind::Resting;
    double value = 0;         // proposed trial value
    bool allowForSem = true;  // the check box as it opens
};

struct TrialAnswer {
    double value = 0;
    bool allowForSem = true;
};

class GraphPageDialogs {
public:
    virtual ~GraphPageDialogs() = default;
    // Lets the student add, change and delete the rows (at most 100); true on OK, when `rows`
    // holds the result. On Cancel the rows are left as they were.
    virtual bool EditPoints(FitKind kind, std::vector<PointRow>& rows) = 0;
    // The trial dialog; nothing on Cancel.
    virtual std::optional<TrialAnswer> AskTrial(const TrialRequest& request) = 0;
    // A Yes/No question with No as the default; true for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
};

}  // namespace zorvel
