#include "core/document.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/notifier.h"
#include "core/preferences.h"

namespace zorvel {
namespace {

Preferences DefaultPrefs() {
    Preferences p{};
    SetDefaultPreferences(p);
    return p;
}

// Every member a student's work can change, set away from its initial value.
void FillWithWork(CZorvelDoc& doc) {
    doc.m_Prefs.computerId = 42;
    doc.m_bExptActive = 1;
    doc.m_RestRatio = 0.013;
    doc.m_KoRest = 20.0;
    doc.m_KoAction = 4.0;
    doc.m_NaoRest = 135.5;
    doc.m_NaoAction = 75.0;
    doc.m_Temp = 300.0;
    doc.m_CholoAction = 75.5;
    doc.m_EKGroup = -50.0;
    doc.m_ENaGroup = 40.0;
    doc.m_bShowEqLines = 1;
    doc.m_EK = -50.1;
    doc.m_ENa = 40.1;
    doc.m_PeakRatio = 20.0;
    doc.m_AhpRatio = 0.002;
    doc.m_bScrollToEnd = 1;
    doc.m_RestResults.push_back(std::make_unique<CRestingResult>());
    doc.m_ActionResults.push_back(std::make_unique<CActionResult>());
    doc.m_GroupTraces.push_back(std::make_unique<C_CRO_Trace>());
    doc.m_RestTraces.push_back(std::make_unique<C_CRO_Trace>());
    doc.m_ActionTraces.push_back(std::make_unique<C_CRO_Trace>());
    doc.m_RestPoints[0].Ko = 5.0;
    doc.m_ActionPoints[0].Nao = 50.0;
    doc.m_bRestFitDone = 1;
    doc.m_bActionFitDone = 1;
    doc.m_nRestPoints = 1;
    doc.m_nActionPoints = 1;
    doc.m_RestTrials.push_back(std::make_unique<CCurveFitTrial>());
    doc.m_ActionTrials.push_back(std::make_unique<CCurveFitTrial>());
    doc.m_pBestRestTrial = doc.m_RestTrials[0].get();
    doc.m_pBestActionTrial = doc.m_ActionTrials[0].get();
    doc.m_RestCurve[0].x = 0.1;
    doc.m_ActionCurve[0].x = 1.0;
    doc.m_nRestCurve = 151;
    doc.m_nActionCurve = 103;
    doc.m_BilayerVm = -12.5;
    doc.m_bBilayerVm = 1;
    doc.m_BilayerTrace.m_Samples[79] = -12.5;
}

// The members DeleteContents resets, compared with their state in a new document.
void ExpectResetAsNew(const CZorvelDoc& doc) {
    const CZorvelDoc fresh(DefaultPrefs());
    EXPECT_EQ(doc.m_bExptActive, fresh.m_bExptActive);
    EXPECT_EQ(doc.m_RestRatio, fresh.m_RestRatio);
    EXPECT_EQ(doc.m_KoRest, fresh.m_KoRest);
    EXPECT_EQ(doc.m_KoAction, fresh.m_KoAction);
    EXPECT_EQ(doc.m_NaoRest, fresh.m_NaoRest);
    EXPECT_EQ(doc.m_NaoAction, fresh.m_NaoAction);
    EXPECT_EQ(doc.m_Temp, fresh.m_Temp);
    EXPECT_EQ(doc.m_CholoAction, fresh.m_CholoAction);
    EXPECT_EQ(doc.m_EKGroup, fresh.m_EKGroup);
    EXPECT_EQ(doc.m_ENaGroup, fresh.m_ENaGroup);
    EXPECT_EQ(doc.m_bShowEqLines, fresh.m_bShowEqLines);
    EXPECT_EQ(doc.m_EK, fresh.m_EK);
    EXPECT_EQ(doc.m_ENa, fresh.m_ENa);
    EXPECT_EQ(doc.m_PeakRatio, fresh.m_PeakRatio);
    EXPECT_EQ(doc.m_AhpRatio, fresh.m_AhpRatio);
    EXPECT_EQ(doc.m_bScrollToEnd, fresh.m_bScrollToEnd);
    EXPECT_TRUE(doc.m_RestResults.empty());
    EXPECT_TRUE(doc.m_ActionResults.empty());
    EXPECT_TRUE(doc.m_GroupTraces.empty());
    EXPECT_TRUE(doc.m_RestTraces.empty());
    EXPECT_TRUE(doc.m_ActionTraces.empty());
    EXPECT_EQ(doc.m_bRestFitDone, 0);
    EXPECT_EQ(doc.m_bActionFitDone, 0);
    EXPECT_EQ(doc.m_nRestPoints, 0);
    EXPECT_EQ(doc.m_nActionPoints, 0);
    EXPECT_TRUE(doc.m_RestTrials.empty());
    EXPECT_TRUE(doc.m_ActionTrials.empty());
    EXPECT_EQ(doc.m_pBestRestTrial, nullptr);
    EXPECT_EQ(doc.m_pBestActionTrial, nullptr);
    EXPECT_EQ(doc.m_nRestCurve, 0);
    EXPECT_EQ(doc.m_nActionCurve, 0);
}

TEST(Document, NewDocumentHasTheInitialValues) {
    Preferences prefs = DefaultPrefs();
    prefs.computerId = 9;
    const CZorvelDoc doc(prefs);
    EXPECT_EQ(doc.m_Prefs.computerId, 9);  // a copy of the program's preferences
    EXPECT_EQ(doc.m_KoRest, 0.5);
    EXPECT_EQ(doc.m_KoAction, 5.0);
    EXPECT_EQ(doc.m_NaoRest, 155.0);
    EXPECT_EQ(doc.m_NaoAction, 150.0);
    EXPECT_EQ(doc.m_Temp, 293.16);
    EXPECT_EQ(doc.m_EK, 1.0);  // 1, not 0
    EXPECT_EQ(doc.m_ENa, 1.0);
    EXPECT_EQ(doc.m_RestRatio, 0.0);
    EXPECT_EQ(doc.m_CholoAction, 0.0);
    EXPECT_EQ(doc.m_BilayerVm, 0.0);
    EXPECT_EQ(doc.m_bBilayerVm, 0);
    for (double v : doc.m_BilayerTrace.m_Samples) {
        EXPECT_EQ(v, 0.0);
    }
    ExpectResetAsNew(doc);
}

TEST(Document, DeleteContentsKeepsPreferencesBilayerAndArrayContents) {
    CZorvelDoc doc(DefaultPrefs());
    FillWithWork(doc);
    doc.DeleteContents();
    ExpectResetAsNew(doc);
    EXPECT_EQ(doc.m_Prefs.computerId, 42);
    EXPECT_EQ(doc.m_BilayerVm, -12.5);
    EXPECT_EQ(doc.m_bBilayerVm, 1);
    EXPECT_EQ(doc.m_BilayerTrace.m_Samples[79], -12.5);
    // Only the counts go; the entries stay for the editor and the next file to overwrite.
    EXPECT_EQ(doc.m_RestPoints[0].Ko, 5.0);
    EXPECT_EQ(doc.m_ActionPoints[0].Nao, 50.0);
    EXPECT_EQ(doc.m_RestCurve[0].x, 0.1);
    EXPECT_EQ(doc.m_ActionCurve[0].x, 1.0);
}

TEST(Document, ClearingTrialsLeavesNoBestTrialAndTouchesOnlyItsKind) {
    CZorvelDoc doc(DefaultPrefs());
    FillWithWork(doc);
    doc.ClearRestTrials();
    EXPECT_TRUE(doc.m_RestTrials.empty());
    EXPECT_EQ(doc.m_pBestRestTrial, nullptr);
    EXPECT_EQ(doc.m_pBestActionTrial, doc.m_ActionTrials[0].get());
    doc.ClearActionTrials();
    EXPECT_EQ(doc.m_pBestActionTrial, nullptr);
    EXPECT_EQ(doc.m_RestResults.size(), 1u);
}

struct CollectingNotifier : Notifier {
    std::vector<std::string> texts;
    void Notify(const std::string& text, const std::string& caption, MessageIcon icon) override {
        texts.push_back(caption + ": " + text);
        EXPECT_EQ(icon, MessageIcon::Exclamation);
    }
};

TEST(TraceSample, OutOfRangeIndexWarnsAndGivesSampleZero) {
    C_CRO_Trace trace;
    trace.m_Samples[0] = -70.0;
    trace.m_Samples[79] = 30.0;
    CollectingNotifier notifier;
    EXPECT_EQ(trace.Sample(79, &notifier), 30.0);
    EXPECT_TRUE(notifier.texts.empty());
    for (int bad : {80, -1, 1000000}) {
        EXPECT_EQ(&trace.Sample(bad, &notifier), &trace.m_Samples[0]) << bad;
    }
    ASSERT_EQ(notifier.texts.size(), 3u);
    EXPECT_EQ(notifier.texts[0], "Error: Array Index Out of Range on C_CRO_Trace Array");
}

}  // namespace
}  // namespace zorvel
