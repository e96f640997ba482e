/*
 * Changes a document's lists of results, traces and trials and puts its members back to their
 * starting values. The Clear methods go through ClearList, which empties a RecordList from its
 * end, and the larger operations are built from them. List changes draw their revision from the
 * one process-wide counter here, so a report can tell whether it is out of date.
 */
#include "core/document.h"

#include <atomic>

#include "core/notifier.h"

namespace zorvel {

std::uint64_t NextRecordListRevision() {
    // Documents are read on several threads at once (the instructor's tool).
    static std::atomic<std::uint64_t> last{0};
    // The increment is one atomic step, so two threads calling at the same moment still get
    // different numbers. The first call returns 1, never 0.
    return ++last;
}

// Valid indices run from 0 to kTraceSamples - 1. For another index, such as -1, the caller gets a
// reference to sample 0, so a write through it changes that sample. A null notifier only drops the
// message.
double& CroTrace::Sample(int i, Notifier* notifier) {
    if (i < 0 || i >= kTraceSamples) {
        if (notifier != nullptr) {
            notifier->Notify("Array Index Out of Range on C_CRO_Trace Array", "Error",
                             MessageIcon::Exclamation);
        }
        return samples[0];
    }
    return samples[static_cast<std::size_t>(i)];
}

Document::Document(const Preferences& programPrefs) : prefs(programPrefs) {}

namespace {
// The lists are emptied last element first, as the owner deletes them.
template <typename T>
void ClearList(RecordList<T>& list) {
    // Each removal gives the list a new revision. A list that is already empty keeps its revision,
    // unlike with RecordList::clear.
    while (!list.empty()) {
        list.pop_back();
    }
}
}  // namespace

void Document::ClearRestResults() {
    ClearList(resting.results);
}
void Document::ClearActionResults() {
    ClearList(action.results);
}
void Document::ClearGroupTraces() {
    ClearList(experiment.groupTraces);
}
void Document::ClearRestTraces() {
    ClearList(resting.traces);
}
void Document::ClearActionTraces() {
    ClearList(action.traces);
}

void Document::ClearRestTrials() {
    // The best trial points into the list, so it is reset before the trials are destroyed and
    // never dangles.
    restingGraph.bestTrial = nullptr;
    ClearList(restingGraph.trials);
}

void Document::ClearActionTrials() {
    actionGraph.bestTrial = nullptr;
    ClearList(actionGraph.trials);
}

// Both arguments are copied before the group's traces go, so `averaged` may even refer to one of
// those traces. Result and trace are appended together: index i in both lists means the same group
// as long as the lists are also cleared together.
void Document::RecordRestingGroup(const RestingResult& result, const CroTrace& averaged) {
    resting.results.push_back(std::make_unique<RestingResult>(result));
    resting.traces.push_back(std::make_unique<CroTrace>(averaged));
    ClearGroupTraces();
}

void Document::RecordActionGroup(const ActionResult& result, const CroTrace& averaged) {
    action.results.push_back(std::make_unique<ActionResult>(result));
    action.traces.push_back(std::make_unique<CroTrace>(averaged));
    ClearGroupTraces();
}

void Document::ClearRestExperiment() {
    ClearRestResults();
    ClearRestTraces();
}

void Document::ClearActionExperiment() {
    ClearActionResults();
    ClearActionTraces();
}

void Document::ClearRestFit() {
    ClearRestTrials();
    restingGraph.fitDone = false;
}

void Document::ClearActionFit() {
    ClearActionTrials();
    actionGraph.fitDone = false;
}

// The values below repeat the member initialisers in document.h, so a new default has to be
// changed in both places. Setting a count to 0 is enough to drop the points or the curve, as
// readers stop at the count.
void Document::DeleteContents() {
    ClearRestResults();
    ClearActionResults();
    ClearGroupTraces();
    ClearActionTraces();
    ClearRestTraces();
    restingGraph.pointCount = 0;
    actionGraph.pointCount = 0;
    ClearRestTrials();
    ClearActionTrials();

    experiment.active = false;
    resting.ratio = 0;
    resting.ko = 0.5;
    action.ko = 5.0;
    resting.nao = 155.0;
    action.nao = 150.0;
    temperature = 293.16;
    action.cholo = 0;
    experiment.ekGroup = 0;
    experiment.enaGroup = 0;
    experiment.showEqLines = false;
    experiment.ek = 1.0;
    experiment.ena = 1.0;
    action.peakRatio = 0;
    action.ahpRatio = 0;
    experiment.scrollToEnd = false;
    restingGraph.fitDone = false;
    actionGraph.fitDone = false;
    restingGraph.curveCount = 0;
    actionGraph.curveCount = 0;
}

}  // namespace zorvel
