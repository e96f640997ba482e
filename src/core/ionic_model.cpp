/*
 * Computes solutions, ion ratios and membrane potentials in millivolts. The steps build on each
 * other through the Document: first the solution, then the group's ratios and temperature, then
 * the nominal Nernst potentials, then the single cells. Draws are taken from the generator in a
 * fixed order, so reordering them changes the results of a given sequence.
 */
#include "core/ionic_model.h"

#include <cmath>

#include "core/document.h"

namespace zorvel {

namespace {
constexpr double kOneOver32767 = 0.00003051850947599719;
constexpr double kOneOver150 = 1.0 / 150.0;
constexpr double kOneOver15 = 1.0 / 15.0;

}  // namespace

// Spreads evenly around zero: a draw of 0 gives -x, one of 32767 gives +x.
double RandomSpread(RandomGenerator& rng, double x) {
    const double r = static_cast<double>(rng.Next());
    return (r * kOneOver32767 - 0.5) * x * 2.0;
}

double GhkPotential(double temp, double ki, double nai, double ko, double nao, double ratio) {
    // Goldman equation for two cations, with ratio weighting sodium against potassium.
    const double g = (nao * ratio + ko) / (nai * ratio + ki);
    if (g == 0.0) {
        return 0.0;
    }
    return std::log(g) * (temp * ionic::kROverF) * 1000.0;
}

// The ratio is outside over inside and must be positive; 1 gives 0 mV.
double NernstPotential(double temp, double ratio) {
    return std::log(ratio) * (temp * ionic::kROverF) * 1000.0;
}

void SetRestingSolution(Document& doc, double ko) {
    doc.resting.ko = ko;
    // Sodium fills up the rest, keeping the total constant.
    doc.resting.nao = ionic::kTotalCations - ko;
}

void SetActionSolution(Document& doc, double nao) {
    doc.action.nao = nao;
    doc.action.ko = ionic::kActionKo;
    doc.action.cholo = ionic::kTotalCations - nao - ionic::kActionKo;
}

void DrawRestingGroupRatios(Document& doc, RandomGenerator& rng) {
    doc.temperature = ionic::kTemperature;
    doc.resting.ratio = 0.014 + RandomSpread(rng, 0.004);
}

void DrawActionGroupRatios(Document& doc, RandomGenerator& rng) {
    doc.temperature = ionic::kTemperature;
    doc.resting.ratio = 0.014 + RandomSpread(rng, 0.004);
    doc.action.peakRatio = 20.0 + RandomSpread(rng, 10.0);
    // Divides by 14 to 16, so it must follow the draw of the resting ratio.
    doc.action.ahpRatio = doc.resting.ratio / (15.0 + RandomSpread(rng, 1.0));
}

void ComputeNominalNernst(Document& doc, double ko, double nao) {
    // Nominal inside values are 150 for potassium and 15 for sodium: a ko of 15 gives the ratio
    // 0.1 and a negative ek.
    doc.experiment.ek = NernstPotential(doc.temperature, ko * kOneOver150);
    doc.experiment.ena = NernstPotential(doc.temperature, nao * kOneOver15);
}

void ComputeMeanCellNernst(Document& doc, double ko, double nao,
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
    doc.experiment.ekGroup = NernstPotential(doc.temperature, ko / meanK);
    doc.experiment.enaGroup = NernstPotential(doc.temperature, nao / meanNa);
}

bool ComputeCellValues(const Document& doc, RandomGenerator& rng, double ko, double nao,
                       CellIonicValues& cell) {
    const double temp = doc.temperature;
    cell.nai = 15.0 + RandomSpread(rng, 2.5);
    // Tied to nai, so the two sum to between 160 and 170.
    cell.ki = 165.0 - cell.nai + RandomSpread(rng, 5.0);
    cell.restRatio = doc.resting.ratio * (1.0 + RandomSpread(rng, 0.3));
    cell.peakRatio = doc.action.peakRatio * (1.0 + RandomSpread(rng, 0.4));
    cell.ahpRatio = doc.action.ahpRatio * (1.0 + RandomSpread(rng, 0.4));
    // Scales the scatter: 1.15 at nao 150, 0.25 at nao 15.
    const double k = std::fabs(nao - 15.0) / nao + 0.25;

    const double q = (nao * cell.restRatio + ko) / (cell.restRatio * cell.nai + cell.ki);
    if (q == 0.0) {
        // The concentrations and ratios are already written; the three potentials keep their old
        // values.
        return false;
    }
    cell.vm = std::log(q) * (temp * ionic::kROverF) * 1000.0 +
              RandomSpread(rng, 4.0) * ((150.0 - ko) * kOneOver150 + 0.25);
    cell.vpeak = GhkPotential(temp, cell.ki, cell.nai, ko, nao, cell.peakRatio) +
                 RandomSpread(rng, 10.0) * k;
    cell.vahp =
        GhkPotential(temp, cell.ki, cell.nai, ko, nao, cell.ahpRatio) + RandomSpread(rng, 5.0) * k;
    if (cell.vahp < doc.experiment.ek) {
        cell.vahp = doc.experiment.ek;
    }
    return true;
}

}  // namespace zorvel
