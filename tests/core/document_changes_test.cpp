/*
 * Tests how DocumentChanges decides whether a document holds unsaved work. Each test marks a
 * document clean, alters it and asks IsModified for the verdict. Results, traces, used graph
 * points, trials, fits and bilayer values count as work; preferences, the active flag, unused
 * points and the values a report stores into the points do not. MarkClean takes the present state
 * as the new baseline.
 */
#include "core/document_changes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/document.h"
#include "core/report_contents.h"

namespace zorvel {
namespace {

TEST(DocumentChanges, AnyChangeToTheWorkCountsAndPreferencesDoNot) {
    const std::pair<const char*, std::function<void(Document&)>> changes[] = {
        {"resting result",
         [](Document& d) { d.resting.results.push_back(std::make_unique<RestingResult>()); }},
        {"action result field",
         [](Document& d) {
             // A changed copy takes the place of the stored result, and the moved pointer hands
             // its ownership to the list.
             auto changed = std::make_unique<ActionResult>(*d.action.results.at(0));
             changed->vah = 2;
             d.action.results.Replace(0, std::move(changed));
         }},
        {"group trace",
         [](Document& d) { d.experiment.groupTraces.push_back(std::make_unique<CroTrace>()); }},
        {"point count", [](Document& d) { d.actionGraph.pointCount = 1; }},
        {"used point", [](Document& d) { d.restingGraph.points[0].vexp = -60; }},
        {"point concentration", [](Document& d) { d.restingGraph.points[0].ko = 12; }},
        {"point SEM", [](Document& d) { d.restingGraph.points[0].sem = 2; }},
        {"trial",
         [](Document& d) { d.restingGraph.trials.push_back(std::make_unique<CurveFitTrial>()); }},
        {"fit flag", [](Document& d) { d.actionGraph.fitDone = true; }},
        {"curve", [](Document& d) { d.restingGraph.curveCount = 5; }},
        {"bilayer value", [](Document& d) { d.bilayer.vm = -20; }},
        {"bilayer trace", [](Document& d) { d.bilayer.trace.samples[79] = 1; }},
    };
    for (const auto& [name, change] : changes) {
        Document doc(DefaultPreferences());
        // The changes above need something to act on: at(0) needs a stored result, and points[0]
        // counts as used because pointCount is 1.
        doc.action.results.push_back(std::make_unique<ActionResult>());
        doc.restingGraph.pointCount = 1;
        DocumentChanges tracker;
        tracker.MarkClean(doc);
        // A clean verdict first shows that the change, and not the setup, causes the one after it.
        EXPECT_FALSE(tracker.IsModified(doc)) << name;
        change(doc);
        EXPECT_TRUE(tracker.IsModified(doc)) << name;
        tracker.MarkClean(doc);
        EXPECT_FALSE(tracker.IsModified(doc)) << name;
    }
}

TEST(DocumentChanges, BuildingACurveFitReportIsNoChange) {
    Document doc(DefaultPreferences());
    doc.restingGraph.pointCount = 2;
    // The zeros include fields the report fills in, so its writing can be seen afterwards.
    doc.restingGraph.points[0] = {5, -80, 1, 0, 0, 0, 0, 0};
    doc.restingGraph.points[1] = {50, -30, 2, 0, 0, 0, 0, 0};
    doc.actionGraph.pointCount = 1;
    doc.actionGraph.points[0] = {100, 40, 1, 0, 0, 0, 0, 0, 0};
    doc.restingGraph.trials.push_back(std::make_unique<CurveFitTrial>(CurveFitTrial{0.02}));
    doc.actionGraph.trials.push_back(std::make_unique<CurveFitTrial>(CurveFitTrial{20}));
    DocumentChanges tracker;
    tracker.MarkClean(doc);
    // The reports store Vcalc, E(K), E(Na) and the other concentrations into the points.
    BuildReport(doc, ReportKind::RestingFit);
    BuildReport(doc, ReportKind::ActionFit);
    // These assertions prove that the reports did write into the points; otherwise the clean
    // verdict below could come from reports that stored nothing.
    ASSERT_EQ(doc.restingGraph.points[0].nao, 150.5);
    ASSERT_EQ(doc.actionGraph.points[0].cholo, 50.5);
    ASSERT_NE(doc.actionGraph.points[0].vcalc, 0.0);
    EXPECT_FALSE(tracker.IsModified(doc));
    doc.actionGraph.points[0].vexp = 41;  // what the student typed still counts
    EXPECT_TRUE(tracker.IsModified(doc));
}

TEST(DocumentChanges, UnusedArrayEntriesPreferencesAndMarksBehave) {
    Document doc(DefaultPreferences());
    DocumentChanges tracker;
    tracker.MarkClean(doc);
    doc.restingGraph.points[50].ko = 3;  // beyond the count: not saved, not work
    doc.prefs.soundMode = 2;
    doc.experiment.active = true;
    EXPECT_FALSE(tracker.IsModified(doc));
    // The contents still match the baseline here, so the mark alone makes the document count as
    // modified until the next MarkClean.
    tracker.MarkModified();
    EXPECT_TRUE(tracker.IsModified(doc));
    tracker.MarkClean(doc);
    EXPECT_FALSE(tracker.IsModified(doc));
}

}  // namespace
}  // namespace zorvel
