#pragma once

#include <array>
#include <cstdint>

// The saved records. Their fields, in file order and with their exported names, are listed
// once in record_fields.h: a field added here is added there too.

namespace zorvel {

class Notifier;

// One averaged group of the resting experiment.
struct RestingResult {
    double ko = 0;
    double vm = 0;
    double sem = 0;
    std::int32_t n = 0;
    double ek = 0;
    double ena = 0;
    double nao = 0;
};

// One averaged group of the action experiment. E(Na) comes before E(K) here, as in the file.
struct ActionResult {
    double nao = 0;
    double vap = 0;
    double sem = 0;
    std::int32_t n = 0;
    double vah = 0;
    double ena = 0;
    double ek = 0;
    double cholo = 0;
};

inline constexpr int kTraceSamples = 80;

// One oscilloscope trace: 80 samples in mV, sample i at time index i.
struct CroTrace {
    std::array<double, kTraceSamples> samples{};

    // Sample i for 0 <= i < 80; any other index tells the notifier (when given)
    // "Array Index Out of Range on C_CRO_Trace Array" and gives sample 0 instead.
    double& Sample(int i, Notifier* notifier = nullptr);
};

// One curve-fitting trial of the permeability ratio.
struct CurveFitTrial {
    double p = 0;
    double avSumSq = 0;
    double avSumSqSem = 0;
    double s = 0;
};

// One point of the resting graph.
struct RestingPoint {
    double ko;
    double vexp;
    double sem;
    double vtrial;
    double vcalc;
    double ek;
    double ena;
    double nao;
};

// One point of the action graph.
struct ActionPoint {
    double nao;
    double vexp;
    double sem;
    double vtrial;
    double vcalc;
    double ena;
    double ek;
    double cholo;
    double ko;
};

// One point of a predicted curve.
struct CurvePoint {
    double x;
    double vghk;
    double eeq;
};

}  // namespace zorvel
