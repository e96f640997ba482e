/*
 * Runs one experiment as a sequence of cell groups explored with a single electrode. Tick steps
 * the electrode and ImpalementCheck turns contact with an intact cell into a trace and perhaps a
 * pending action potential. A group ends when no cell is intact or when the electrode breaks;
 * measured cells then go through RecordGroup into the Document, and the next group starts from the
 * solution stored there. Public operations that open dialogs or move the electrode hold m_busy
 * throughout, so the private helpers do not test it.
 */
#include "core/experiment_simulation.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/document.h"
#include "core/ionic_model.h"
#include "core/tone_player.h"
#include "core/traces.h"

namespace zorvel {

// Marks the simulation busy for the duration of one student-facing operation; a nested call
// (a tick or a click delivered while a dialog is open) sees it and does nothing.
class ExperimentSimulation::BusyScope {
public:
    // Sets the flag without testing it, and the destructor clears it whatever it was before.
    // Scopes therefore cannot nest: callers test m_busy first, since an inner scope would release
    // the outer one early.
    explicit BusyScope(bool& busy) : m_flag(busy) { m_flag = true; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope() { m_flag = false; }

private:
    bool& m_flag;
};

ExperimentSimulation::ExperimentSimulation(ExperimentKind kind, Document& doc, RandomGenerator& rng,
                                           StudentDialogs& dialogs, ExperimentScreen& screen,
                                           const SpeedSource& speed, FlashClock& clock,
                                           TonePlayer* tone)
    : m_kind(kind),
      m_doc(doc),
      m_rng(rng),
      m_dialogs(dialogs),
      m_screen(screen),
      m_speed(speed),
      m_clock(clock),
      m_tone(tone) {
    // Lays out the cells for the default pane. At 361 x 421 the floor is trunc(395.74) = 395 and
    // the tip, at (0.3, 0.5), is pixel (108, 210).
    SetPaneSize(m_width, m_height);
}

// In the action experiment SetActionSolution fixes this value; in the resting one it is the
// quantity the student chooses.
double ExperimentSimulation::CurrentKo() const {
    return m_kind == ExperimentKind::Resting ? m_doc.resting.ko : m_doc.action.ko;
}

// The reverse of CurrentKo: chosen by the student in the action experiment, derived from ko in the
// resting one.
double ExperimentSimulation::CurrentNao() const {
    return m_kind == ExperimentKind::Resting ? m_doc.resting.nao : m_doc.action.nao;
}

void ExperimentSimulation::SetPaneSize(int width, int height) {
    // An empty pane keeps the last usable layout, so hit tests go on working with it.
    if (width <= 0 || height <= 0) {
        return;
    }
    m_width = width;
    m_height = height;
    m_floorTop = static_cast<int>(0.94 * height);
    LayOutCells(m_cells, m_width, m_floorTop);
    ComputeTip(m_electrode, m_width, m_height);
    // BreakHandling picks the cells to damage by screenTipX, so it must follow the new geometry
    // together with tipX.
    m_electrode.screenTipX = m_electrode.tipX;
}

// ---- page-level commands ----

ValueRequest ExperimentSimulation::MakeRequest(const char* caption) const {
    // The prompt and the limits come from one range, the same one ApplySolution clamps to.
    const ValueRange range = ExperimentRange(m_kind);
    ValueRequest request;
    request.kind = m_kind;
    request.caption = caption;
    request.prompt = FormatPrompt(m_kind, range.low, range.high);
    request.value = ProposedValue(m_kind, m_doc);
    request.low = range.low;
    request.high = range.high;
    return request;
}

void ExperimentSimulation::ApplySolution(double value) {
    // The dialogs refuse values outside the range; this keeps a faulty one out of the model.
    const ValueRange range = ExperimentRange(m_kind);
    // Written so that NaN, which fails the comparison, becomes range.low; std::clamp would pass it
    // on. With a range of 1 to 10, 12 would become 10 and 0.5 would become 1.
    const double v = value >= range.low ? std::min(value, range.high) : range.low;
    if (m_kind == ExperimentKind::Resting) {
        SetRestingSolution(m_doc, v);
    } else {
        SetActionSolution(m_doc, v);
    }
}

void ExperimentSimulation::StartExperiment() {
    if (m_busy || m_doc.experiment.active) {
        return;
    }
    BusyScope busy(m_busy);
    const std::optional<double> value =
        m_dialogs.AskStartValue(MakeRequest(StartDialogCaption(m_kind)));
    if (!value) {
        return;
    }
    // Must come before the new group, which reads ko and nao back from the document.
    ApplySolution(*value);
    // Also needed before the new group: its UpdateTone call keeps the tone silent while no
    // experiment is active.
    m_doc.experiment.active = true;
    m_screen.UpdateButtons();
    NewGroupWithCurrentSolution();
    m_screen.InvalidateView();
}

void ExperimentSimulation::FinishExperiment() {
    if (m_busy || m_doc.experiment.active == 0) {
        return;
    }
    BusyScope busy(m_busy);
    switch (m_dialogs.AskFinishOption()) {
        case kFinishNewGroup:
            NewGroupWithCurrentSolution();
            break;
        case kFinishStop:
            // Cleared before the new group, so that its UpdateTone call stops the tone instead of
            // sounding it.
            m_doc.experiment.active = false;
            m_screen.UpdateButtons();
            NewGroupWithCurrentSolution();
            break;
        default:  // continue, or the dialog was closed
            break;
    }
}

void ExperimentSimulation::ClearData() {
    if (m_busy || m_doc.experiment.active) {
        return;
    }
    BusyScope busy(m_busy);
    const bool resting = m_kind == ExperimentKind::Resting;
    const Question question{resting ? kClearRestResultsQuestion : kClearActionResultsQuestion,
                            kConfirmCaption, true};
    if (!m_dialogs.AskYesNo(question)) {
        return;
    }
    if (resting) {
        m_doc.ClearRestExperiment();
    } else {
        m_doc.ClearActionExperiment();
    }
    m_screen.InvalidateView();
}

// ---- pane-level input ----

void ExperimentSimulation::StartMoving(ElectrodeMotion motion) {
    if (m_busy || m_doc.experiment.active == 0) {
        return;
    }
    // Only the direction is stored; the electrode moves on the next Tick.
    m_electrode.motion = motion;
    m_electrode.pendingActionCell = -1;  // moving on forfeits the action potential
}

void ExperimentSimulation::Stop() {
    if (m_busy) {
        return;
    }
    BusyScope busy(m_busy);
    // Motion ends first, so the electrode stays where it is once the notice and flash below are
    // over.
    m_electrode.motion = ElectrodeMotion::None;
    m_screen.RedrawPane();
    if (m_electrode.pendingActionCell >= 0) {
        FireActionPotential(m_electrode.pendingActionCell);
    }
    // Without this a second Stop would fire the same cell again.
    m_electrode.pendingActionCell = -1;
}

void ExperimentSimulation::SoundModeChanged() {
    UpdateTone();
}

void ExperimentSimulation::Reset() {
    if (m_busy) {
        return;
    }
    BusyScope busy(m_busy);
    NewGroupWithCurrentSolution();
}

void ExperimentSimulation::Tick() {
    if (m_busy) {
        return;
    }
    BusyScope busy(m_busy);
    const int speed = std::clamp(m_speed.CurrentSpeed(), 1, 9);
    // Read before the step, because ImpalementCheck can set the motion to None or start a new
    // group.
    const bool down = m_electrode.motion == ElectrodeMotion::Down;
    if (!StepElectrode(m_electrode, speed, m_height, m_floorTop)) {
        return;
    }
    // The tip follows every step even when the pane has nothing to draw into.
    ComputeTip(m_electrode, m_width, m_height);
    m_electrode.screenTipX = m_electrode.tipX;
    m_screen.RedrawElectrodeStrip();
    // Runs before the break is handled, so a cell reached on the very step that breaks the
    // electrode is still entered first.
    ImpalementCheck(CurrentKo(), CurrentNao());
    // A completed group has already started the next one (the electrode is whole again).
    if (down && m_electrode.broken) {
        BreakHandling();
    }
}

// ---- the group ----

void ExperimentSimulation::NewGroupWithCurrentSolution() {
    NewGroup(CurrentKo(), CurrentNao());
}

// The order matters. Drawing the ratios also sets the temperature that ComputeNominalNernst needs,
// and ComputeCellValues reads both the ratios and the nominal ek, which is its lower limit for
// vahp.
void ExperimentSimulation::NewGroup(double ko, double nao) {
    ClearCellsAndElectrode();
    if (m_kind == ExperimentKind::Resting) {
        DrawRestingGroupRatios(m_doc, m_rng);
    } else {
        DrawActionGroupRatios(m_doc, m_rng);
    }
    ComputeNominalNernst(m_doc, ko, nao);
    for (Cell& cell : m_cells) {
        cell.ComputeValues(m_doc, m_rng, ko, nao);
    }
    ShowFreshGroup();
}

// Takes only the first and last steps of NewGroup: no ratios are drawn and no potentials computed.
// ShowFreshGroup still clears showEqLines and the group's traces.
void ExperimentSimulation::ReturnToIdle() {
    if (m_busy) {
        return;
    }
    BusyScope busy(m_busy);
    ClearCellsAndElectrode();
    ShowFreshGroup();
}

void ExperimentSimulation::ClearCellsAndElectrode() {
    m_electrode.ResetForGroup();
    for (Cell& cell : m_cells) {
        cell.Reset();
    }
}

void ExperimentSimulation::ShowFreshGroup() {
    m_doc.experiment.showEqLines = false;
    ComputeTip(m_electrode, m_width, m_height);
    m_electrode.screenTipX = m_electrode.tipX;
    m_screen.InvalidateView();
    m_electrode.insideNow = false;
    m_electrode.insideBefore = false;
    m_electrode.currentCell = 0;
    // Needs insideNow already cleared: an active experiment then sounds the pitch for 0 mV rather
    // than that of the last cell.
    UpdateTone();
    // The entries of m_ownTrace are indexes into these traces, so both are emptied together.
    m_doc.ClearGroupTraces();
    m_ownTrace.fill(-1);
}

// Looks for the cell under the tip, impales it if it is intact, and closes the group once no
// intact cell is left. The closing part can run dialogs and start the next group before it
// returns, so callers must read the electrode's state afresh.
void ExperimentSimulation::ImpalementCheck(double ko, double nao) {
    ElectrodeState& e = m_electrode;
    const bool movingDown = e.motion == ElectrodeMotion::Down;
    e.insideNow = false;
    for (int i = 0; i < kCellsPerGroup; ++i) {
        Cell& cell = GetCell(i);
        bool nearMiddle = false;
        if (!cell.HitTest(e.tipX, e.tipY, nearMiddle)) {
            continue;
        }
        // Set for pierced and damaged cells too, so the tone keeps following the cell the tip is
        // in; only an intact cell can be impaled.
        e.insideNow = true;
        e.currentCell = static_cast<std::int16_t>(i);
        if (cell.GetState() != CellState::Intact) {
            continue;
        }
        cell.Impale(true, movingDown, nearMiddle);
        m_screen.DrawCell(i);
        m_screen.DrawElectrode(false);
        // Comes after Impale, so that a newly pierced cell counts in the mean.
        MeanCellNernst(ko, nao);
        // Made whatever state Impale left the cell in; only a pierced one can go on to fire.
        MakeCellTrace(i);
        if (cell.GetState() == CellState::Pierced) {
            // Holds one cell: if the same movement pierces another, the later one replaces it and
            // the earlier action potential is never fired.
            e.pendingActionCell = i;
        }
        UpdateTone();
    }
    if (e.insideBefore && !e.insideNow) {
        UpdateTone();  // the tip has just left a cell
    }
    e.insideBefore = e.insideNow;

    const bool anyIntact = std::any_of(m_cells.begin(), m_cells.end(), [](const Cell& c) {
        return c.GetState() == CellState::Intact;
    });
    if (anyIntact) {
        return;
    }
    e.motion = ElectrodeMotion::None;
    StopTone();
    m_screen.RedrawPane();
    // The group ends without waiting for Stop, so the pending cell fires now; otherwise IsMeasured
    // would leave it out of the action results. The index needs no clearing, as RecordGroup ends
    // in a new group.
    if (e.pendingActionCell >= 0) {
        FireActionPotential(e.pendingActionCell);
    }
    m_dialogs.ShowNotice(Notice::AllCellsPiercedPartOne);
    RecordGroup();
}

// Damages the cells in the electrode's column, then the remaining intact ones, and records what is
// left. Every way out starts a new group, which makes the electrode whole again.
void ExperimentSimulation::BreakHandling() {
    for (int i = 0; i < kCellsPerGroup; ++i) {
        if (GetCell(i).InHorizontalRange(m_electrode.screenTipX)) {
            GetCell(i).SetState(CellState::Damaged);  // potentials kept: a pierced cell is lost
            m_screen.DrawCell(i);
            m_screen.DrawElectrode(false);
        }
    }
    // Counted only after the column is damaged. In a resting group with cells 0 and 1 pierced and
    // the tip over cell 1, measured is 1.
    int measured = 0;
    for (int i = 0; i < kCellsPerGroup; ++i) {
        if (GetCell(i).GetState() == CellState::Intact) {
            GetCell(i).SetState(CellState::Damaged);
            m_screen.DrawCell(i);
        } else if (IsMeasured(GetCell(i))) {
            ++measured;
        }
    }
    StopTone();
    m_screen.RedrawElectrodeStrip();
    // The cells' rows ("--- Cell damaged ...") are drawn only with the whole pane, and the
    // notice and the dialogs after it stay over the pane for a while.
    m_screen.RedrawPane();
    m_dialogs.ShowNotice(Notice::ElectrodeBroken);
    if (measured > 0) {
        // RecordGroup asks for the next solution itself, so the branch below asks only when there
        // was nothing to record.
        RecordGroup();
    } else if (AskNextSolution()) {
        NewGroupWithCurrentSolution();  // the averaged traces stay as they are
    } else {
        StopExperiment();
    }
}

bool ExperimentSimulation::IsMeasured(const Cell& cell) const {
    // A peak whose action potential was forfeited (the student moved on without Stop) was
    // never shown: it is no measurement.
    return cell.GetState() == CellState::Pierced &&
           (m_kind == ExperimentKind::Resting || cell.ActionPotentialRecorded());
}

// Reduces the measured cells to one result row and one averaged trace, then asks how to go on.
// Both callers have already stopped the tone.
void ExperimentSimulation::RecordGroup() {
    m_doc.experiment.showEqLines = true;
    const bool resting = m_kind == ExperimentKind::Resting;
    std::vector<double> values;
    std::vector<double> ahp;
    std::vector<const CroTrace*> traces;
    for (int i = 0; i < kCellsPerGroup; ++i) {
        const Cell& cell = GetCell(i);
        if (!IsMeasured(cell)) {
            continue;
        }
        values.push_back(resting ? cell.GetVm() : cell.GetVpeak());
        ahp.push_back(cell.GetVahp());
        const int own = m_ownTrace[static_cast<std::size_t>(i)];
        // A cell without a valid trace still counts in the statistics but adds no curve to the
        // average.
        if (own >= 0 && static_cast<std::size_t>(own) < m_doc.experiment.groupTraces.size()) {
            // Borrowed pointers: groupTraces keeps ownership and must stay untouched until
            // AverageTraces has run.
            traces.push_back(m_doc.experiment.groupTraces[static_cast<std::size_t>(own)].get());
        }
    }
    const GroupStatistics stats =
        ComputeGroupStatistics(values, resting ? std::vector<double>{} : ahp);
    const CroTrace averaged = AverageTraces(traces);
    // The row takes its concentrations from the document, so it must be built before
    // AskNextSolution overwrites them.
    if (resting) {
        RestingResult result;
        result.ko = m_doc.resting.ko;
        result.vm = stats.mean;
        result.sem = stats.sem;
        result.n = stats.n;
        result.ek = m_doc.experiment.ek;
        result.ena = m_doc.experiment.ena;
        result.nao = m_doc.resting.nao;
        m_doc.RecordRestingGroup(result, averaged);
    } else {
        ActionResult result;
        result.nao = m_doc.action.nao;
        result.vap = stats.mean;
        result.sem = stats.sem;
        result.n = stats.n;
        result.vah = stats.meanAhp;
        result.ena = m_doc.experiment.ena;
        result.ek = m_doc.experiment.ek;
        result.cholo = m_doc.action.cholo;
        m_doc.RecordActionGroup(result, averaged);
    }
    m_ownTrace.fill(-1);

    m_screen.RedrawOscilloscope();
    // Raised for this one redraw only; later redraws find it false.
    m_doc.experiment.scrollToEnd = true;
    m_screen.RedrawResultsTable();
    m_doc.experiment.scrollToEnd = false;
    m_dialogs.ShowNotice(Notice::AllCellsPiercedPartTwo);
    // The averaged traces are cleared only if the student goes on; cancelling skips that step.
    if (AskNextSolution()) {
        if (resting) {
            m_doc.ClearRestTraces();
        } else {
            m_doc.ClearActionTraces();
        }
        NewGroupWithCurrentSolution();
    } else {
        StopExperiment();
    }
}

// Returns false when no value comes back, leaving the solution as it was; both callers then stop
// the experiment.
bool ExperimentSimulation::AskNextSolution() {
    const auto confirmCancel = [this] {
        return m_dialogs.AskYesNo(Question{kFinishExperimentQuestion, kConfirmCaption, false});
    };
    const std::optional<double> value =
        m_dialogs.AskConcentration(MakeRequest(ConcentrationDialogCaption(m_kind)), confirmCancel);
    if (!value) {
        return false;
    }
    ApplySolution(*value);
    return true;
}

void ExperimentSimulation::StopExperiment() {
    m_doc.experiment.active = false;
    m_screen.UpdateButtons();
    NewGroupWithCurrentSolution();  // fresh intact cells; the tone stops
}

// ---- traces and action potentials ----

void ExperimentSimulation::MakeCellTrace(int cell) {
    auto trace = std::make_unique<CroTrace>();
    FillFlatTrace(*trace, GetCell(cell).GetVm(), m_rng);
    m_doc.experiment.groupTraces.push_back(std::move(trace));
    // Traces are numbered in order of entry, not by cell: if cell 3 is entered first, its index is
    // 0.
    m_ownTrace[static_cast<std::size_t>(cell)] =
        static_cast<int>(m_doc.experiment.groupTraces.size()) - 1;
    m_screen.RedrawOscilloscope();
}

// Replaces the cell's flat trace in place with an action potential, after the notice and the
// flash. It does nothing in the resting experiment or for a cell without a trace, so callers need
// not check the kind.
void ExperimentSimulation::FireActionPotential(int cellIndex) {
    if (m_kind != ExperimentKind::Action || cellIndex < 0 || cellIndex >= kCellsPerGroup ||
        m_doc.experiment.groupTraces.empty()) {
        return;
    }
    Cell& cell = GetCell(cellIndex);
    const int own = m_ownTrace[static_cast<std::size_t>(cellIndex)];
    if (own < 0 || static_cast<std::size_t>(own) >= m_doc.experiment.groupTraces.size()) {
        return;
    }
    const double vm = cell.GetVm();
    const double vpeak = cell.GetVpeak();
    const double vahp = cell.GetVahp();
    CroTrace& trace = *m_doc.experiment.groupTraces[static_cast<std::size_t>(own)];
    m_dialogs.ShowNotice(Notice::InitiateActionPotential);
    m_screen.DrawElectrode(true);
    m_clock.WaitMilliseconds(kFlashMilliseconds);
    m_screen.DrawElectrode(false);
    // Filled after the flash, so the response appears on the oscilloscope only once the stimulus
    // has been seen.
    FillActionPotential(trace, vm, vpeak, vahp, m_rng);
    // From here on IsMeasured accepts the cell.
    cell.SetActionPotentialRecorded(true);
    m_screen.RedrawOscilloscope();
    m_screen.RedrawPane();
}

// ---- the tone and the mean cell ----

void ExperimentSimulation::UpdateTone() {
    if (m_tone == nullptr) {
        return;
    }
    if (m_doc.experiment.active == 0) {
        m_tone->Stop();
        return;
    }
    // Outside a cell the reading is 0 mV; entering a cell with a Vm of -80 takes v from 0 to -80.
    const double v = m_electrode.insideNow ? GetCell(m_electrode.currentCell).GetVm() : 0.0;
    m_tone->Sound(TonePlayer::PitchForPotential(v), kToneAmplitude, m_doc.prefs.soundMode);
}

void ExperimentSimulation::StopTone() {
    if (m_tone != nullptr) {
        m_tone->Stop();
    }
}

void ExperimentSimulation::MeanCellNernst(double ko, double nao) {
    // Pointers into m_cells, used only during the call below. With none pierced, count is 0 and
    // the nominal concentrations are used.
    std::array<const CellIonicValues*, kCellsPerGroup> pierced{};
    int count = 0;
    for (const Cell& cell : m_cells) {
        if (cell.GetState() == CellState::Pierced) {
            pierced[static_cast<std::size_t>(count++)] = &cell.Values();
        }
    }
    ComputeMeanCellNernst(m_doc, ko, nao, pierced.data(), count);
}

}  // namespace zorvel
