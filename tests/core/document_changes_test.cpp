#include "core/document_changes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/document.h"

namespace zorvel {
namespace {

Preferences Prefs() {
    Preferences p{};
    SetDefaultPreferences(p);
    return p;
}

TEST(DocumentChanges, AnyChangeToTheWorkCountsAndPreferencesDoNot) {
    const std::pair<const char*, std::function<void(CZorvelDoc&)>> changes[] = {
        {"resting result",
         [](CZorvelDoc& d) { d.m_RestResults.push_back(std::make_unique<CRestingResult>()); }},
        {"action result field", [](CZorvelDoc& d) { d.m_ActionResults.at(0)->m_Vah = 2; }},
        {"group trace",
         [](CZorvelDoc& d) { d.m_GroupTraces.push_back(std::make_unique<C_CRO_Trace>()); }},
        {"point count", [](CZorvelDoc& d) { d.m_nActionPoints = 1; }},
        {"used point", [](CZorvelDoc& d) { d.m_RestPoints[0].Vexp = -60; }},
        {"trial",
         [](CZorvelDoc& d) { d.m_RestTrials.push_back(std::make_unique<CCurveFitTrial>()); }},
        {"fit flag", [](CZorvelDoc& d) { d.m_bActionFitDone = 1; }},
        {"curve", [](CZorvelDoc& d) { d.m_nRestCurve = 5; }},
        {"bilayer value", [](CZorvelDoc& d) { d.m_BilayerVm = -20; }},
        {"bilayer trace", [](CZorvelDoc& d) { d.m_BilayerTrace.m_Samples[79] = 1; }},
    };
    for (const auto& [name, change] : changes) {
        CZorvelDoc doc(Prefs());
        doc.m_ActionResults.push_back(std::make_unique<CActionResult>());
        doc.m_nRestPoints = 1;
        DocumentChanges tracker;
        tracker.MarkClean(doc);
        EXPECT_FALSE(tracker.IsModified(doc)) << name;
        change(doc);
        EXPECT_TRUE(tracker.IsModified(doc)) << name;
        tracker.MarkClean(doc);
        EXPECT_FALSE(tracker.IsModified(doc)) << name;
    }
}

TEST(DocumentChanges, UnusedArrayEntriesPreferencesAndMarksBehave) {
    CZorvelDoc doc(Prefs());
    DocumentChanges tracker;
    tracker.MarkClean(doc);
    doc.m_RestPoints[50].Ko = 3;  // beyond the count: not saved, not work
    doc.m_Prefs.soundMode = 2;
    doc.m_bExptActive = 1;
    EXPECT_FALSE(tracker.IsModified(doc));
    tracker.MarkModified();
    EXPECT_TRUE(tracker.IsModified(doc));
    tracker.MarkClean(doc);
    EXPECT_FALSE(tracker.IsModified(doc));
}

}  // namespace
}  // namespace zorvel
