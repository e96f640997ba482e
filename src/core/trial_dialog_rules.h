#pragma once

// The curve-fitting trial dialog's texts, its proposed value and the range it accepts for each
// kind, and the check on OK.

#include <string>

#include "core/curve_fit.h"
#include "core/dialog_rules.h"

namespace zorvel {

inline constexpr char kTrialDialogCaption[] = "Curve-Fitting Trial";
inline constexpr char kTrialPrompt[] = "Enter a trial value:";
inline constexpr char kAllowForSemText[] = "Allow for SEM";

struct TrialRange {
    double initial;  // what the dialog proposes
    double low;      // accepted values, both ends included
    double high;
};
// Resting: 0.1, 0.0001..1; action: 10, 5..150.
TrialRange TrialRangeOf(FitKind kind);

// The explanation drawn above the controls, with the kind's range sentence.
std::string TrialExplanation(FitKind kind);

// OK: a number ("Please enter a number." otherwise), then within the kind's range
// ("Please enter a number between 5 and 150.").
ValueCheck CheckTrialValue(const std::string& text, FitKind kind);

}  // namespace zorvel
