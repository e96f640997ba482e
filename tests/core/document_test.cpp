/*
 * Tests a document's initial values, its clearing operations and the recording of finished groups.
 * Most tests let FillWithWork set members to other values, run one operation, and then check both
 * what went and what stayed, including the data of the other experiment kind. ExpectResetAsNew
 * compares with a new document and serves the test of the constructor as well as that of
 * DeleteContents. The graphs refer to their best trial by raw pointer, so the clearing tests also
 * require that pointer to be null once the trials are gone. The last test covers access to a trace
 * sample by a bad index.
 */
#include "core/document.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/notifier.h"
#include "core/preferences.h"

namespace zorvel {
namespace {

// Every member a student's work can change, set away from its initial value.
void FillWithWork(Document& doc) {
    doc.prefs.computerId = 42;
    doc.experiment.active = true;
    doc.resting.ratio = 0.013;
    doc.resting.ko = 20.0;
    doc.action.ko = 4.0;
    doc.resting.nao = 135.5;
    doc.action.nao = 75.0;
    doc.temperature = 300.0;
    doc.action.cholo = 75.5;
    doc.experiment.ekGroup = -50.0;
    doc.experiment.enaGroup = 40.0;
    doc.experiment.showEqLines = true;
    doc.experiment.ek = -50.1;
    doc.experiment.ena = 40.1;
    doc.action.peakRatio = 20.0;
    doc.action.ahpRatio = 0.002;
    doc.experiment.scrollToEnd = true;
    doc.resting.results.push_back(std::make_unique<RestingResult>());
    doc.action.results.push_back(std::make_unique<ActionResult>());
    doc.experiment.groupTraces.push_back(std::make_unique<CroTrace>());
    doc.resting.traces.push_back(std::make_unique<CroTrace>());
    doc.action.traces.push_back(std::make_unique<CroTrace>());
    doc.restingGraph.points[0].ko = 5.0;
    doc.actionGraph.points[0].nao = 50.0;
    doc.restingGraph.fitDone = true;
    doc.actionGraph.fitDone = true;
    // pointCount says how many array entries are in use; it is separate from the contents of
    // points[0], which can outlive it.
    doc.restingGraph.pointCount = 1;
    doc.actionGraph.pointCount = 1;
    doc.restingGraph.trials.push_back(std::make_unique<CurveFitTrial>());
    doc.actionGraph.trials.push_back(std::make_unique<CurveFitTrial>());
    // bestTrial points at a trial that the list owns, so it is set after the push and would dangle
    // once the list is cleared.
    doc.restingGraph.bestTrial = doc.restingGraph.trials[0].get();
    doc.actionGraph.bestTrial = doc.actionGraph.trials[0].get();
    doc.restingGraph.curve[0].x = 0.1;
    doc.actionGraph.curve[0].x = 1.0;
    doc.restingGraph.curveCount = 151;
    doc.actionGraph.curveCount = 103;
    doc.bilayer.vm = -12.5;
    doc.bilayer.vmShown = true;
    doc.bilayer.trace.samples[79] = -12.5;
}

// The members DeleteContents resets, compared with their state in a new document.
void ExpectResetAsNew(const Document& doc) {
    // The expected values come from a new document, so a changed default needs no edit here.
    // Preferences and bilayer values are not compared, because DeleteContents keeps them.
    const Document fresh(DefaultPreferences());
    EXPECT_EQ(doc.experiment.active, fresh.experiment.active);
    EXPECT_EQ(doc.resting.ratio, fresh.resting.ratio);
    EXPECT_EQ(doc.resting.ko, fresh.resting.ko);
    EXPECT_EQ(doc.action.ko, fresh.action.ko);
    EXPECT_EQ(doc.resting.nao, fresh.resting.nao);
    EXPECT_EQ(doc.action.nao, fresh.action.nao);
    EXPECT_EQ(doc.temperature, fresh.temperature);
    EXPECT_EQ(doc.action.cholo, fresh.action.cholo);
    EXPECT_EQ(doc.experiment.ekGroup, fresh.experiment.ekGroup);
    EXPECT_EQ(doc.experiment.enaGroup, fresh.experiment.enaGroup);
    EXPECT_EQ(doc.experiment.showEqLines, fresh.experiment.showEqLines);
    EXPECT_EQ(doc.experiment.ek, fresh.experiment.ek);
    EXPECT_EQ(doc.experiment.ena, fresh.experiment.ena);
    EXPECT_EQ(doc.action.peakRatio, fresh.action.peakRatio);
    EXPECT_EQ(doc.action.ahpRatio, fresh.action.ahpRatio);
    EXPECT_EQ(doc.experiment.scrollToEnd, fresh.experiment.scrollToEnd);
    EXPECT_TRUE(doc.resting.results.empty());
    EXPECT_TRUE(doc.action.results.empty());
    EXPECT_TRUE(doc.experiment.groupTraces.empty());
    EXPECT_TRUE(doc.resting.traces.empty());
    EXPECT_TRUE(doc.action.traces.empty());
    EXPECT_EQ(doc.restingGraph.fitDone, 0);
    EXPECT_EQ(doc.actionGraph.fitDone, 0);
    EXPECT_EQ(doc.restingGraph.pointCount, 0);
    EXPECT_EQ(doc.actionGraph.pointCount, 0);
    EXPECT_TRUE(doc.restingGraph.trials.empty());
    EXPECT_TRUE(doc.actionGraph.trials.empty());
    // A pointer kept from the cleared list would refer to a destroyed trial.
    EXPECT_EQ(doc.restingGraph.bestTrial, nullptr);
    EXPECT_EQ(doc.actionGraph.bestTrial, nullptr);
    EXPECT_EQ(doc.restingGraph.curveCount, 0);
    EXPECT_EQ(doc.actionGraph.curveCount, 0);
}

TEST(Document, NewDocumentHasTheInitialValues) {
    Preferences prefs = DefaultPreferences();
    prefs.computerId = 9;
    const Document doc(prefs);
    EXPECT_EQ(doc.prefs.computerId, 9);  // a copy of the program's preferences
    // Literal values are needed here: ExpectResetAsNew takes both sides from the same constructor
    // and would not notice a changed default.
    EXPECT_EQ(doc.resting.ko, 0.5);
    EXPECT_EQ(doc.action.ko, 5.0);
    EXPECT_EQ(doc.resting.nao, 155.0);
    EXPECT_EQ(doc.action.nao, 150.0);
    EXPECT_EQ(doc.temperature, 293.16);
    EXPECT_EQ(doc.experiment.ek, 1.0);  // 1, not 0
    EXPECT_EQ(doc.experiment.ena, 1.0);
    EXPECT_EQ(doc.resting.ratio, 0.0);
    EXPECT_EQ(doc.action.cholo, 0.0);
    EXPECT_EQ(doc.bilayer.vm, 0.0);
    EXPECT_EQ(doc.bilayer.vmShown, 0);
    for (double v : doc.bilayer.trace.samples) {
        EXPECT_EQ(v, 0.0);
    }
    ExpectResetAsNew(doc);
}

TEST(Document, DeleteContentsKeepsPreferencesBilayerAndArrayContents) {
    Document doc(DefaultPreferences());
    FillWithWork(doc);
    doc.DeleteContents();
    // The reset members must match a new document, while the checks after this need the values
    // from FillWithWork to survive.
    ExpectResetAsNew(doc);
    EXPECT_EQ(doc.prefs.computerId, 42);
    EXPECT_EQ(doc.bilayer.vm, -12.5);
    EXPECT_EQ(doc.bilayer.vmShown, 1);
    EXPECT_EQ(doc.bilayer.trace.samples[79], -12.5);
    // Only the counts go; the entries stay for the editor and the next file to overwrite.
    EXPECT_EQ(doc.restingGraph.points[0].ko, 5.0);
    EXPECT_EQ(doc.actionGraph.points[0].nao, 50.0);
    EXPECT_EQ(doc.restingGraph.curve[0].x, 0.1);
    EXPECT_EQ(doc.actionGraph.curve[0].x, 1.0);
}

TEST(Document, ClearingTrialsLeavesNoBestTrialAndTouchesOnlyItsKind) {
    Document doc(DefaultPreferences());
    FillWithWork(doc);
    doc.ClearRestTrials();
    EXPECT_TRUE(doc.restingGraph.trials.empty());
    EXPECT_EQ(doc.restingGraph.bestTrial, nullptr);
    // The action pointer must still refer to the trial its own list holds, so neither of them was
    // touched.
    EXPECT_EQ(doc.actionGraph.bestTrial, doc.actionGraph.trials[0].get());
    doc.ClearActionTrials();
    EXPECT_EQ(doc.actionGraph.bestTrial, nullptr);
    EXPECT_EQ(doc.resting.results.size(), 1u);
}

TEST(Document, RecordingAGroupAppendsItsResultAndTraceAndEmptiesTheCellTraces) {
    Document doc(DefaultPreferences());
    FillWithWork(doc);
    // With two cell traces in the group, the recording has to empty the list and not just drop one
    // entry.
    doc.experiment.groupTraces.push_back(std::make_unique<CroTrace>());
    CroTrace averaged;
    averaged.samples[3] = -71.0;
    // The braces fill the fields in declaration order: the second is vm with -70 and the fourth is
    // n with 4, as checked below.
    doc.RecordRestingGroup(RestingResult{5.0, -70.0, 0.5, 4, -90.0, 55.0, 150.5}, averaged);
    // The size is asserted because index 1 would be invalid if nothing had been appended.
    ASSERT_EQ(doc.resting.results.size(), 2u);
    EXPECT_EQ(doc.resting.results[1]->vm, -70.0);
    EXPECT_EQ(doc.resting.results[1]->n, 4);
    ASSERT_EQ(doc.resting.traces.size(), 2u);
    // The -71 put into sample 3 shows that the stored trace is the averaged one and not one of the
    // cell traces.
    EXPECT_EQ(doc.resting.traces[1]->samples[3], -71.0);
    EXPECT_TRUE(doc.experiment.groupTraces.empty());
    EXPECT_EQ(doc.action.results.size(), 1u);
    EXPECT_EQ(doc.action.traces.size(), 1u);

    // The first recording emptied the list, so it gets a trace again to show that the action
    // recording empties it too.
    doc.experiment.groupTraces.push_back(std::make_unique<CroTrace>());
    doc.RecordActionGroup(ActionResult{120.0, 35.0, 1.0, 5, -80.0, 50.0, -90.0, 30.5}, averaged);
    ASSERT_EQ(doc.action.results.size(), 2u);
    EXPECT_EQ(doc.action.results[1]->vah, -80.0);
    ASSERT_EQ(doc.action.traces.size(), 2u);
    EXPECT_EQ(doc.action.traces[1]->samples[3], -71.0);
    EXPECT_TRUE(doc.experiment.groupTraces.empty());
    EXPECT_EQ(doc.resting.results.size(), 2u);
}

TEST(Document, UserLevelClearsTakeTheirListsAndTouchOnlyTheirKind) {
    Document doc(DefaultPreferences());
    FillWithWork(doc);
    doc.ClearRestExperiment();
    EXPECT_TRUE(doc.resting.results.empty());
    EXPECT_TRUE(doc.resting.traces.empty());
    EXPECT_EQ(doc.action.results.size(), 1u);
    EXPECT_EQ(doc.action.traces.size(), 1u);
    // The group traces belong to neither kind's lists, so clearing one experiment leaves them in
    // place.
    EXPECT_EQ(doc.experiment.groupTraces.size(), 1u);
    doc.ClearActionExperiment();
    EXPECT_TRUE(doc.action.results.empty());
    EXPECT_TRUE(doc.action.traces.empty());

    // The action fit goes first while the resting fit is still set, so the checks on restingGraph
    // can show that it is left alone.
    doc.ClearActionFit();
    EXPECT_TRUE(doc.actionGraph.trials.empty());
    EXPECT_EQ(doc.actionGraph.bestTrial, nullptr);
    EXPECT_FALSE(doc.actionGraph.fitDone);
    EXPECT_TRUE(doc.restingGraph.fitDone);
    EXPECT_EQ(doc.restingGraph.trials.size(), 1u);
    doc.ClearRestFit();
    EXPECT_TRUE(doc.restingGraph.trials.empty());
    EXPECT_EQ(doc.restingGraph.bestTrial, nullptr);
    EXPECT_FALSE(doc.restingGraph.fitDone);
    // The points and the curve stay for the next trial to redraw.
    EXPECT_EQ(doc.restingGraph.pointCount, 1);
    EXPECT_EQ(doc.restingGraph.curveCount, 151);
}

// Keeps each warning as caption, colon and text for later comparison, and checks the icon at the
// moment of the call.
struct CollectingNotifier : Notifier {
    std::vector<std::string> texts;
    void Notify(const std::string& text, const std::string& caption, MessageIcon icon) override {
        texts.push_back(caption + ": " + text);
        EXPECT_EQ(icon, MessageIcon::Exclamation);
    }
};

TEST(TraceSample, OutOfRangeIndexWarnsAndGivesSampleZero) {
    CroTrace trace;
    trace.samples[0] = -70.0;
    // 79 is the last valid index, so the range check must let it through without a warning.
    trace.samples[79] = 30.0;
    CollectingNotifier notifier;
    EXPECT_EQ(trace.Sample(79, &notifier), 30.0);
    EXPECT_TRUE(notifier.texts.empty());
    // The first index past the end, a negative one and one far outside must each warn once, which
    // gives the three texts counted below.
    for (int bad : {80, -1, 1000000}) {
        // Comparing addresses shows that Sample returns a reference to element 0 itself and not a
        // copy of its value.
        EXPECT_EQ(&trace.Sample(bad, &notifier), &trace.samples[0]) << bad;
    }
    ASSERT_EQ(notifier.texts.size(), 3u);
    EXPECT_EQ(notifier.texts[0], "Error: Array Index Out of Range on C_CRO_Trace Array");
}

}  // namespace
}  // namespace zorvel
