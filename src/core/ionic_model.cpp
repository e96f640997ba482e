#include "core/ionic_model.h"

#include <cmath>

#include "core/document.h"

namespace zorvel {

namespace {
constexpr double kOneOver32767 = 0.00003051850947599719;
constexpr double kOneOver150 = 1.0 / 150.0;
constexpr double kOneOver15 = 1.0 / 15.0;

}  // namespace

double RandomSpread(RandomGenerator& rng, double x) {
    const double r = static_cast<double>(rng.Next());
    return (r * kOneOver32767 - 0.5) * x * 2.0;
}

double GhkPotential(double temp, double ki, double nai, double ko, double nao, double ratio) {
    const double g = (nao * ratio + ko) / (nai * ratio + ki);
    if (g == 0.0) {
        return 0.0;
    }
    return std::log(g) * (temp * ionic::kROverF) * 1000.0;
}

double NernstPotential(double temp, double ratio) {
    return std::log(ratio) * (temp * ionic::kROverF) * 1000.0;
}

void SetRestingSolution(CZorvelDoc& doc, double ko) {
    doc.m_KoRest = ko;
    doc.m_NaoRest = ionic::kTotalCations - ko;
}

void SetActionSolution(CZorvelDoc& doc, double nao) {
    doc.m_NaoAction = nao;
    doc.m_KoAction = ionic::kActionKo;
    doc.m_CholoAction = ionic::kTotalCations - nao - ionic::kActionKo;
}

void DrawRestingGroupRatios(CZorvelDoc& doc, RandomGenerator& rng) {
    doc.m_Temp = ionic::kTemperature;
    doc.m_RestRatio = 0.014 + RandomSpread(rng, 0.004);
}

void DrawActionGroupRatios(CZorvelDoc& doc, RandomGenerator& rng) {
    doc.m_Temp = ionic::kTemperature;
    doc.m_RestRatio = 0.014 + RandomSpread(rng, 0.004);
    doc.m_PeakRatio = 20.0 + RandomSpread(rng, 10.0);
    doc.m_AhpRatio = doc.m_RestRatio / (15.0 + RandomSpread(rng, 1.0));
}

void ComputeNominalNernst(CZorvelDoc& doc, double ko, double nao) {
    doc.m_EK = NernstPotential(doc.m_Temp, ko * kOneOver150);
    doc.m_ENa = NernstPotential(doc.m_Temp, nao * kOneOver15);
}

void ComputeMeanCellNernst(CZorvelDoc& doc, double ko, double nao,
                           const CellIonicValues* const* pierced, int count) {
    double sumK = 0.0;
    double sumNa = 0.0;
    for (int i = 0; i < count; ++i) {
        sumK += pierced[i]->ki;
        sumNa += pierced[i]->nai;
    }
    double meanK = ionic::kNominalKi;
    double meanNa = ionic::kNominalNai;
    if (count != 0) {
        const double inv = 1.0 / static_cast<double>(count);
        meanK = sumK * inv;
        meanNa = sumNa * inv;
    }
    doc.m_EKGroup = NernstPotential(doc.m_Temp, ko / meanK);
    doc.m_ENaGroup = NernstPotential(doc.m_Temp, nao / meanNa);
}

bool ComputeCellValues(const CZorvelDoc& doc, RandomGenerator& rng, double ko, double nao,
                       CellIonicValues& cell) {
    const double temp = doc.m_Temp;
    cell.nai = 15.0 + RandomSpread(rng, 2.5);
    cell.ki = 165.0 - cell.nai + RandomSpread(rng, 5.0);
    cell.restRatio = doc.m_RestRatio * (1.0 + RandomSpread(rng, 0.3));
    cell.peakRatio = doc.m_PeakRatio * (1.0 + RandomSpread(rng, 0.4));
    cell.ahpRatio = doc.m_AhpRatio * (1.0 + RandomSpread(rng, 0.4));
    const double k = std::fabs(nao - 15.0) / nao + 0.25;

    const double q = (nao * cell.restRatio + ko) / (cell.restRatio * cell.nai + cell.ki);
    if (q == 0.0) {
        return false;
    }
    cell.vm = std::log(q) * (temp * ionic::kROverF) * 1000.0 +
              RandomSpread(rng, 4.0) * ((150.0 - ko) * kOneOver150 + 0.25);
    cell.vpeak = GhkPotential(temp, cell.ki, cell.nai, ko, nao, cell.peakRatio) +
                 RandomSpread(rng, 10.0) * k;
    cell.vahp = GhkPotential(temp, cell.ki, cell.nai, ko, nao, cell.ahpRatio) +
                RandomSpread(rng, 5.0) * k;
    if (cell.vahp < doc.m_EK) {
        cell.vahp = doc.m_EK;
    }
    return true;
}

}  // namespace zorvel
