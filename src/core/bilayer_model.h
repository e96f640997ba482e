#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/random.h"

namespace zorvel {

class CZorvelDoc;

namespace bilayer {
inline constexpr int kChannelsPerKind = 5;
inline constexpr int kMaxOpen = 5;
// Channel glyph i of its kind (0 is the topmost) opens once this many channels are open:
// the channels open from the middle of the membrane outwards, in a different order per kind.
inline constexpr std::array<int, kChannelsPerKind> kKOpenThreshold = {5, 3, 1, 2, 4};
inline constexpr std::array<int, kChannelsPerKind> kNaOpenThreshold = {4, 2, 1, 3, 5};
inline constexpr double kSlopePerDecade = 58.2;  // mV
inline constexpr double kTraceSpread = 2.0;      // mV either side of the potential
}  // namespace bilayer

// Which glyphs show an open pore for a choice of open channels.
struct ChannelOpenFlags {
    std::array<bool, bilayer::kChannelsPerKind> k{};
    std::array<bool, bilayer::kChannelsPerKind> na{};
    bool kLegend = false;
    bool naLegend = false;
};

ChannelOpenFlags BilayerOpenFlags(int nOpenK, int nOpenNa);

// Membrane potential in mV with nOpenK K+ and nOpenNa Na+ channels open between the fixed
// solutions (outside 5 K / 150 Na, inside 150 K / 5 Na), each open channel counting as one
// unit of permeability for its ion. At least one channel must be open.
double BilayerPotential(int nOpenK, int nOpenNa);

// E(K) and E(Na) of the two fixed solutions at the given temperature (K), in mV.
double BilayerEK(double temp);
double BilayerENa(double temp);

// Applies a confirmed choice to the document: potential, flag and (only while a channel is
// open) a fresh noisy trace from rng; the reference potentials with their lines shown.
// Counts outside 0..5 are clamped.
void ApplyBilayerChoice(CZorvelDoc& doc, RandomGenerator& rng, int nOpenK, int nOpenNa);

// The page's texts, 8-bit with the sub/superscript mark bytes.
std::string BilayerKLegendText(int nOpenK);
std::string BilayerNaLegendText(int nOpenNa);
// "  E\200m = -16.31 mV " while a channel is open, "  E\200m = ??? mV " otherwise.
std::string BilayerPotentialText(bool hasPotential, double vm);

// The question put to the student: the numbers of open channels, or nothing when the
// dialog was closed other than with OK.
struct ChannelChoice {
    int nOpenK = 0;
    int nOpenNa = 0;
};

class ChannelChooser {
public:
    virtual ~ChannelChooser() = default;
    virtual std::optional<ChannelChoice> ChooseChannels(const ChannelChoice& current) = 0;
};

// The exercise's own state: the counts chosen so far (they live as long as the program)
// and the open flags of the twelve glyphs.
class BilayerExercise {
public:
    int nOpenK() const { return nOpenK_; }
    int nOpenNa() const { return nOpenNa_; }
    const ChannelOpenFlags& flags() const { return flags_; }

    // Asks the chooser; on OK applies the answer to the state and the document. Returns
    // whether anything changed (the caller then repaints).
    bool Choose(ChannelChooser& chooser, CZorvelDoc& doc, RandomGenerator& rng);

    void Set(CZorvelDoc& doc, RandomGenerator& rng, int nOpenK, int nOpenNa);

private:
    int nOpenK_ = 0;
    int nOpenNa_ = 0;
    ChannelOpenFlags flags_{};
};

}  // namespace zorvel
