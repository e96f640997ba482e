#pragma once

#include <memory>

#include "core/document.h"
#include "core/preferences.h"

namespace zorvel::testing {

// The unsaved work of the recovery tests: results, a trace, points and a trial, and a
// Computer ID that only reaches the preferences file through a clean exit.
inline void MakeUnsavedWork(Document& doc) {
    for (int i = 0; i < 2; ++i) {
        auto result = std::make_unique<RestingResult>();
        result->ko = 5.0 * (i + 1);
        result->vm = -70.25 - i;
        result->sem = 0.5;
        result->n = 5;
        doc.resting.results.push_back(std::move(result));
    }
    auto trace = std::make_unique<CroTrace>();
    trace->samples[3] = -42.5;
    doc.resting.traces.push_back(std::move(trace));
    doc.restingGraph.pointCount = 2;
    doc.restingGraph.points[0].ko = 5;
    doc.restingGraph.points[0].vexp = -70.25;
    doc.restingGraph.points[1].ko = 10;
    doc.restingGraph.points[1].vexp = -71.25;
    doc.restingGraph.trials.push_back(
        std::make_unique<CurveFitTrial>(CurveFitTrial{0.02, 1, 2, 3}));
    doc.prefs.computerId = 4242;
}

// The same work on a new document, as the recovered copy must hold it.
inline Document ExpectedWork() {
    Preferences prefs{};
    SetDefaultPreferences(prefs);
    Document doc(prefs);
    MakeUnsavedWork(doc);
    return doc;
}

}  // namespace zorvel::testing
