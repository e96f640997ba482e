#pragma once

#include <array>
#include <cstdint>

namespace zorvel {

class Notifier;

// One averaged group of the resting experiment.
struct CRestingResult {
    double m_Ko = 0;
    double m_Vm = 0;
    double m_SEM = 0;
    std::int32_t m_n = 0;
    double m_EK = 0;
    double m_ENa = 0;
    double m_Nao = 0;
};

// One averaged group of the action experiment. E(Na) comes before E(K) here, as in the file.
struct CActionResult {
    double m_Nao = 0;
    double m_Vap = 0;
    double m_SEM = 0;
    std::int32_t m_n = 0;
    double m_Vah = 0;
    double m_ENa = 0;
    double m_EK = 0;
    double m_Cholo = 0;
};

inline constexpr int kTraceSamples = 80;

// One oscilloscope trace: 80 samples in mV, sample i at time index i.
struct C_CRO_Trace {
    std::array<double, kTraceSamples> m_Samples{};

    // Sample i for 0 <= i < 80; any other index tells the notifier (when given)
    // "Array Index Out of Range on C_CRO_Trace Array" and gives sample 0 instead.
    double& Sample(int i, Notifier* notifier = nullptr);
};

// One curve-fitting trial of the permeability ratio.
struct CCurveFitTrial {
    double m_P = 0;
    double m_AvSumSq = 0;
    double m_AvSumSqSEM = 0;
    double m_S = 0;
};

// One point of the resting graph (raw 64 bytes in the file).
struct RestingPoint {
    double Ko;
    double Vexp;
    double SEM;
    double Vtrial;
    double Vcalc;
    double EK;
    double ENa;
    double Nao;
};

// One point of the action graph (raw 72 bytes in the file).
struct ActionPoint {
    double Nao;
    double Vexp;
    double SEM;
    double Vtrial;
    double Vcalc;
    double ENa;
    double EK;
    double Cholo;
    double Ko;
};

// One point of a predicted curve (raw 24 bytes in the file).
struct CurvePoint {
    double x;
    double Vghk;
    double Eeq;
};

static_assert(sizeof(RestingPoint) == 64);
static_assert(sizeof(ActionPoint) == 72);
static_assert(sizeof(CurvePoint) == 24);

}  // namespace zorvel
