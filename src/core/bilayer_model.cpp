/*
 * Computes what the bilayer exercise shows for a given number of open K+ and Na+ channels.
 * BilayerExercise keeps the clamped counts and glyph flags, and passes each confirmed choice to
 * ApplyBilayerChoice, which writes potential, trace and reference lines into the document. The
 * text functions only format values handed to them and touch neither.
 */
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
    // Only exactly one channel takes the singular, so a count of 0 reads "Channels".
    std::snprintf(buffer, sizeof buffer, "  %1i %s\201+ Channel%s Open", n, ion, n == 1 ? "" : "s");
    return buffer;
}
}  // namespace

ChannelOpenFlags BilayerOpenFlags(int openK, int openNa) {
    ChannelOpenFlags flags;
    for (std::size_t i = 0; i < bilayer::kChannelsPerKind; ++i) {
        // With two K+ channels open the thresholds 5, 3, 1, 2, 4 open glyphs 2 and 3; two Na+
        // channels open glyphs 1 and 2.
        flags.k[i] = openK >= bilayer::kKOpenThreshold[i];
        flags.na[i] = openNa >= bilayer::kNaOpenThreshold[i];
    }
    flags.kLegend = openK >= 1;
    flags.naLegend = openNa >= 1;
    return flags;
}

double BilayerPotential(int openK, int openNa) {
    const double k = static_cast<double>(openK);
    const double na = static_cast<double>(openNa);
    // Two K+ and one Na+ channel give (10 + 150) / (300 + 5) = 0.525, hence -16.31 mV; equal
    // counts give a ratio of 1 and 0 mV. With both counts 0 this would be 0 / 0, which is why
    // callers must check first.
    return bilayer::kSlopePerDecade *
           std::log10((kOutK * k + kOutNa * na) / (kInK * k + kInNa * na));
}

double BilayerEK(double temp) {
    // The factor 1000 turns volts into millivolts; the result is negative because there is less K+
    // outside than inside.
    return 1000.0 * ionic::kROverF * temp * std::log(kOutK / kInK);
}

double BilayerENa(double temp) {
    return 1000.0 * ionic::kROverF * temp * std::log(kOutNa / kInNa);
}

void ApplyBilayerChoice(Document& doc, RandomGenerator& rng, int openK, int openNa) {
    openK = ClampCount(openK);
    openNa = ClampCount(openNa);
    // Testing after the clamp means negative counts also take the closed branch and never reach
    // the logarithm. Random numbers are drawn only when a channel is open.
    if (openK > 0 || openNa > 0) {
        doc.bilayer.vmShown = true;
        doc.bilayer.vm = BilayerPotential(openK, openNa);
        for (double& sample : doc.bilayer.trace.samples) {
            sample = doc.bilayer.vm + RandomSpread(rng, bilayer::kTraceSpread);
        }
    } else {
        // The old samples stay; without the flag nobody draws them.
        doc.bilayer.vmShown = false;
        doc.bilayer.vm = 0.0;
    }
    doc.experiment.ek = BilayerEK(doc.temperature);
    doc.experiment.ena = BilayerENa(doc.temperature);
    doc.experiment.showEqLines = true;
}

std::string BilayerKLegendText(int openK) {
    return LegendText("K", openK);
}

std::string BilayerNaLegendText(int openNa) {
    return LegendText("Na", openNa);
}

std::string BilayerPotentialText(bool hasPotential, double vm) {
    if (!hasPotential) {
        return "  E\200m = ??? mV ";
    }
    // "%1.2lf", with a '.' whatever the user's locale.
    return "  E\200m = " + FormatFixed(vm, 2) + " mV ";
}

void BilayerExercise::Set(Document& doc, RandomGenerator& rng, int openK, int openNa) {
    m_openK = ClampCount(openK);
    m_openNa = ClampCount(openNa);
    m_flags = BilayerOpenFlags(m_openK, m_openNa);
    ApplyBilayerChoice(doc, rng, m_openK, m_openNa);
}

bool BilayerExercise::Choose(ChannelChooser& chooser, Document& doc, RandomGenerator& rng) {
    // The current counts go along as the starting point of the question. A dismissed question
    // leaves counts, flags and document untouched, while confirming the same counts still draws a
    // new trace.
    const std::optional<ChannelChoice> answer = chooser.ChooseChannels({m_openK, m_openNa});
    if (!answer) {
        return false;
    }
    Set(doc, rng, answer->openK, answer->openNa);
    return true;
}

}  // namespace zorvel
