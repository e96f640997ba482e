#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/random.h"

namespace zorvel {

class Document;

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

ChannelOpenFlags BilayerOpenFlags(int openK, int openNa);

// Membrane potential in mV with openK K+ and openNa Na+ channels open between the fixed
// solutions (outside 5 K / 150 Na, inside 150 K / 5 Na), each open channel counting as one
// unit of permeability for its ion. At least one channel must be open.
double BilayerPotential(int openK, int openNa);

// E(K) and E(Na) of the two fixed solutions at the given temperature (K), in mV.
double BilayerEK(double temp);
double BilayerENa(double temp);

// Applies a confirmed choice to the document: potential, flag and (only while a channel is
// open) a fresh noisy trace from rng; the reference potentials with their lines shown.
// Counts outside 0..5 are clamped.
void ApplyBilayerChoice(Document& doc, RandomGenerator& rng, int openK, int openNa);

// The page's texts, 8-bit with the sub/superscript mark bytes.
std::string BilayerKLegendText(int openK);
std::string BilayerNaLegendText(int openNa);
// "  E\200m = -16.31 mV " while a channel is open, "  E\200m = ??? mV " otherwise.
std::string BilayerPotentialText(bool hasPotential, double vm);

// The question put to the student: the numbers of open channels, or nothing when the
// dialog was closed other than with OK.
struct ChannelChoice {
    int openK = 0;
    int openNa = 0;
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
    int OpenKCount() const { return m_openK; }
    int OpenNaCount() const { return m_openNa; }
    const ChannelOpenFlags& flags() const { return m_flags; }

    // Asks the chooser; on OK applies the answer to the state and the document. Returns
    // whether anything changed (the caller then repaints).
    bool Choose(ChannelChooser& chooser, Document& doc, RandomGenerator& rng);

    void Set(Document& doc, RandomGenerator& rng, int openK, int openNa);

private:
    int m_openK = 0;
    int m_openNa = 0;
    ChannelOpenFlags m_flags{};
};

}  // namespace zorvel
