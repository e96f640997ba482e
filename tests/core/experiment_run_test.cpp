// Whole experiments run headless from scripted commands and answers.

#include <gtest/gtest.h>

#include <cstdio>

#include "core/autopilot.h"
#include "core/experiment_rig.h"
#include "core/ionic_model.h"
#include "core/traces.h"

namespace zorvel::testing {
namespace {

// Rebuilds the log line expected for a played tone, so that whole strings can be compared. The
// pitch is fixed at two decimals and the mode is the number given as the rig's last constructor
// argument, so a change to the logged format has to be repeated here.
std::string SoundEvent(double vm, int mode) {
    char text[80];
    std::snprintf(text, sizeof text, "tone:sound %.2f 100 %d", PitchForPotential(vm), mode);
    return text;
}

// An empty vector would give 0/0, which is NaN and fails the comparisons made with it. The tests
// pass at least one value.
double Mean(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) {
        s += x;
    }
    return s / static_cast<double>(v.size());
}

// Standard error of the mean with the n - 1 divisor. For 1, 2, 3 the mean is 2 and ss is 2, so the
// deviation is sqrt(2 / 2) = 1 and the result 1 / sqrt(3), about 0.577. It needs two or more
// values, since a single one gives 0/0.
double Sem(const std::vector<double>& v) {
    const double m = Mean(v);
    double ss = 0;
    for (double x : v) {
        ss += (x - m) * (x - m);
    }
    const double n = static_cast<double>(v.size());
    return std::sqrt(ss / (n - 1)) / std::sqrt(n);
}

// Snapshots taken while the experiment runs: each cell as it was entered, the group's traces
// just before they are averaged, and each averaged trace as the results table redraws.
struct Snapshots {
    // Indexed by cell number, not by order of entry. The next group overwrites it, so a test must
    // read a cell here before that cell is entered again.
    std::array<Cell, kCellsPerGroup> entered;
    // Holds the latest non-empty set of traces until the results table redraws and this set is
    // copied into groups.
    std::vector<CroTrace> groupTraces;
    std::vector<std::vector<CroTrace>> groups;  // group traces of every recorded group
    std::vector<CroTrace> averaged;
    // The fifth entry replaces the cells with intact ones before it returns, so the finished group
    // has to be copied while its PartOne notice is up.
    std::vector<std::array<Cell, kCellsPerGroup>> cellsAtPartOne;
    std::vector<int> scrollToEnd;

    // Hooks four callbacks into the rig. They keep this object's address and a reference to the
    // rig, so both must stay in place while the simulator runs. It also takes over
    // student.onDialog: a test that needs its own handler has to save this one and call it, as the
    // right-to-left test does.
    void Attach(ExperimentRig& rig, ExperimentKind kind) {
        rig.screen.onDrawCell = [this, &rig](int i) {
            entered[static_cast<std::size_t>(i)] = rig.sim.Cells()[static_cast<std::size_t>(i)];
        };
        rig.screen.onOscilloscope = [this, &rig] {
            // Without this condition a redraw made after the document's list was emptied would
            // wipe the copy that the results table callback still needs.
            if (!rig.doc.experiment.groupTraces.empty()) {
                groupTraces.clear();
                for (const auto& t : rig.doc.experiment.groupTraces) {
                    // Copies the trace itself rather than the pointer to it, so clearing the list
                    // in the document does not affect the snapshot.
                    groupTraces.push_back(*t);
                }
            }
        };
        rig.screen.onResultsTable = [this, &rig, kind] {
            const auto& list =
                kind == ExperimentKind::Resting ? rig.doc.resting.traces : rig.doc.action.traces;
            // The average just made is the last in the list. It is stored together with its source
            // traces and the scroll flag, so one index means the same group in averaged, groups
            // and scrollToEnd.
            averaged.push_back(*list.back());
            groups.push_back(groupTraces);
            scrollToEnd.push_back(rig.doc.experiment.scrollToEnd);
        };
        rig.student.onDialog = [this, &rig](const std::string& what) {
            if (what == "PartOne") {
                std::array<Cell, kCellsPerGroup> cells;
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    cells[i] = rig.sim.Cells()[i];
                }
                cellsAtPartOne.push_back(cells);
            }
        };
    }
};

// The entries of which are positions in traces, that is, order of entry, and match cell numbers
// only if the cells were entered from 0 to 4. The mean is taken over those traces alone, so a
// trace wrongly included or left out shows up. The list must not be empty, as its size is the
// divisor.
void ExpectAverageOf(const CroTrace& averaged, const std::vector<CroTrace>& traces,
                     const std::vector<int>& which) {
    for (std::size_t p = 0; p < kTraceSamples; ++p) {
        double sum = 0;
        for (int i : which) {
            sum += traces[static_cast<std::size_t>(i)].samples[p];
        }
        EXPECT_NEAR(averaged.samples[p], sum / static_cast<double>(which.size()), 1e-9) << p;
    }
}

TEST(RestingExperiment, WholeRunFromAScript) {
    ExperimentRig rig(ExperimentKind::Resting, 42, 2);
    Snapshots snap;
    snap.Attach(rig, ExperimentKind::Resting);
    // One start dialog consumes all three answers: the first is not a number, the second lies
    // above 150, and the third starts the first group at 5 mM.
    rig.student.startAnswers = {"abc", "200", "5"};
    // The first answer makes the 20 mM solution for the second group. The empty one cancels the
    // dialog after that group, which leads to the yes/no question answered below.
    rig.student.concentrationAnswers = {"20", std::nullopt};
    rig.student.yesNoAnswers = {true};

    rig.sim.StartExperiment();
    ASSERT_EQ(rig.doc.experiment.active, 1);
    EXPECT_EQ(rig.doc.resting.ko, 5.0);
    // Potassium and sodium together stay at 155.5 mM, so 5 mM potassium leaves 150.5 mM sodium.
    EXPECT_EQ(rig.doc.resting.nao, 150.5);
    ASSERT_EQ(rig.student.requests.size(), 1u);
    EXPECT_EQ(rig.student.requests[0].value, 0.5);  // the document's initial [K]o
    // An octal escape takes at most three digits, so \200 is a single byte and the letter o after
    // it is part of the text.
    EXPECT_EQ(rig.student.requests[0].prompt,
              "Enter the value of [K]\200o in mM (Values between 0.5 and 150.0) :");

    // The concentrations in force for the two groups. They repeat the accepted start answer and
    // the first concentration answer, so the script and this array must change together.
    const double kos[] = {5.0, 20.0};
    for (int group = 0; group < 2; ++group) {
        // The 0 mV tone that opens a group is already in the log at this point, for the second
        // group because the fifth entry of the first one sets it off. The expected list below
        // therefore begins with the first cell's Vm.
        const std::size_t groupStart = rig.log.events.size();
        std::vector<double> vms;
        for (int i = 0; i < kCellsPerGroup; ++i) {
            ASSERT_TRUE(EnterCellFromAbove(rig.sim, i)) << "group " << group << " cell " << i;
            // Read from the snapshot because after the fifth entry the simulator holds a new group
            // of intact cells.
            const Cell& c = snap.entered[static_cast<std::size_t>(i)];
            EXPECT_EQ(c.GetState(), CellState::Pierced) << "group " << group << " cell " << i;
            vms.push_back(c.GetVm());
        }
        ASSERT_EQ(rig.doc.resting.results.size(), static_cast<std::size_t>(group + 1));
        const RestingResult& r = *rig.doc.resting.results.back();
        EXPECT_EQ(r.ko, kos[group]);
        EXPECT_EQ(r.nao, 155.5 - kos[group]);
        EXPECT_EQ(r.n, 5);
        EXPECT_NEAR(r.vm, Mean(vms), 1e-9);
        EXPECT_NEAR(r.sem, Sem(vms), 1e-9);
        // Guards the comparison above against passing on five identical potentials, for which both
        // sides would be 0.
        EXPECT_GT(r.sem, 0.0);
        // The record uses the nominal inside concentrations, 150 mM potassium and 15 mM sodium,
        // and not the values of the five cells. At 20 mM outside this gives about -50.9 mV.
        EXPECT_NEAR(r.ek, NernstPotential(293.16, kos[group] / 150.0), 1e-9);
        EXPECT_NEAR(r.ena, NernstPotential(293.16, (155.5 - kos[group]) / 15.0), 1e-9);
        ExpectAverageOf(snap.averaged[static_cast<std::size_t>(group)],
                        snap.groups[static_cast<std::size_t>(group)], {0, 1, 2, 3, 4});
        // The flag is 1 while the table redraws and back at 0 once the entry has returned, so it
        // can be seen set only from inside the callback.
        EXPECT_EQ(snap.scrollToEnd[static_cast<std::size_t>(group)], 1);
        EXPECT_EQ(rig.doc.experiment.scrollToEnd, 0);

        // The tone: 0 mV at the start of the group, each cell's Vm on entry, 0 mV on leaving,
        // and silence once the group is complete.
        std::vector<std::string> tones;
        for (std::size_t e = groupStart; e < rig.log.events.size(); ++e) {
            const std::string& ev = rig.log.events[e];
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            if (ev.rfind("tone:", 0) == 0) {
                tones.push_back(ev);
            }
            // The next group's opening tone follows later in the same entry, so reading on would
            // add it to this group's list.
            if (ev == "notice:PartOne") {
                break;
            }
        }
        std::vector<std::string> expected;
        for (int i = 0; i < kCellsPerGroup; ++i) {
            expected.push_back(SoundEvent(vms[static_cast<std::size_t>(i)], 2));
            // The group completes while the electrode is still in the fifth cell, so no 0 mV tone
            // follows that one. The list has 5 + 4 + 1 = 10 entries with the final stop.
            if (i < 4) {
                expected.push_back(SoundEvent(0.0, 2));  // raised out of the cell
            }
        }
        expected.push_back("tone:stop");
        EXPECT_EQ(tones, expected) << "group " << group;
    }
    // The second record was not followed by a new solution: its average stays.
    EXPECT_EQ(rig.doc.experiment.active, 0);
    // Two groups were recorded but one average is left, because making the 20 mM solution cleared
    // the first.
    EXPECT_EQ(rig.doc.resting.traces.size(), 1u);
    EXPECT_EQ(rig.doc.experiment.showEqLines, 0);  // a fresh group of intact cells
    for (const Cell& c : rig.sim.Cells()) {
        EXPECT_EQ(c.GetState(), CellState::Intact);
    }
    EXPECT_FALSE(rig.student.scriptRanOut);
    // Request 0 is the start dialog, 1 the dialog after the first group and 2 the one after the
    // second. The refused answers made no requests of their own.
    EXPECT_EQ(rig.student.requests[2].value, 20.0);  // proposed: the current [K]o

    // The filter words match the beginnings of events, so "notice" picks up both PartOne and
    // PartTwo. Tones and drawing calls are left out here.
    const std::vector<std::string> talk =
        rig.log.Only({"start", "message", "notice", "concentration", "yesno"});
    const std::vector<std::string> expectedTalk = {
        "start:Start Resting-Potential Measurements",
        "message:Please enter a number.",
        "message:Please enter a number between 0.5 and 150.",
        "notice:PartOne",
        "notice:PartTwo",
        "concentration:Enter Potassium Concentration",
        "notice:PartOne",
        "notice:PartTwo",
        "concentration:Enter Potassium Concentration",
        "concentration:cancel",
        "yesno:Do you really want to finish the experiment?",
    };
    EXPECT_EQ(talk, expectedTalk);

    // A looped tone is written to play until reset; the last call leaves the device closed.
    bool looped = false;
    for (const auto& call : rig.device.calls) {
        if (call.kind == RecordingWaveOutput::Kind::Write) {
            // A single looped write is enough, since the test asks only that looping was used at
            // some time.
            looped = looped || call.loops == WaveOutput::kLoopUntilReset;
        }
    }
    EXPECT_TRUE(looped);
    EXPECT_FALSE(rig.device.open);
}

// The order of the calls around one entry and around the completion of a group.
TEST(RestingExperiment, OrderOfScreenCallsAtEntryAndCompletion) {
    ExperimentRig rig(ExperimentKind::Resting, 3, 2);
    rig.student.startAnswers = {"5"};
    // Answers every later concentration dialog alike, so the completed group is followed by a new
    // one and its first calls reach the log.
    rig.student.everyConcentration = "5";
    rig.sim.StartExperiment();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(EnterCellFromAbove(rig.sim, i));
    }
    // Drops the events of the start and of the first four cells, so the search below works on the
    // completing entry alone.
    rig.log.events.clear();
    ASSERT_TRUE(EnterCellFromAbove(rig.sim, 4));
    const auto& ev = rig.log.events;
    const auto at = std::find(ev.begin(), ev.end(), "cell:4");
    ASSERT_NE(at, ev.end());
    // Copies the fifteen events from the drawing of the cell onward. The log must hold that many
    // after it.
    const std::vector<std::string> got(at, at + 15);
    // Entries taken from got match themselves and only keep the positions aligned. The two tones
    // are checked separately below, and the last entry is outside the compared range of fourteen.
    const std::vector<std::string> expected = {"cell:4",
                                               "electrode:normal",
                                               "oscilloscope",
                                               got[3] /* tone */,
                                               "tone:stop",
                                               "pane",
                                               "notice:PartOne",
                                               "oscilloscope",
                                               "table",
                                               "notice:PartTwo",
                                               "concentration:Enter Potassium Concentration",
                                               "view",
                                               got[12] /* tone of the new group */,
                                               "pane" /* Stop */,
                                               got[14]};
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 14),
              std::vector<std::string>(expected.begin(), expected.begin() + 14));
    EXPECT_EQ(got[3].rfind("tone:sound", 0), 0u);
    EXPECT_EQ(got[12], SoundEvent(0.0, 2));
}

TEST(ActionExperiment, WholeRunFromAScript) {
    ExperimentRig rig(ExperimentKind::Action, 7, 1);
    Snapshots snap;
    snap.Attach(rig, ExperimentKind::Action);
    // 3 mM lies below the lower limit of 5 and is refused with a message; 150 mM then starts the
    // experiment.
    rig.student.startAnswers = {"3", "150"};
    rig.student.concentrationAnswers = {"50"};
    rig.student.finishAnswers = {kFinishStop};

    rig.sim.StartExperiment();
    ASSERT_EQ(rig.doc.experiment.active, 1);
    EXPECT_EQ(rig.doc.action.nao, 150.0);
    EXPECT_EQ(rig.doc.action.ko, 5.0);
    // Potassium is fixed at 5 mM here, so choline fills the rest of the 155.5 mM: 155.5 - 150 - 5
    // = 0.5.
    EXPECT_EQ(rig.doc.action.cholo, 0.5);

    std::vector<double> peaks;
    std::vector<double> ahps;
    std::vector<double> vms;
    for (int i = 0; i < kCellsPerGroup; ++i) {
        // Cell 2 is pierced but never stopped on: the next movement forfeits its action
        // potential. Cell 4 completes the group, which fires its action potential itself.
        ASSERT_TRUE(EnterCellFromAbove(rig.sim, i, 0.0, i != 2));
        const Cell& c = snap.entered[static_cast<std::size_t>(i)];
        ASSERT_EQ(c.GetState(), CellState::Pierced) << i;
        vms.push_back(c.GetVm());
        // From here on peaks and ahps hold four values while vms holds five, which is why the
        // trace check below has to shift its index.
        if (i != 2) {
            peaks.push_back(c.GetVpeak());
            ahps.push_back(c.GetVahp());
        }
    }
    ASSERT_EQ(rig.doc.action.results.size(), 1u);
    const ActionResult& r = *rig.doc.action.results[0];
    EXPECT_EQ(r.nao, 150.0);
    EXPECT_EQ(r.n, 4);
    EXPECT_NEAR(r.vap, Mean(peaks), 1e-9);  // cell 2's peak was never shown: left out
    EXPECT_NEAR(r.sem, Sem(peaks), 1e-9);
    EXPECT_NEAR(r.vah, Mean(ahps), 1e-9);
    EXPECT_NEAR(r.ena, NernstPotential(293.16, 150.0 / 15.0), 1e-9);
    EXPECT_NEAR(r.ek, NernstPotential(293.16, 5.0 / 150.0), 1e-9);
    EXPECT_EQ(r.cholo, 0.5);
    EXPECT_GT(r.vap, 20.0);

    // Exactly one group has been completed so far, so index 0 in the snapshots is this group.
    ASSERT_EQ(snap.cellsAtPartOne.size(), 1u);
    const auto& cells = snap.cellsAtPartOne[0];
    const auto& traces = snap.groups[0];
    // The cell without an action potential still has its trace in the group; it is left out only
    // when the average is made.
    ASSERT_EQ(traces.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const bool fired = i != 2;
        EXPECT_EQ(cells[i].ActionPotentialRecorded(), fired) << i;
        const CroTrace& t = traces[i];  // cells were entered in index order
        EXPECT_NEAR(t.samples[0], vms[i], 2.0) << i;
        if (fired) {
            // Skips the gap left by cell 2: cells 0 and 1 keep their index, cell 3 reads peaks[2]
            // and cell 4 reads peaks[3].
            const std::size_t k = i < 2 ? i : i - 1;
            // Sample 28 is where the peak is looked for and sample 47 where the
            // after-hyperpolarisation is. The samples only come near the cell's values, hence the
            // 2 mV margin.
            EXPECT_NEAR(t.samples[28], peaks[k], 2.0) << i;
            EXPECT_NEAR(t.samples[47], ahps[k], 2.0) << i;
        } else {
            EXPECT_NEAR(t.samples[28], vms[i], 2.0) << i;  // flat
        }
    }
    ExpectAverageOf(snap.averaged[0], traces, {0, 1, 3, 4});

    // Four action potentials, each: notice, the 400 ms flash, the redraws.
    const auto flashes = rig.log.Only({"notice:Initiate", "electrode:highlight", "wait"});
    // Three matching events for each of the four action potentials.
    EXPECT_EQ(flashes.size(), 12u);
    const auto& ev = rig.log.events;
    const auto first = std::find(ev.begin(), ev.end(), "notice:Initiate");
    ASSERT_NE(first, ev.end());
    const std::vector<std::string> flash(first, first + 6);
    EXPECT_EQ(flash, (std::vector<std::string>{"notice:Initiate", "electrode:highlight", "wait:400",
                                               "electrode:normal", "oscilloscope", "pane"}));
    // The completing cell fires before the first notice of the completed group.
    const auto talk = rig.log.Only({"notice", "start", "message", "concentration", "finish"});
    // Compared only after the second group has been started and stopped, so it also covers the
    // last two entries.
    const std::vector<std::string> expectedTalk = {
        "start:Start Action-Potential Measurements",
        "message:Please enter a number between 5 and 150.",
        "notice:Initiate",
        "notice:Initiate",
        "notice:Initiate",
        "notice:Initiate",
        "notice:PartOne",
        "notice:PartTwo",
        "concentration:Enter Sodium Concentration",
        "notice:Initiate",  // the first cell of the second group
        "finish-options",
    };

    // The second solution: choline takes the place of the missing sodium.
    EXPECT_EQ(rig.doc.action.nao, 50.0);
    // 155.5 - 50 - 5 = 100.5.
    EXPECT_EQ(rig.doc.action.cholo, 100.5);
    EXPECT_TRUE(rig.doc.action.traces.empty());  // cleared by the new solution
    ASSERT_TRUE(EnterCellFromAbove(rig.sim, 0));
    // The second group holds one cell at this point. Stopping has to drop its trace and write no
    // record.
    rig.sim.FinishExperiment();
    EXPECT_EQ(rig.log.Only({"notice", "start", "message", "concentration", "finish"}),
              expectedTalk);
    EXPECT_EQ(rig.doc.experiment.active, 0);
    EXPECT_EQ(rig.doc.action.results.size(), 1u);  // the finished group is not recorded
    EXPECT_TRUE(rig.doc.experiment.groupTraces.empty());

    // Beep mode: every tone is played once, never looped.
    for (const auto& call : rig.device.calls) {
        if (call.kind == RecordingWaveOutput::Kind::Write) {
            EXPECT_EQ(call.loops, 1u);
        }
    }
}

// Cells entered right to left, two of them at the side: each trace belongs to the cell entered
// when it was made, the action potentials land in the pierced cells' own traces, and only the
// pierced cells count in the record and the averaged trace.
TEST(ActionExperiment, MixedGroupEnteredRightToLeft) {
    ExperimentRig rig(ExperimentKind::Action, 19, 2);
    Snapshots snap;
    snap.Attach(rig, ExperimentKind::Action);
    std::array<int, kCellsPerGroup> own{};
    // Keeps the handler set by Attach. The replacement calls it first, so the cells are still
    // copied when the trace positions are read.
    const auto cellsAtPartOne = rig.student.onDialog;
    rig.student.onDialog = [&](const std::string& what) {
        cellsAtPartOne(what);
        if (what == "PartOne") {
            for (int i = 0; i < kCellsPerGroup; ++i) {
                // Asked during the notice, while the simulator still holds the finished group.
                own[static_cast<std::size_t>(i)] = rig.sim.OwnTraceIndex(i);
            }
        }
    };
    rig.student.startAnswers = {"120"};
    rig.student.everyConcentration = "120";
    rig.sim.StartExperiment();

    const int order[] = {4, 3, 2, 1, 0};
    // Indexed by order of entry like the array above, not by cell: cells 4, 2 and 0 are pierced,
    // while 3 and 1 are hit at 0.75 and end up damaged.
    const bool pierce[] = {true, false, true, false, true};
    for (int k = 0; k < kCellsPerGroup; ++k) {
        ASSERT_TRUE(EnterCellFromAbove(rig.sim, order[k], pierce[k] ? 0.0 : 0.75)) << k;
    }
    ASSERT_EQ(snap.cellsAtPartOne.size(), 1u);
    const auto& cells = snap.cellsAtPartOne[0];
    const auto& traces = snap.groups.at(0);
    ASSERT_EQ(traces.size(), 5u);
    std::vector<double> peaks;
    std::vector<double> ahps;
    std::vector<int> piercedTraces;
    for (int k = 0; k < kCellsPerGroup; ++k) {
        const auto c = static_cast<std::size_t>(order[k]);
        // Cell 4 owns trace 0 and cell 0 owns trace 4. A program that used cell numbers as trace
        // positions would fail here for every cell but the middle one.
        EXPECT_EQ(own[c], k) << "cell " << c;  // the order of entry
        const CroTrace& t = traces[static_cast<std::size_t>(k)];
        if (pierce[k]) {
            ASSERT_EQ(cells[c].GetState(), CellState::Pierced) << c;
            EXPECT_TRUE(cells[c].ActionPotentialRecorded()) << c;
            EXPECT_NEAR(t.samples[28], cells[c].GetVpeak(), 2.0) << c;
            EXPECT_NEAR(t.samples[47], cells[c].GetVahp(), 2.0) << c;
            peaks.push_back(cells[c].GetVpeak());
            ahps.push_back(cells[c].GetVahp());
            piercedTraces.push_back(k);
        } else {
            ASSERT_EQ(cells[c].GetState(), CellState::Damaged) << c;
            EXPECT_NEAR(t.samples[28], 0.0, 2.0) << c;  // flat at 0 mV
        }
    }
    ASSERT_EQ(rig.doc.action.results.size(), 1u);
    const ActionResult& r = *rig.doc.action.results[0];
    EXPECT_EQ(r.n, 3);
    EXPECT_NEAR(r.vap, Mean(peaks), 1e-9);
    EXPECT_NEAR(r.sem, Sem(peaks), 1e-9);
    EXPECT_NEAR(r.vah, Mean(ahps), 1e-9);
    // The positions are 0, 2 and 4; the two flat traces of the damaged cells must not pull the
    // average towards 0 mV.
    ExpectAverageOf(snap.averaged.at(0), traces, piercedTraces);
}

// Runs the given number of complete groups at 2 mM and returns their records. The repeated answer
// keeps a new solution coming after each group, so the loop never meets an ended experiment.
std::vector<RestingResult> RunRestingGroups(std::uint32_t seed, int groups) {
    ExperimentRig rig(ExperimentKind::Resting, seed, 0);
    rig.student.startAnswers = {"2"};
    rig.student.everyConcentration = "2";
    rig.sim.StartExperiment();
    for (int g = 0; g < groups; ++g) {
        for (int i = 0; i < kCellsPerGroup; ++i) {
            EnterCellFromAbove(rig.sim, i);
        }
    }
    std::vector<RestingResult> out;
    for (const auto& r : rig.doc.resting.results) {
        // The records are copied by value because the rig and its document are gone once this
        // function returns.
        out.push_back(*r);
    }
    return out;
}

TEST(Experiment, SeededRunsRepeat) {
    const auto a = RunRestingGroups(99, 3);
    const auto b = RunRestingGroups(99, 3);
    const auto c = RunRestingGroups(100, 3);
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 3u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Exact equality is intended: the same seed gives the same draws and the same arithmetic.
        // Seed 100 has to give a different mean in each of the three groups.
        EXPECT_EQ(a[i].vm, b[i].vm);
        EXPECT_EQ(a[i].sem, b[i].sem);
        EXPECT_NE(a[i].vm, c[i].vm);
    }
}

}  // namespace
}  // namespace zorvel::testing
