#pragma once

// What a screen reader is told about the pages: the title each page draws and its painted
// parts (the cell field, the tip potential, the tables, the reports, the plots) as plain texts
// without the sub- and superscript marks. Everything here is composed from the same state and
// the same cell texts the pages draw, so what is read is what is shown.

#include <cstdint>
#include <string>
#include <vector>

#include "core/cell.h"
#include "core/curve_fit.h"
#include "core/electrode.h"
#include "drawing/geometry.h"
#include "drawing/table_layout.h"

namespace zorvel {

class Document;
class ExperimentSimulation;

// A table as a reader walks it: the single texts above the column heads, the heads, the rows
// under them (one text per column) and the single texts below.
struct ReadableTable {
    std::vector<std::string> above;
    std::vector<std::string> heads;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> below;
    friend bool operator==(const ReadableTable&, const ReadableTable&) = default;
};

// Groups a table's drawn texts by row, marks removed: the first row of several texts holds
// the heads, later rows of several texts the grid; rows of one text are lines above or below.
ReadableTable ReadTableCells(const std::vector<TableCell>& cells);
// The table as the clipboard gets it: one line per drawn row (blank for an empty row), the
// texts of a row separated by tabs.
std::string TableClipboardText(const std::vector<TableCell>& cells);

enum class ReadableRole {
    Description,  // a picture: a fixed name and a description that follows the state
    Value,        // a reading in mV
    Table,
    Text,  // a document of lines
};

struct ReadablePart {
    ReadableRole role = ReadableRole::Description;
    std::string name;
    std::string description;
    ReadableTable table;  // Table
    std::string text;     // Text: the lines, each ended by '\n'
    double value = 0;     // Value
    double minimum = 0;
    double maximum = 0;
    std::string copyText;  // what Edit > Copy puts on the clipboard; empty: nothing
    Rect rect{};           // where it is drawn in the view (empty: not known)
};

// The part's names, fixed so that a reader keeps its place.
inline constexpr char kCellFieldName[] = "Cell field";
inline constexpr char kTipPotentialName[] = "Potential at the electrode tip";
inline constexpr char kOscilloscopeName[] = "Oscilloscope";
inline constexpr char kResultsTableName[] = "Results table";
inline constexpr char kTrialsTableName[] = "Curve-fitting trials table";
inline constexpr char kDataPlotName[] = "Data plot";
inline constexpr char kBilayerName[] = "Bilayer membrane";
inline constexpr char kReportTextName[] = "Report";

// The cell field in words, for example "Electrode above cell 3, 40 % of the way down, moving
// down; cell 2 pierced, Vm -80.1 mV; 2 of 5 cells measured". Cells are counted from 1 at the
// left; the depth is the tip's height from the top towards the bath floor, to the nearest
// 10 %, so the text changes a few times a second at most while the electrode moves.
std::string DescribeCellField(const CellGroup& cells, const ElectrodeState& electrode, Size pane,
                              int floorTop, bool active, bool action);
std::string DescribeCellField(const ExperimentSimulation& sim, bool active);

// The potential the tone follows: the entered cell's Vm while the tip is inside one, else 0.
double TipPotential(const ExperimentSimulation& sim);
std::string DescribePotential(double millivolts);

// How many traces the oscilloscope shows.
std::string DescribeOscilloscope(const Document& doc, bool resting);

// A graph page's plot: its points, and the latest and the best curve-fitting trial.
std::string DescribeDataPlot(const Document& doc, FitKind kind);

// The bilayer: how many channels of each kind are open and the membrane potential.
std::string DescribeBilayer(int openK, int openNa, bool potentialShown, double vm);

// Decides when a changing text is told to a screen reader: only when it differs from the last
// one told, and not sooner than `intervalMs` after it. A change that comes too soon is told at
// a later offer (the caller offers on every tick), so the last state is never lost.
class AnnouncementThrottle {
public:
    explicit AnnouncementThrottle(std::int64_t intervalMs = 300) : m_interval(intervalMs) {}
    // True when `text` is to be told now; it is then remembered as told.
    bool Offer(const std::string& text, std::int64_t nowMs);
    // Forgets what was told (a new page): the next offer is told at once.
    void Reset() { m_hasTold = false; }

private:
    std::int64_t m_interval;
    std::string m_told;
    std::int64_t m_toldAt = 0;
    bool m_hasTold = false;
};

}  // namespace zorvel
