// Writes small valid documents into the directory given as the only argument: the seeds from
// which the document reader's fuzzer starts.
#include <cstdio>
#include <memory>
#include <string>

#include "core/document.h"
#include "core/document_file.h"
#include "core/preferences.h"

using namespace zorvel;

namespace {

// Builds three small documents in memory and saves each through SaveDocument, so the seeds are in
// the program's own file format. The numbers are filled in by hand and no experiment is run, so
// lists, counts and flags have to be set one by one. Each document starts from the default
// preferences.
Document NewDoc() {
    Preferences prefs{};
    SetDefaultPreferences(prefs);
    return Document(prefs);
}

// SaveDocument returns a message only on failure, so an empty result means the file was written.
bool Write(const std::string& dir, const std::string& name, const Document& doc) {
    if (const auto error = SaveDocument(dir + "/" + name, doc)) {
        std::fprintf(stderr, "make_doc_corpus: %s\n", error->c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_doc_corpus DIRECTORY\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = Write(dir, "empty.zv", NewDoc());

    Document resting = NewDoc();
    // Gives two different records: 0.5, -90 and 155 in the first, 1.5, -89 and 154 in the second.
    for (int i = 0; i < 2; ++i) {
        resting.resting.results.push_back(std::make_unique<RestingResult>(
            RestingResult{0.5 + i, -90.0 + i, 0.5, 5, -100, 55, 155.0 - i}));
    }
    resting.resting.traces.push_back(std::make_unique<CroTrace>());
    // The points sit in slots of their own, apart from the results, and the count has to be set to
    // match the slots filled below.
    resting.restingGraph.pointCount = 2;
    resting.restingGraph.points[0] = {0.5, -90, 0.5, -89, -89.5, -100, 55, 155};
    resting.restingGraph.points[1] = {1.5, -88, 0.4, -87, -87.5, -95, 55, 154};
    resting.restingGraph.fitDone = true;
    resting.restingGraph.trials.push_back(
        std::make_unique<CurveFitTrial>(CurveFitTrial{0.01, 1, 2, 3}));
    resting.restingGraph.curveCount = 3;
    // Write stands before && so that it runs even when an earlier file failed; one failure still
    // leaves ok false and the exit code 1.
    ok = Write(dir, "resting.zv", resting) && ok;

    Document action = NewDoc();
    action.action.results.push_back(
        std::make_unique<ActionResult>(ActionResult{150, 40, 1, 5, -80, 58, -100, 0.5}));
    // Unlike the resting seed, this one also has a trace in the experiment's own list.
    action.experiment.groupTraces.push_back(std::make_unique<CroTrace>());
    action.action.traces.push_back(std::make_unique<CroTrace>());
    action.actionGraph.pointCount = 1;
    action.actionGraph.points[0] = {150, 40, 1, 39, 39.5, 58, -100, 0.5, 5};
    action.actionGraph.trials.push_back(
        std::make_unique<CurveFitTrial>(CurveFitTrial{10, 1, 2, 3}));
    action.actionGraph.trials.push_back(
        std::make_unique<CurveFitTrial>(CurveFitTrial{12, 1, 2, 3}));
    action.actionGraph.curveCount = 2;
    // Only this seed changes the bilayer values from those of a new document.
    action.bilayer.vmShown = true;
    action.bilayer.vm = -20;
    ok = Write(dir, "action.zv", action) && ok;
    return ok ? 0 : 1;
}
