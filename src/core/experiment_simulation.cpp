#include "core/experiment_simulation.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/document.h"
#include "core/ionic_model.h"
#include "core/traces.h"
#include "core/tone_player.h"

namespace zorvel {

// Marks the simulation busy for the duration of one student-facing operation; a nested call
// (a tick or a click delivered while a dialog is open) sees it and does nothing.
class ExperimentSimulation::BusyScope {
public:
    explicit BusyScope(bool& busy) : m_Flag(busy) { m_Flag = true; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope() { m_Flag = false; }

private:
    bool& m_Flag;
};

ExperimentSimulation::ExperimentSimulation(ExperimentKind kind, CZorvelDoc& doc,
                                           RandomGenerator& rng, StudentDialogs& dialogs,
                                           ExperimentScreen& screen, const SpeedSource& speed,
                                           FlashClock& clock, CTonePlayer* tone)
    : m_Kind(kind),
      m_Doc(doc),
      m_Rng(rng),
      m_Dialogs(dialogs),
      m_Screen(screen),
      m_Speed(speed),
      m_Clock(clock),
      m_Tone(tone) {
    SetPaneSize(m_Width, m_Height);
}

double ExperimentSimulation::CurrentKo() const {
    return m_Kind == ExperimentKind::Resting ? m_Doc.m_KoRest : m_Doc.m_KoAction;
}

double ExperimentSimulation::CurrentNao() const {
    return m_Kind == ExperimentKind::Resting ? m_Doc.m_NaoRest : m_Doc.m_NaoAction;
}

void ExperimentSimulation::SetPaneSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    m_Width = width;
    m_Height = height;
    m_FloorTop = static_cast<int>(0.94 * height);
    LayOutCells(m_Cells, m_Width, m_FloorTop);
    ComputeTip(m_Electrode, m_Width, m_Height);
    m_Electrode.screenTipX = m_Electrode.tipX;
}

// ---- page-level commands ----

ValueRequest ExperimentSimulation::MakeRequest(const char* caption) const {
    const ValueRange range = ExperimentRange(m_Kind);
    ValueRequest request;
    request.kind = m_Kind;
    request.caption = caption;
    request.prompt = FormatPrompt(m_Kind, range.low, range.high);
    request.value = ProposedValue(m_Kind, m_Doc);
    request.low = range.low;
    request.high = range.high;
    return request;
}

void ExperimentSimulation::ApplySolution(double value) {
    // The dialogs refuse values outside the range; this keeps a faulty one out of the model.
    const ValueRange range = ExperimentRange(m_Kind);
    const double v = value >= range.low ? std::min(value, range.high) : range.low;
    if (m_Kind == ExperimentKind::Resting) {
        SetRestingSolution(m_Doc, v);
    } else {
        SetActionSolution(m_Doc, v);
    }
}

void ExperimentSimulation::StartExperiment() {
    if (m_Busy || m_Doc.m_bExptActive != 0) {
        return;
    }
    BusyScope busy(m_Busy);
    const std::optional<double> value =
        m_Dialogs.AskStartValue(MakeRequest(StartDialogCaption(m_Kind)));
    if (!value) {
        return;
    }
    ApplySolution(*value);
    m_Doc.m_bExptActive = 1;
    m_Screen.UpdateButtons();
    NewGroupWithCurrentSolution();
    m_Screen.InvalidateView();
}

void ExperimentSimulation::FinishExperiment() {
    if (m_Busy || m_Doc.m_bExptActive == 0) {
        return;
    }
    BusyScope busy(m_Busy);
    switch (m_Dialogs.AskFinishOption()) {
        case kFinishNewGroup:
            NewGroupWithCurrentSolution();
            break;
        case kFinishStop:
            m_Doc.m_bExptActive = 0;
            m_Screen.UpdateButtons();
            NewGroupWithCurrentSolution();
            break;
        default:  // continue, or the dialog was closed
            break;
    }
}

void ExperimentSimulation::ClearData() {
    if (m_Busy || m_Doc.m_bExptActive != 0) {
        return;
    }
    BusyScope busy(m_Busy);
    const bool resting = m_Kind == ExperimentKind::Resting;
    const Question question{resting ? kClearRestResultsQuestion : kClearActionResultsQuestion,
                            kConfirmCaption, true};
    if (!m_Dialogs.AskYesNo(question)) {
        return;
    }
    if (resting) {
        m_Doc.ClearRestResults();
        m_Doc.ClearRestTraces();
    } else {
        m_Doc.ClearActionResults();
        m_Doc.ClearActionTraces();
    }
    m_Screen.InvalidateView();
}

// ---- pane-level input ----

void ExperimentSimulation::StartMoving(ElectrodeMotion motion) {
    if (m_Busy || m_Doc.m_bExptActive == 0) {
        return;
    }
    m_Electrode.motion = motion;
    m_Electrode.pendingActionCell = -1;  // moving on forfeits the action potential
}

void ExperimentSimulation::Stop() {
    if (m_Busy) {
        return;
    }
    BusyScope busy(m_Busy);
    m_Electrode.motion = ElectrodeMotion::None;
    m_Screen.RedrawPane();
    if (m_Electrode.pendingActionCell >= 0) {
        FireActionPotential(m_Electrode.pendingActionCell);
    }
    m_Electrode.pendingActionCell = -1;
}

void ExperimentSimulation::SoundModeChanged() {
    UpdateTone();
}

void ExperimentSimulation::Reset() {
    if (m_Busy) {
        return;
    }
    BusyScope busy(m_Busy);
    NewGroupWithCurrentSolution();
}

void ExperimentSimulation::Tick() {
    if (m_Busy) {
        return;
    }
    BusyScope busy(m_Busy);
    const int speed = std::clamp(m_Speed.CurrentSpeed(), 1, 9);
    const bool down = m_Electrode.motion == ElectrodeMotion::Down;
    if (!StepElectrode(m_Electrode, speed, m_Height, m_FloorTop)) {
        return;
    }
    // The tip follows every step even when the pane has nothing to draw into.
    ComputeTip(m_Electrode, m_Width, m_Height);
    m_Electrode.screenTipX = m_Electrode.tipX;
    m_Screen.RedrawElectrodeStrip();
    ImpalementCheck(CurrentKo(), CurrentNao());
    // A completed group has already started the next one (broken is 0 again).
    if (down && m_Electrode.broken != 0) {
        BreakHandling();
    }
}

// ---- the group ----

void ExperimentSimulation::NewGroupWithCurrentSolution() {
    NewGroup(CurrentKo(), CurrentNao());
}

void ExperimentSimulation::NewGroup(double ko, double nao) {
    ClearCellsAndElectrode();
    if (m_Kind == ExperimentKind::Resting) {
        DrawRestingGroupRatios(m_Doc, m_Rng);
    } else {
        DrawActionGroupRatios(m_Doc, m_Rng);
    }
    ComputeNominalNernst(m_Doc, ko, nao);
    for (CCell& cell : m_Cells) {
        cell.ComputeValues(m_Doc, m_Rng, ko, nao);
    }
    ShowFreshGroup();
}

void ExperimentSimulation::ReturnToIdle() {
    if (m_Busy) {
        return;
    }
    BusyScope busy(m_Busy);
    ClearCellsAndElectrode();
    ShowFreshGroup();
}

void ExperimentSimulation::ClearCellsAndElectrode() {
    m_Electrode.ResetForGroup();
    for (CCell& cell : m_Cells) {
        cell.Reset();
    }
}

void ExperimentSimulation::ShowFreshGroup() {
    m_Doc.m_bShowEqLines = 0;
    ComputeTip(m_Electrode, m_Width, m_Height);
    m_Electrode.screenTipX = m_Electrode.tipX;
    m_Screen.InvalidateView();
    m_Electrode.insideNow = 0;
    m_Electrode.insideBefore = 0;
    m_Electrode.currentCell = 0;
    UpdateTone();
    m_Doc.ClearGroupTraces();
    m_OwnTrace.fill(-1);
}

void ExperimentSimulation::ImpalementCheck(double ko, double nao) {
    ElectrodeState& e = m_Electrode;
    const bool movingDown = e.motion == ElectrodeMotion::Down;
    e.insideNow = 0;
    for (int i = 0; i < kCellsPerGroup; ++i) {
        CCell& cell = Cell(i);
        bool nearMiddle = false;
        if (!cell.HitTest(e.tipX, e.tipY, nearMiddle)) {
            continue;
        }
        e.insideNow = 1;
        e.currentCell = static_cast<std::int16_t>(i);
        if (cell.GetState() != CellState::Intact) {
            continue;
        }
        cell.Impale(true, movingDown, nearMiddle);
        m_Screen.DrawCell(i);
        m_Screen.DrawElectrode(false);
        MeanCellNernst(ko, nao);
        MakeCellTrace(i);
        if (cell.GetState() == CellState::Pierced) {
            e.pendingActionCell = i;
        }
        UpdateTone();
    }
    if (e.insideBefore != 0 && e.insideNow == 0) {
        UpdateTone();  // the tip has just left a cell
    }
    e.insideBefore = e.insideNow;

    const bool anyIntact = std::any_of(m_Cells.begin(), m_Cells.end(), [](const CCell& c) {
        return c.GetState() == CellState::Intact;
    });
    if (anyIntact) {
        return;
    }
    e.motion = ElectrodeMotion::None;
    StopTone();
    m_Screen.RedrawPane();
    if (e.pendingActionCell >= 0) {
        FireActionPotential(e.pendingActionCell);
    }
    m_Dialogs.ShowNotice(Notice::AllCellsPiercedPartOne);
    RecordGroup();
}

void ExperimentSimulation::BreakHandling() {
    for (int i = 0; i < kCellsPerGroup; ++i) {
        if (Cell(i).InHorizontalRange(m_Electrode.screenTipX)) {
            Cell(i).SetState(CellState::Damaged);  // potentials kept: a pierced cell is lost
            m_Screen.DrawCell(i);
            m_Screen.DrawElectrode(false);
        }
    }
    int pierced = 0;
    for (int i = 0; i < kCellsPerGroup; ++i) {
        if (Cell(i).GetState() == CellState::Intact) {
            Cell(i).SetState(CellState::Damaged);
            m_Screen.DrawCell(i);
        } else if (Cell(i).GetState() == CellState::Pierced) {
            ++pierced;
        }
    }
    StopTone();
    m_Screen.RedrawElectrodeStrip();
    m_Dialogs.ShowNotice(Notice::ElectrodeBroken);
    if (pierced > 0) {
        RecordGroup();
    } else if (AskNextSolution()) {
        NewGroupWithCurrentSolution();  // the averaged traces stay as they are
    } else {
        StopExperiment();
    }
}

void ExperimentSimulation::RecordGroup() {
    m_Doc.m_bShowEqLines = 1;
    const bool resting = m_Kind == ExperimentKind::Resting;
    std::vector<double> values;
    std::vector<double> ahp;
    std::vector<const C_CRO_Trace*> traces;
    for (int i = 0; i < kCellsPerGroup; ++i) {
        const CCell& cell = Cell(i);
        if (cell.GetState() != CellState::Pierced) {
            continue;
        }
        values.push_back(resting ? cell.GetVm() : cell.GetVpeak());
        ahp.push_back(cell.GetVahp());
        const int own = m_OwnTrace[static_cast<std::size_t>(i)];
        if (own >= 0 && static_cast<std::size_t>(own) < m_Doc.m_GroupTraces.size()) {
            traces.push_back(m_Doc.m_GroupTraces[static_cast<std::size_t>(own)].get());
        }
    }
    const GroupStatistics stats =
        ComputeGroupStatistics(values, resting ? std::vector<double>{} : ahp);
    if (resting) {
        auto record = std::make_unique<CRestingResult>();
        record->m_Ko = m_Doc.m_KoRest;
        record->m_Vm = stats.mean;
        record->m_SEM = stats.sem;
        record->m_n = stats.n;
        record->m_EK = m_Doc.m_EK;
        record->m_ENa = m_Doc.m_ENa;
        record->m_Nao = m_Doc.m_NaoRest;
        m_Doc.m_RestResults.push_back(std::move(record));
    } else {
        auto record = std::make_unique<CActionResult>();
        record->m_Nao = m_Doc.m_NaoAction;
        record->m_Vap = stats.mean;
        record->m_SEM = stats.sem;
        record->m_n = stats.n;
        record->m_Vah = stats.meanAhp;
        record->m_ENa = m_Doc.m_ENa;
        record->m_EK = m_Doc.m_EK;
        record->m_Cholo = m_Doc.m_CholoAction;
        m_Doc.m_ActionResults.push_back(std::move(record));
    }
    auto averaged = std::make_unique<C_CRO_Trace>(AverageTraces(traces));
    (resting ? m_Doc.m_RestTraces : m_Doc.m_ActionTraces).push_back(std::move(averaged));
    m_Doc.ClearGroupTraces();
    m_OwnTrace.fill(-1);

    m_Screen.RedrawOscilloscope();
    m_Doc.m_bScrollToEnd = 1;
    m_Screen.RedrawResultsTable();
    m_Doc.m_bScrollToEnd = 0;
    m_Dialogs.ShowNotice(Notice::AllCellsPiercedPartTwo);
    if (AskNextSolution()) {
        if (resting) {
            m_Doc.ClearRestTraces();
        } else {
            m_Doc.ClearActionTraces();
        }
        NewGroupWithCurrentSolution();
    } else {
        StopExperiment();
    }
}

bool ExperimentSimulation::AskNextSolution() {
    const auto confirmCancel = [this] {
        return m_Dialogs.AskYesNo(Question{kFinishExperimentQuestion, kConfirmCaption, false});
    };
    const std::optional<double> value =
        m_Dialogs.AskConcentration(MakeRequest(ConcentrationDialogCaption(m_Kind)), confirmCancel);
    if (!value) {
        return false;
    }
    ApplySolution(*value);
    return true;
}

void ExperimentSimulation::StopExperiment() {
    m_Doc.m_bExptActive = 0;
    m_Screen.UpdateButtons();
    NewGroupWithCurrentSolution();  // fresh intact cells; the tone stops
}

// ---- traces and action potentials ----

void ExperimentSimulation::MakeCellTrace(int cell) {
    auto trace = std::make_unique<C_CRO_Trace>();
    FillFlatTrace(*trace, Cell(cell).GetVm(), m_Rng);
    m_Doc.m_GroupTraces.push_back(std::move(trace));
    m_OwnTrace[static_cast<std::size_t>(cell)] = static_cast<int>(m_Doc.m_GroupTraces.size()) - 1;
    m_Screen.RedrawOscilloscope();
}

void ExperimentSimulation::FireActionPotential(int cellIndex) {
    if (m_Kind != ExperimentKind::Action || cellIndex < 0 || cellIndex >= kCellsPerGroup ||
        m_Doc.m_GroupTraces.empty()) {
        return;
    }
    CCell& cell = Cell(cellIndex);
    const int own = m_OwnTrace[static_cast<std::size_t>(cellIndex)];
    if (own < 0 || static_cast<std::size_t>(own) >= m_Doc.m_GroupTraces.size()) {
        return;
    }
    const double vm = cell.GetVm();
    const double vpeak = cell.GetVpeak();
    const double vahp = cell.GetVahp();
    C_CRO_Trace& trace = *m_Doc.m_GroupTraces[static_cast<std::size_t>(own)];
    m_Dialogs.ShowNotice(Notice::InitiateActionPotential);
    m_Screen.DrawElectrode(true);
    m_Clock.WaitMilliseconds(kFlashMilliseconds);
    m_Screen.DrawElectrode(false);
    FillActionPotential(trace, vm, vpeak, vahp, m_Rng);
    cell.SetActionPotentialRecorded(true);
    m_Screen.RedrawOscilloscope();
    m_Screen.RedrawPane();
}

// ---- the tone and the mean cell ----

void ExperimentSimulation::UpdateTone() {
    if (m_Tone == nullptr) {
        return;
    }
    if (m_Doc.m_bExptActive == 0) {
        m_Tone->Stop();
        return;
    }
    const double v = m_Electrode.insideNow != 0 ? Cell(m_Electrode.currentCell).GetVm() : 0.0;
    m_Tone->Sound(CTonePlayer::PitchForPotential(v), kToneAmplitude, m_Doc.m_Prefs.soundMode);
}

void ExperimentSimulation::StopTone() {
    if (m_Tone != nullptr) {
        m_Tone->Stop();
    }
}

void ExperimentSimulation::MeanCellNernst(double ko, double nao) {
    std::array<const CellIonicValues*, kCellsPerGroup> pierced{};
    int count = 0;
    for (const CCell& cell : m_Cells) {
        if (cell.GetState() == CellState::Pierced) {
            pierced[static_cast<std::size_t>(count++)] = &cell.Values();
        }
    }
    ComputeMeanCellNernst(m_Doc, ko, nao, pierced.data(), count);
}

}  // namespace zorvel
