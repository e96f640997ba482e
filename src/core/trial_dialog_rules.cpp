/*
 * Supplies the trial dialog's explanation and limits for each kind of fit, and checks typed text
 * against those same limits through the shared concentration check.
 */
#include "core/trial_dialog_rules.h"

namespace zorvel {

namespace {
constexpr char kExplanation[] =
    "At this point, we want to fit the Data to the Goldman-Hodgkin-Katz equation, by estimating "
    "the best value of the Permeability Ratio P\200N\200a / P\200K .\nEnter a trial value below. "
    "Try a few different values, and see the results displayed.";
// The limits in these sentences are plain text, so a change in TrialRangeOf must be repeated here.
// Each \200 lowers the character after it.
constexpr char kActionRange[] =
    "\nFor Action Potentials, the P\200N\200a / P\200K value should be between 5.0 and 150.0";
constexpr char kRestingRange[] =
    "\nFor Resting Potentials, the P\200N\200a / P\200K value should be between 0.0001 and 1.0";
}  // namespace

TrialRange TrialRangeOf(FitKind kind) {
    return kind == FitKind::Resting ? TrialRange{0.1, 0.0001, 1.0} : TrialRange{10.0, 5.0, 150.0};
}

std::string TrialExplanation(FitKind kind) {
    return std::string(kExplanation) + (kind == FitKind::Resting ? kRestingRange : kActionRange);
}

ValueCheck CheckTrialValue(const std::string& text, FitKind kind) {
    const TrialRange range = TrialRangeOf(kind);
    return CheckConcentrationDialogValue(text, range.low, range.high);
}

}  // namespace zorvel
