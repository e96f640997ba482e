/*
 * Puts tables, experiment state, plots and the bilayer into plain text for a screen reader. The
 * table functions both start from TextsByRow, so the structured table and the clipboard text hold
 * the same strings. The Describe functions keep no state and build their sentence afresh from what
 * they are given, fixing the decimals so that tiny changes do not alter the text.
 * AnnouncementThrottle is the part with memory: it compares each offered text and time with the
 * last one told.
 */
#include "drawing/page_reading.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/document.h"
#include "core/experiment_simulation.h"
#include "core/number_format.h"
#include "core/report_contents.h"

namespace zorvel {

namespace {

// The map puts the rows in ascending order whatever the order of the cells; within a row the texts
// keep the order in which the cells came. A row without cells has no entry.
std::map<int, std::vector<std::string>> TextsByRow(const std::vector<TableCell>& cells) {
    std::map<int, std::vector<std::string>> rows;
    for (const TableCell& cell : cells) {
        rows[cell.row].push_back(RemoveMarkBytes(cell.text));
    }
    return rows;
}

std::string Join(const std::vector<std::string>& texts, const char* separator) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i != 0) out += separator;
        out += texts[i];
    }
    return out;
}

// Indexes count from 0, spoken cell numbers from 1.
std::string CellNumber(int index) {
    return std::to_string(index + 1);
}

const char* MotionText(ElectrodeMotion motion) {
    switch (motion) {
        case ElectrodeMotion::Up:
            return "moving up";
        case ElectrodeMotion::Down:
            return "moving down";
        case ElectrodeMotion::Left:
            return "moving left";
        case ElectrodeMotion::Right:
            return "moving right";
        case ElectrodeMotion::None:
            break;
    }
    // Reached for None and for a value outside the enumeration.
    return "stopped";
}

// What the last cell the electrode entered shows beside the cells.
std::string EnteredCellText(const Cell& cell, int index, bool action) {
    std::string text = "cell " + CellNumber(index);
    // A damaged cell is reported without potentials, so this returns before Vm is read.
    if (cell.GetState() == CellState::Damaged) {
        return text + " damaged, pierced near edge";
    }
    text += " pierced, Vm " + FormatFixed(cell.GetVm(), 1) + " mV";
    // The peak is added just for an action experiment, and there not until the cell has recorded
    // one.
    if (action && cell.ActionPotentialRecorded()) {
        text += ", Vap " + FormatFixed(cell.GetVpeak(), 1) + " mV";
    }
    return text;
}

std::string Plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

ReadableTable ReadTableCells(const std::vector<TableCell>& cells) {
    ReadableTable table;
    bool headsSeen = false;
    // Each row is used once, so its texts are moved out of the temporary map. Until the heads are
    // seen, single texts go above; from then on they go below, even if more grid rows follow.
    for (auto& [row, texts] : TextsByRow(cells)) {
        if (texts.size() > 1) {
            if (!headsSeen) {
                table.heads = std::move(texts);
                headsSeen = true;
            } else {
                table.rows.push_back(std::move(texts));
            }
        } else if (!texts.empty()) {
            (headsSeen ? table.below : table.above).push_back(std::move(texts.front()));
        }
    }
    return table;
}

std::string TableClipboardText(const std::vector<TableCell>& cells) {
    const auto rows = TextsByRow(cells);
    std::string out;
    int next = 0;
    for (const auto& [row, texts] : rows) {
        // Fills the gap up to this row with blank lines: texts in rows 0 and 2 give the first
        // text, an empty line, then the second.
        for (; next < row; ++next) out += '\n';
        out += Join(texts, "\t") + '\n';
        next = row + 1;
    }
    return out;
}

// Builds the sentence in a fixed order: electrode state and depth, motion, the entered cell, then
// the count. A broken electrode has no place or depth, but the other parts remain.
std::string DescribeCellField(const CellGroup& cells, const ElectrodeState& electrode, Size pane,
                              int floorTop, bool active, bool action) {
    int measured = 0;
    for (const Cell& cell : cells) {
        // Anything but Intact counts as measured, so damaged cells are included.
        if (cell.GetState() != CellState::Intact) ++measured;
    }
    const std::string count =
        std::to_string(measured) + " of " + std::to_string(kCellsPerGroup) + " cells measured";
    if (!active) {
        return "No experiment in progress; " + count;
    }
    // The tip as the next step computes it, from the fractions.
    const int tipX = static_cast<int>(static_cast<float>(pane.cx) * electrode.horizontal);
    const int tipY = static_cast<int>(static_cast<float>(pane.cy) * electrode.vertical);
    std::string text;
    if (electrode.broken) {
        text = "Electrode broken";
    } else {
        int over = -1;
        // The first cell whose range holds the tip is named, should ranges overlap.
        for (int i = 0; i < kCellsPerGroup; ++i) {
            if (cells[static_cast<std::size_t>(i)].InHorizontalRange(tipX)) {
                over = i;
                break;
            }
        }
        // Being inside a cell takes precedence over the horizontal test.
        if (electrode.insideNow) {
            text = "Electrode in cell " + CellNumber(electrode.currentCell);
        } else if (over >= 0) {
            text = "Electrode above cell " + CellNumber(over);
        } else {
            text = "Electrode beside the cells";
        }
        // Example: a pane 400 high with vertical 0.25 puts the tip at 100; with the floor at 250
        // the depth is 0.4, read as 40 %. The clamp holds a tip below the floor at 100, and a
        // floor of 0 or less reads as 0 without dividing.
        const double depth = floorTop > 0 ? static_cast<double>(tipY) / floorTop : 0.0;
        const int percent = std::clamp(static_cast<int>(std::lround(depth * 10.0)) * 10, 0, 100);
        text += ", " + std::to_string(percent) + " % of the way down";
    }
    text += ", ";
    text += MotionText(electrode.motion);
    const int last = electrode.currentCell;
    // The entered cell is mentioned even when the tip is no longer inside it. An index outside the
    // group or a cell still intact adds nothing.
    if (last >= 0 && last < kCellsPerGroup &&
        cells[static_cast<std::size_t>(last)].GetState() != CellState::Intact) {
        text += "; " + EnteredCellText(cells[static_cast<std::size_t>(last)], last, action);
    }
    return text + "; " + count;
}

std::string DescribeCellField(const ExperimentSimulation& sim, bool active) {
    return DescribeCellField(sim.Cells(), sim.Electrode(), {sim.PaneWidth(), sim.PaneHeight()},
                             sim.FloorTop(), active, sim.Kind() == ExperimentKind::Action);
}

double TipPotential(const ExperimentSimulation& sim) {
    const ElectrodeState& e = sim.Electrode();
    // The index is checked as well as the flag before it is used on the cells.
    if (!e.insideNow || e.currentCell < 0 || e.currentCell >= kCellsPerGroup) {
        return 0.0;
    }
    return sim.Cells()[static_cast<std::size_t>(e.currentCell)].GetVm();
}

std::string DescribePotential(double millivolts) {
    return FormatFixed(millivolts, 1) + " mV";
}

// The group traces are the same for both experiments; the averaged ones come from the resting or
// the action data.
std::string DescribeOscilloscope(const Document& doc, bool resting) {
    const int group = static_cast<int>(doc.experiment.groupTraces.size());
    const int averaged =
        static_cast<int>(resting ? doc.resting.traces.size() : doc.action.traces.size());
    std::string text = Plural(group, "trace", "traces") + " of the current group, " +
                       Plural(averaged, "averaged trace", "averaged traces") +
                       " of recorded groups";
    if (doc.experiment.showEqLines) {
        text += "; E(K) " + FormatFixed(doc.experiment.ek, 1) + " mV and E(Na) " +
                FormatFixed(doc.experiment.ena, 1) + " mV marked";
    }
    return text;
}

std::string DescribeDataPlot(const Document& doc, FitKind kind) {
    const bool resting = kind == FitKind::Resting;
    const int n = resting ? doc.restingGraph.pointCount : doc.actionGraph.pointCount;
    // Keeps the loop within kMaxPoints whatever count the document holds; a negative count reads
    // as no points.
    const int count = std::clamp(n, 0, kMaxPoints);
    std::string text;
    if (count == 0) {
        text = "No points";
    } else {
        text = Plural(count, "point", "points") + ": ";
        for (int i = 0; i < count; ++i) {
            const auto at = static_cast<std::size_t>(i);
            // Resting points are plotted against ko and action points against nao, matching the
            // label chosen below.
            const double x =
                resting ? doc.restingGraph.points[at].ko : doc.actionGraph.points[at].nao;
            const double v =
                resting ? doc.restingGraph.points[at].vexp : doc.actionGraph.points[at].vexp;
            const double sem =
                resting ? doc.restingGraph.points[at].sem : doc.actionGraph.points[at].sem;
            if (i != 0) text += "; ";
            text += (resting ? "[K]o " : "[Na]o ") + FormatFixed(x, 1) + " mM, " +
                    FormatFixed(v, 1) + " mV, SEM " + FormatFixed(sem, 1);
        }
    }
    const auto& trials = resting ? doc.restingGraph.trials : doc.actionGraph.trials;
    const bool allowForSem = doc.prefs.allowForSem != 0;
    // Returning here keeps trials.back() from being used on an empty list.
    if (trials.empty()) {
        return text + "; no curve-fitting trials";
    }
    const auto describe = [allowForSem](const CurveFitTrial& t) {
        return "P(Na)/P(K) " + FormatFixed(t.p, 4) + ", Av Sum Sqrs " +
               FormatFixed(TrialScore(t, allowForSem), 3);
    };
    text += "; " + Plural(static_cast<int>(trials.size()), "trial", "trials") + ", latest " +
            describe(*trials.back());
    // The same allowForSem goes into choosing the best trial and into the score read out, so the
    // two agree. When BestTrial gives none, just the latest is described.
    if (const CurveFitTrial* best = BestTrial(trials, allowForSem)) {
        text += ", best " + describe(*best);
    }
    return text;
}

std::string DescribeBilayer(int openK, int openNa, bool potentialShown, double vm) {
    std::string text = Plural(openK, "K+ channel", "K+ channels") + " and " +
                       Plural(openNa, "Na+ channel", "Na+ channels") + " open; ";
    // Until the potential is shown, vm is ignored, so its value does not reach the listener early.
    if (!potentialShown) {
        return text + "Em not yet shown";
    }
    return text + "Em " + FormatFixed(vm, 2) + " mV";
}

// With an interval of 300, a text told at 1000 blocks a change offered at 1200, and the same
// change passes at 1300. A refusal stores nothing, so the change still counts as new at the next
// offer; if the text has meanwhile gone back to the one told, nothing is said.
bool AnnouncementThrottle::Offer(const std::string& text, std::int64_t nowMs) {
    if (m_hasTold && text == m_told) {
        return false;
    }
    if (m_hasTold && nowMs - m_toldAt < m_interval) {
        return false;
    }
    m_told = text;
    m_toldAt = nowMs;
    m_hasTold = true;
    return true;
}

}  // namespace zorvel
