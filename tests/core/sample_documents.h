#pragma once

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "core/preferences.h"
#include "core/document.h"

namespace zorvel::testing {

inline Preferences DefaultPrefs() {
    Preferences prefs{};
    SetDefaultPreferences(prefs);
    return prefs;
}

// Distinct values everywhere, so a test sees a field that went to the wrong place.
inline double Value(int i) {
    return 0.125 * i + 1.0 / (i + 3);
}

inline C_CRO_Trace MakeTrace(int seed) {
    C_CRO_Trace t;
    for (int i = 0; i < kTraceSamples; ++i) {
        t.m_Samples[static_cast<std::size_t>(i)] = -80.0 + Value(seed * 100 + i);
    }
    return t;
}

// A document with every saved member set, some lists of several elements and a few values
// that only an exact copy keeps (negative zero, NaN, infinity, the smallest subnormal).
inline CZorvelDoc RichDocument() {
    Preferences prefs = DefaultPrefs();
    prefs.soundMode = 2;
    prefs.reserved6[0] = 0xAB;
    prefs.allowForSem = 0;
    prefs.computerId = -17;
    prefs.defaultSpeed = 8;
    prefs.reserved20[395] = 0xCD;
    CZorvelDoc doc(prefs);
    doc.m_RestRatio = 0.0125;
    doc.m_KoRest = 20;
    doc.m_KoAction = 5;
    doc.m_NaoRest = 135.5;
    doc.m_NaoAction = 75;
    doc.m_Temp = 293.16;
    doc.m_CholoAction = 75.5;
    doc.m_EKGroup = -54.25;
    doc.m_ENaGroup = 58.5;
    doc.m_bShowEqLines = 1;
    doc.m_EK = -0.0;
    doc.m_ENa = std::numeric_limits<double>::quiet_NaN();
    doc.m_PeakRatio = std::numeric_limits<double>::infinity();
    doc.m_AhpRatio = std::numeric_limits<double>::denorm_min();
    for (int i = 0; i < 3; ++i) {
        auto r = std::make_unique<CRestingResult>();
        *r = {Value(i),     -70 + Value(i + 1), Value(i + 2), 5 - i,
              Value(i + 3), Value(i + 4),       Value(i + 5)};
        doc.m_RestResults.push_back(std::move(r));
    }
    for (int i = 0; i < 2; ++i) {
        auto r = std::make_unique<CActionResult>();
        *r = {Value(10 + i),  30 + Value(i), Value(12 + i), 4 + i,
              -75 + Value(i), Value(14 + i), Value(15 + i), Value(16 + i)};
        doc.m_ActionResults.push_back(std::move(r));
    }
    for (int i = 0; i < 2; ++i) {
        doc.m_GroupTraces.push_back(std::make_unique<C_CRO_Trace>(MakeTrace(i)));
    }
    doc.m_RestTraces.push_back(std::make_unique<C_CRO_Trace>(MakeTrace(5)));
    for (int i = 0; i < 3; ++i) {
        doc.m_ActionTraces.push_back(std::make_unique<C_CRO_Trace>(MakeTrace(6 + i)));
    }
    doc.m_nRestPoints = 4;
    for (int i = 0; i < kMaxPoints; ++i) {
        doc.m_RestPoints[static_cast<std::size_t>(i)] = {Value(i),     Value(i + 1), Value(i + 2),
                                                         Value(i + 3), Value(i + 4), Value(i + 5),
                                                         Value(i + 6), Value(i + 7)};
        doc.m_ActionPoints[static_cast<std::size_t>(i)] = {
            Value(-i),     Value(i + 11), Value(i + 12), Value(i + 13), Value(i + 14),
            Value(i + 15), Value(i + 16), Value(i + 17), Value(i + 18)};
    }
    doc.m_nActionPoints = 3;
    doc.m_bRestFitDone = 1;
    doc.m_bActionFitDone = 0;
    for (int i = 0; i < 2; ++i) {
        auto t = std::make_unique<CCurveFitTrial>();
        *t = {0.01 * (i + 1), Value(i), Value(i + 1), Value(i + 2)};
        doc.m_RestTrials.push_back(std::move(t));
    }
    auto t = std::make_unique<CCurveFitTrial>();
    *t = {0.5, 1.5, 2.5, 3.5};
    doc.m_ActionTrials.push_back(std::move(t));
    doc.m_pBestRestTrial = doc.m_RestTrials[1].get();
    for (int i = 0; i < kMaxCurvePoints; ++i) {
        doc.m_RestCurve[static_cast<std::size_t>(i)] = {Value(i), Value(i + 1), Value(i + 2)};
        doc.m_ActionCurve[static_cast<std::size_t>(i)] = {Value(-i), Value(i + 3), Value(i + 4)};
    }
    doc.m_nRestCurve = 200;
    doc.m_nActionCurve = 7;
    doc.m_BilayerVm = -12.5;
    doc.m_bBilayerVm = 1;
    doc.m_BilayerTrace = MakeTrace(20);
    return doc;
}

// Bitwise equality of doubles, so NaN and negative zero count too.
inline bool Same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace zorvel::testing
