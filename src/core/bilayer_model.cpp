#include "core/bilayer_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/document.h"
#include "core/ionic_model.h"
#include "core/number_format.h"

namespace zorvel {

namespace {
constexpr double kOutK = 5.0;
constexpr double kOutNa = 150.0;
constexpr double kInK = 150.0;
constexpr double kInNa = 5.0;

int ClampCount(int n) {
    return std::clamp(n, 0, bilayer::kMaxOpen);
}

// "  %1i <ion> Channel(s) Open"
std::string LegendText(const char* ion, int n) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "  %1i %s\201+ Channel%s Open", n, ion, n == 1 ? "" : "s");
    return buffer;
}
}  // namespace

ChannelOpenFlags BilayerOpenFlags(int nOpenK, int nOpenNa) {
    ChannelOpenFlags flags;
    for (std::size_t i = 0; i < bilayer::kChannelsPerKind; ++i) {
        flags.k[i] = nOpenK >= bilayer::kKOpenThreshold[i];
        flags.na[i] = nOpenNa >= bilayer::kNaOpenThreshold[i];
    }
    flags.kLegend = nOpenK >= 1;
    flags.naLegend = nOpenNa >= 1;
    return flags;
}

double BilayerPotential(int nOpenK, int nOpenNa) {
    const double k = static_cast<double>(nOpenK);
    const double na = static_cast<double>(nOpenNa);
    return bilayer::kSlopePerDecade *
           std::log10((kOutK * k + kOutNa * na) / (kInK * k + kInNa * na));
}

double BilayerEK(double temp) {
    return 1000.0 * ionic::kROverF * temp * std::log(kOutK / kInK);
}

double BilayerENa(double temp) {
    return 1000.0 * ionic::kROverF * temp * std::log(kOutNa / kInNa);
}

void ApplyBilayerChoice(CZorvelDoc& doc, RandomGenerator& rng, int nOpenK, int nOpenNa) {
    nOpenK = ClampCount(nOpenK);
    nOpenNa = ClampCount(nOpenNa);
    if (nOpenK > 0 || nOpenNa > 0) {
        doc.m_bBilayerVm = 1;
        doc.m_BilayerVm = BilayerPotential(nOpenK, nOpenNa);
        for (double& sample : doc.m_BilayerTrace.m_Samples) {
            sample = doc.m_BilayerVm + RandomSpread(rng, bilayer::kTraceSpread);
        }
    } else {
        // The old samples stay; without the flag nobody draws them.
        doc.m_bBilayerVm = 0;
        doc.m_BilayerVm = 0.0;
    }
    doc.m_EK = BilayerEK(doc.m_Temp);
    doc.m_ENa = BilayerENa(doc.m_Temp);
    doc.m_bShowEqLines = 1;
}

std::string BilayerKLegendText(int nOpenK) {
    return LegendText("K", nOpenK);
}

std::string BilayerNaLegendText(int nOpenNa) {
    return LegendText("Na", nOpenNa);
}

std::string BilayerPotentialText(bool hasPotential, double vm) {
    if (!hasPotential) {
        return "  E\200m = ??? mV ";
    }
    // "%1.2lf", with a '.' whatever the user's locale.
    return "  E\200m = " + FormatFixed(vm, 2) + " mV ";
}

void BilayerExercise::Set(CZorvelDoc& doc, RandomGenerator& rng, int nOpenK, int nOpenNa) {
    nOpenK_ = ClampCount(nOpenK);
    nOpenNa_ = ClampCount(nOpenNa);
    flags_ = BilayerOpenFlags(nOpenK_, nOpenNa_);
    ApplyBilayerChoice(doc, rng, nOpenK_, nOpenNa_);
}

bool BilayerExercise::Choose(ChannelChooser& chooser, CZorvelDoc& doc, RandomGenerator& rng) {
    const std::optional<ChannelChoice> answer = chooser.ChooseChannels({nOpenK_, nOpenNa_});
    if (!answer) {
        return false;
    }
    Set(doc, rng, answer->nOpenK, answer->nOpenNa);
    return true;
}

}  // namespace zorvel
