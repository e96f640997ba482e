#pragma once

#include <optional>
#include <string>

namespace zorvel {

class Document;

enum class ExperimentKind { Resting, Action };

// Texts of the experiment dialogs.
inline constexpr char kStartRestingCaption[] = "Start Resting-Potential Measurements";
inline constexpr char kStartActionCaption[] = "Start Action-Potential Measurements";
inline constexpr char kPotassiumCaption[] = "Enter Potassium Concentration";
inline constexpr char kSodiumCaption[] = "Enter Sodium Concentration";
inline constexpr char kFinishOptionsCaption[] = "Finish Experiment Options";
extern const char kStartIntroText[];
inline constexpr char kNotANumberMessage[] = "Please enter a number.";
inline constexpr char kFinishExperimentQuestion[] = "Do you really want to finish the experiment?";

// Every start value first lies within 0.5..150 mM, then within the experiment's own range.
inline constexpr double kStartDialogMin = 0.5;
inline constexpr double kStartDialogMax = 150.0;

struct ValueRange {
    double low = 0;
    double high = 0;
};
ValueRange ExperimentRange(ExperimentKind kind);  // [K]o 0.5..150, [Na]o 5..150

// The value a start or concentration dialog proposes: the current solution's concentration
// if it lies within the experiment's range (a stored file may hold anything), else the low end.
double ProposedValue(ExperimentKind kind, const Document& doc);

// "Enter the value of [K]\200o in mM (Values between 0.5 and 150.0) :" and the [Na]o form.
std::string FormatPrompt(ExperimentKind kind, double low, double high);
const char* StartDialogCaption(ExperimentKind kind);
const char* ConcentrationDialogCaption(ExperimentKind kind);

// Up to 15 significant digits: 0.5 -> "0.5", 150 -> "150". Used for the edit's text and
// for the bounds of the range message.
std::string FormatDialogNumber(double value);

// "Please enter a number between 0.5 and 150."
std::string RangeMessage(double low, double high);

// The whole text (blanks around it allowed) must be a plain decimal number, read in the C
// locale whatever the user's locale: "12", "-1.5", "2e3", ".5". No hex, inf or nan.
std::optional<double> ParseDialogNumber(const std::string& text);

// The outcome of OK in a dialog: the value, or the message to show (then the edit gets the
// focus with its text selected and the dialog stays open).
struct ValueCheck {
    bool accepted = false;
    double value = 0;
    std::string message;
};
// Start dialogs: number, then 0.5..150, then low..high; the first failing check speaks.
ValueCheck CheckStartDialogValue(const std::string& text, double low, double high);
// Concentration dialogs: number, then low..high only.
ValueCheck CheckConcentrationDialogValue(const std::string& text, double low, double high);

// Concentration dialogs and notices sit under the cell pane: given the pane's rectangle in
// screen coordinates, the dialog's top edge and horizontal centre.
struct DialogPlacement {
    int top = 0;
    int centreX = 100;
};
DialogPlacement PlacementUnderPane(int left, int top, int right, int bottom);
// The dialog's left edge for its width, keeping its size.
inline int DialogLeft(const DialogPlacement& p, int width) {
    return p.centreX - width / 2;
}

}  // namespace zorvel
