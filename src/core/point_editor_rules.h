#pragma once

// The graph points as the point editor sees them: rows of concentration, mean potential and
// SEM taken from the document's fixed array of one kind and written back to it, the checks on
// what the student types, and the ordering by concentration the page applies afterwards.

#include <optional>
#include <string>
#include <vector>

#include "core/curve_fit.h"
#include "core/document.h"

namespace zorvel {

// One row of the editor. `source` is the index of the record it came from, or -1 for a new
// row: written back, a row keeps the other values of its record (the trial and report
// columns), a new row starts them at zero.
struct PointRow {
    double x = 0;
    double v = 0;
    double sem = 0;
    int source = -1;
    friend bool operator==(const PointRow&, const PointRow&) = default;
};

// The first count records of the kind (a count outside 0..100 read as held within it).
std::vector<PointRow> LoadPointRows(const Document& doc, FitKind kind);
// Writes the rows (at most 100) over the kind's array and sets its count.
void StorePointRows(Document& doc, FitKind kind, const std::vector<PointRow>& rows);

// Sorts the first count records of the kind by concentration, ascending (a concentration that
// is not a number goes last, so the ordering stays well defined).
void SortPointsByConcentration(Document& doc, FitKind kind);

// What the editor accepts in its three columns, each a plain decimal number in the C locale.
// A concentration lies above 0 (the axis is logarithmic) and within the external cations of
// the kind's solution, so that the other ions stay at zero or above: up to 155.5 mM of K+
// (resting) or 150.5 mM of Na+ (action, beside 5 mM of K+).
inline constexpr double kPointXMin = 0.0;           // itself refused
inline constexpr double kRestingPointXMax = 155.5;  // mM
inline constexpr double kActionPointXMax = 150.5;   // mM
double PointXMax(FitKind kind);
inline constexpr double kPointVMin = -1000.0;
inline constexpr double kPointVMax = 1000.0;  // mV
inline constexpr double kPointSemMin = 0.0;
inline constexpr double kPointSemMax = 1000.0;  // mV

enum class PointColumn { X = 0, V = 1, Sem = 2 };

// The outcome of checking one row's three texts: the row, or the first bad column and the
// message to show.
struct PointCheck {
    bool accepted = false;
    PointRow row;
    PointColumn column = PointColumn::X;
    std::string message;
};
PointCheck CheckPointTexts(FitKind kind, const std::string& x, const std::string& v,
                           const std::string& sem);
// A row whose three cells hold nothing but spaces: OK leaves it out rather than refusing it,
// so a row started by Tab or "Add Point" and never filled does not block the dialog.
bool IsBlankPointRow(const std::string& x, const std::string& v, const std::string& sem);
// The message for a refused cell, naming its row (from 1) and column head first.
std::string PointCellMessage(FitKind kind, int row, const PointCheck& check);

// Texts of the editor.
inline constexpr char kPointEditorRestingCaption[] = "Resting Potential Data";
inline constexpr char kPointEditorActionCaption[] = "Action Potential Data";
const char* PointEditorCaption(FitKind kind);
// Column heads: the concentration of the kind, the mean potential and its SEM.
const char* PointEditorXHead(FitKind kind);
inline constexpr char kPointEditorVHead[] = "Vexp (mV)";
inline constexpr char kPointEditorSemHead[] = "SEM (mV)";
inline constexpr char kPointEditorFullMessage[] = "The graph holds at most 100 points.";
// Asked (Yes/No, No the default) when the editor is closed without OK after its table changed.
inline constexpr char kPointEditorDiscardQuestion[] = "Discard the changes to the data points?";
// How a stored value is shown for editing: up to 15 significant digits, decimal point.
std::string FormatPointValue(double value);

}  // namespace zorvel
