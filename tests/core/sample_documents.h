/*
 * Builds a Document filled with recognisable values, for tests that must notice a lost, swapped or
 * altered field. RichDocument sets the preferences and single values first, then the result lists,
 * traces and graphs, taking most numbers from Value and the traces from MakeTrace. Nothing is
 * random, so two calls give the same values and one document can serve as the expected result for
 * another. Same is the comparison that suits its doubles.
 */
#pragma once

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "core/document.h"
#include "core/preferences.h"

namespace zorvel::testing {

// Distinct values everywhere, so a test sees a field that went to the wrong place.
inline double Value(int i) {
    // The reciprocal gives many results a fraction that binary cannot hold exactly: Value(2) is
    // 0.25 + 1/5 = 0.45. With -3 the divisor is zero and IEEE division gives infinity.
    return 0.125 * i + 1.0 / (i + 3);
}

inline CroTrace MakeTrace(int seed) {
    CroTrace t;
    for (int i = 0; i < kTraceSamples; ++i) {
        // Each seed starts 100 steps further on: seed 5, sample 0 is -80 + Value(500), about
        // -17.498.
        t.samples[static_cast<std::size_t>(i)] = -80.0 + Value(seed * 100 + i);
    }
    return t;
}

// A document with every saved member set, some lists of several elements and a few values
// that only an exact copy keeps (negative zero, NaN, infinity, the smallest subnormal).
inline Document RichDocument() {
    Preferences prefs = DefaultPreferences();
    prefs.soundMode = 2;
    // A byte is set in each of two reserved blocks, so a copy that skips or zeroes them can be
    // noticed.
    prefs.reserved6[0] = 0xAB;
    prefs.allowForSem = 0;
    prefs.computerId = -17;
    prefs.defaultSpeed = 8;
    prefs.reserved20[395] = 0xCD;
    Document doc(prefs);
    doc.resting.ratio = 0.0125;
    doc.resting.ko = 20;
    doc.action.ko = 5;
    doc.resting.nao = 135.5;
    doc.action.nao = 75;
    doc.temperature = 293.16;
    doc.action.cholo = 75.5;
    doc.experiment.ekGroup = -54.25;
    doc.experiment.enaGroup = 58.5;
    doc.experiment.showEqLines = true;
    doc.experiment.ek = -0.0;
    doc.experiment.ena = std::numeric_limits<double>::quiet_NaN();
    doc.action.peakRatio = std::numeric_limits<double>::infinity();
    doc.action.ahpRatio = std::numeric_limits<double>::denorm_min();
    for (int i = 0; i < 3; ++i) {
        auto r = std::make_unique<RestingResult>();
        *r = {Value(i),     -70 + Value(i + 1), Value(i + 2), 5 - i,
              Value(i + 3), Value(i + 4),       Value(i + 5)};
        doc.resting.results.push_back(std::move(r));
    }
    for (int i = 0; i < 2; ++i) {
        auto r = std::make_unique<ActionResult>();
        *r = {Value(10 + i),  30 + Value(i), Value(12 + i), 4 + i,
              -75 + Value(i), Value(14 + i), Value(15 + i), Value(16 + i)};
        doc.action.results.push_back(std::move(r));
    }
    for (int i = 0; i < 2; ++i) {
        // The trace lists use different seeds (0 and 1 here, 5 for resting, 6 to 8 for action), so
        // traces put in the wrong list start with the wrong sample.
        doc.experiment.groupTraces.push_back(std::make_unique<CroTrace>(MakeTrace(i)));
    }
    doc.resting.traces.push_back(std::make_unique<CroTrace>(MakeTrace(5)));
    for (int i = 0; i < 3; ++i) {
        doc.action.traces.push_back(std::make_unique<CroTrace>(MakeTrace(6 + i)));
    }
    doc.restingGraph.pointCount = 4;
    // The point arrays are filled to capacity although the counts are only 4 and 3, so entries
    // beyond the count can be compared too.
    for (int i = 0; i < kMaxPoints; ++i) {
        doc.restingGraph.points[static_cast<std::size_t>(i)] = {
            Value(i),     Value(i + 1), Value(i + 2), Value(i + 3),
            Value(i + 4), Value(i + 5), Value(i + 6), Value(i + 7)};
        doc.actionGraph.points[static_cast<std::size_t>(i)] = {
            Value(-i),     Value(i + 11), Value(i + 12), Value(i + 13), Value(i + 14),
            Value(i + 15), Value(i + 16), Value(i + 17), Value(i + 18)};
    }
    doc.actionGraph.pointCount = 3;
    doc.restingGraph.fitDone = true;
    doc.actionGraph.fitDone = false;
    for (int i = 0; i < 2; ++i) {
        auto t = std::make_unique<CurveFitTrial>();
        *t = {0.01 * (i + 1), Value(i), Value(i + 1), Value(i + 2)};
        doc.restingGraph.trials.push_back(std::move(t));
    }
    auto t = std::make_unique<CurveFitTrial>();
    *t = {0.5, 1.5, 2.5, 3.5};
    doc.actionGraph.trials.push_back(std::move(t));
    // This raw pointer refers to a trial that the same graph's list owns. The trial has its own
    // allocation, so the pointer survives growth of the vector, but a copied document must point
    // at its own second trial. The action graph's pointer is not set here.
    doc.restingGraph.bestTrial = doc.restingGraph.trials[1].get();
    for (int i = 0; i < kMaxCurvePoints; ++i) {
        doc.restingGraph.curve[static_cast<std::size_t>(i)] = {Value(i), Value(i + 1),
                                                               Value(i + 2)};
        doc.actionGraph.curve[static_cast<std::size_t>(i)] = {Value(-i), Value(i + 3),
                                                              Value(i + 4)};
    }
    doc.restingGraph.curveCount = 200;
    doc.actionGraph.curveCount = 7;
    doc.bilayer.vm = -12.5;
    doc.bilayer.vmShown = true;
    doc.bilayer.trace = MakeTrace(20);
    return doc;
}

// Bitwise equality of doubles, so NaN and negative zero count too.
inline bool Same(double a, double b) {
    // Two NaNs match only if their payload bits agree as well.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace zorvel::testing
