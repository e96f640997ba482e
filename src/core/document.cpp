#include "core/document.h"

#include "core/notifier.h"

namespace zorvel {

double& C_CRO_Trace::Sample(int i, Notifier* notifier) {
    if (i < 0 || i >= kTraceSamples) {
        if (notifier != nullptr) {
            notifier->Notify("Array Index Out of Range on C_CRO_Trace Array", "Error",
                             MessageIcon::Exclamation);
        }
        return m_Samples[0];
    }
    return m_Samples[static_cast<std::size_t>(i)];
}

CZorvelDoc::CZorvelDoc(const Preferences& programPrefs) : m_Prefs(programPrefs) {}

namespace {
// The lists are emptied last element first, as the owner deletes them.
template <typename T>
void ClearList(RecordList<T>& list) {
    while (!list.empty()) {
        list.pop_back();
    }
}
}  // namespace

void CZorvelDoc::ClearRestResults() { ClearList(m_RestResults); }
void CZorvelDoc::ClearActionResults() { ClearList(m_ActionResults); }
void CZorvelDoc::ClearGroupTraces() { ClearList(m_GroupTraces); }
void CZorvelDoc::ClearRestTraces() { ClearList(m_RestTraces); }
void CZorvelDoc::ClearActionTraces() { ClearList(m_ActionTraces); }

void CZorvelDoc::ClearRestTrials() {
    m_pBestRestTrial = nullptr;
    ClearList(m_RestTrials);
}

void CZorvelDoc::ClearActionTrials() {
    m_pBestActionTrial = nullptr;
    ClearList(m_ActionTrials);
}

void CZorvelDoc::DeleteContents() {
    ClearRestResults();
    ClearActionResults();
    ClearGroupTraces();
    ClearActionTraces();
    ClearRestTraces();
    m_nRestPoints = 0;
    m_nActionPoints = 0;
    ClearRestTrials();
    ClearActionTrials();

    m_bExptActive = 0;
    m_RestRatio = 0;
    m_KoRest = 0.5;
    m_KoAction = 5.0;
    m_NaoRest = 155.0;
    m_NaoAction = 150.0;
    m_Temp = 293.16;
    m_CholoAction = 0;
    m_EKGroup = 0;
    m_ENaGroup = 0;
    m_bShowEqLines = 0;
    m_EK = 1.0;
    m_ENa = 1.0;
    m_PeakRatio = 0;
    m_AhpRatio = 0;
    m_bScrollToEnd = 0;
    m_bRestFitDone = 0;
    m_bActionFitDone = 0;
    m_nRestCurve = 0;
    m_nActionCurve = 0;
}

}  // namespace zorvel
