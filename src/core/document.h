#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/preferences.h"
#include "core/records.h"

namespace zorvel {

inline constexpr int kMaxPoints = 100;
inline constexpr int kMaxCurvePoints = 200;

template <typename T>
using RecordList = std::vector<std::unique_ptr<T>>;

// The one document: every result, trace, graph point, curve-fitting trial, the bilayer state
// and the document's own (live) copy of the preferences. Pages and panes read and write the
// members directly. Elements of the lists are owned here and removed only by the clear
// operations, so references to them (the best trials) stay valid until then.
class CZorvelDoc {
public:
    explicit CZorvelDoc(const Preferences& programPrefs);
    CZorvelDoc(const CZorvelDoc&) = delete;
    CZorvelDoc& operator=(const CZorvelDoc&) = delete;
    CZorvelDoc(CZorvelDoc&&) = default;
    CZorvelDoc& operator=(CZorvelDoc&&) = default;
    ~CZorvelDoc() = default;

    void ClearRestResults();
    void ClearActionResults();
    void ClearGroupTraces();
    void ClearRestTraces();
    void ClearActionTraces();
    void ClearRestTrials();    // and m_pBestRestTrial becomes none
    void ClearActionTrials();  // and m_pBestActionTrial becomes none

    // Empties the lists and resets every member except the preferences, the bilayer members
    // and the contents (not the counts) of the fixed arrays.
    void DeleteContents();

    Preferences m_Prefs;
    std::int32_t m_bExptActive = 0;
    double m_RestRatio = 0;
    double m_KoRest = 0.5;
    double m_KoAction = 5.0;
    double m_NaoRest = 155.0;
    double m_NaoAction = 150.0;
    double m_Temp = 293.16;
    double m_CholoAction = 0;
    double m_EKGroup = 0;
    double m_ENaGroup = 0;
    std::int32_t m_bShowEqLines = 0;
    double m_EK = 1.0;
    double m_ENa = 1.0;
    double m_PeakRatio = 0;
    double m_AhpRatio = 0;
    std::int32_t m_bScrollToEnd = 0;
    RecordList<CRestingResult> m_RestResults;
    RecordList<CActionResult> m_ActionResults;
    RecordList<C_CRO_Trace> m_GroupTraces;
    RecordList<C_CRO_Trace> m_RestTraces;
    RecordList<C_CRO_Trace> m_ActionTraces;
    std::array<RestingPoint, kMaxPoints> m_RestPoints{};
    std::array<ActionPoint, kMaxPoints> m_ActionPoints{};
    std::int32_t m_bRestFitDone = 0;
    std::int32_t m_bActionFitDone = 0;
    std::int32_t m_nRestPoints = 0;
    std::int32_t m_nActionPoints = 0;
    RecordList<CCurveFitTrial> m_RestTrials;
    RecordList<CCurveFitTrial> m_ActionTrials;
    CCurveFitTrial* m_pBestRestTrial = nullptr;
    CCurveFitTrial* m_pBestActionTrial = nullptr;
    std::array<CurvePoint, kMaxCurvePoints> m_RestCurve{};
    std::array<CurvePoint, kMaxCurvePoints> m_ActionCurve{};
    std::int32_t m_nRestCurve = 0;
    std::int32_t m_nActionCurve = 0;
    double m_BilayerVm = 0;
    std::int32_t m_bBilayerVm = 0;
    C_CRO_Trace m_BilayerTrace;
};

// Confirmation texts of the user-level clear commands (caption "Confirm", Yes/No, No default).
inline constexpr char kConfirmCaption[] = "Confirm";
inline constexpr char kClearRestResultsQuestion[] =
    "Are you sure you want to clear the Resting Potential Experimental Results?";
inline constexpr char kClearActionResultsQuestion[] =
    "Are you sure you want to clear the Action Potential Experimental Results?";
inline constexpr char kClearTrialsQuestion[] =
    "Are you sure that you want to clear the Curve Fit Trials?";
inline constexpr char kFileNewCaption[] = "Confirm 'File-New'";
inline constexpr char kFileNewQuestion[] =
    "Are you sure that you want to delete all Experimental Data, Graph Plotting Data and "
    "Curve-Fitting Trials?";

}  // namespace zorvel
