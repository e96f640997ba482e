#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/bilayer_model.h"
#include "drawing/bilayer_layout.h"
#include "drawing/channel_glyph.h"
#include "drawing/display_page.h"

namespace zorvel {

class DisplayPane;
class RandomGenerator;

// The hypothetical bilayer page (m_view mode 4): a membrane between two fixed solutions with five
// K+ and five Na+ channels; the student chooses how many of each are open and sees the
// membrane potential as a number and as an oscilloscope trace against E(K) and E(Na).
//
// The application builds it for m_view mode 4 with CreateBilayerPage (bilayer_page_factory.h),
// which asks the student through the channel dialog; tests pass a scripted chooser.
// Button 1111 "Menu" is the m_view's; 1120 "Choose Numbers of Open Channels" reaches
// OnChooseChannels through ForwardPageCommand.
class BilayerPage : public DisplayPage {
public:
    // The chooser must outlive the page.
    BilayerPage(ViewHost* m_view, RandomGenerator& rng, ChannelChooser& chooser);
    // The page owns its chooser.
    BilayerPage(ViewHost* m_view, RandomGenerator& rng, std::unique_ptr<ChannelChooser> chooser);
    ~BilayerPage() override;

    void Draw(Surface& surface) override;
    void OnChooseChannels() override;
    std::string AccessibleTitle() const override;
    std::vector<ReadablePart> ReadableParts() override;

    // Drawing steps, each on the surface being drawn.
    virtual void DrawFrame(Surface& surface);
    virtual void DrawInstructions(Surface& surface);
    virtual void PlaceTracePane(Surface& surface);
    virtual void DrawMembrane(Surface& surface);
    virtual void DrawChannels(Surface& surface);
    virtual void DrawLabels(Surface& surface);
    virtual void DrawTitle(Surface& surface);

    int OpenKCount() const { return m_exercise.OpenKCount(); }
    int OpenNaCount() const { return m_exercise.OpenNaCount(); }
    const ChannelGlyph& KGlyph(int i) const { return m_kGlyphs.at(static_cast<std::size_t>(i)); }
    const ChannelGlyph& NaGlyph(int i) const { return m_naGlyphs.at(static_cast<std::size_t>(i)); }
    const ChannelGlyph& KLegendGlyph() const { return m_kLegendGlyph; }
    const ChannelGlyph& NaLegendGlyph() const { return m_naLegendGlyph; }
    // The m_layout of the last drawing (screen or printer).
    const bilayer::BilayerLayout& Layout() const { return m_layout; }
    DisplayPane& GetTracePane() const { return *m_tracePane; }

private:
    void SyncGlyphs();
    void DrawLegend(Surface& surface, const std::string& text, Point centre);
    void DrawBoxedText(Surface& surface, const std::string& text, Point centre, const Brush& fill);
    void DrawConcentrations(Surface& surface, bool inside, const char* potassium,
                            const char* sodium);

    RandomGenerator& m_rng;
    std::unique_ptr<ChannelChooser> m_ownedChooser;
    ChannelChooser& m_chooser;
    BilayerExercise m_exercise;
    bilayer::BilayerLayout m_layout{};
    int m_largeCharHeight = 0;
    std::array<KChannelGlyph, bilayer::kChannelsPerKind> m_kGlyphs;
    std::array<NaChannelGlyph, bilayer::kChannelsPerKind> m_naGlyphs;
    KChannelGlyph m_kLegendGlyph;
    NaChannelGlyph m_naLegendGlyph;
    std::unique_ptr<DisplayPane> m_tracePane;
    PageButton* m_menuButton = nullptr;
    PageButton* m_chooseButton = nullptr;
};

namespace bilayer {
inline constexpr char kTitle[] = "Hypothetical Bilayer";
inline constexpr char kInstructions[] =
    "Choose a variety of combinations of the similar open K\201+ and Na\201+ channels. Note how "
    "the membrane p.d. then changes.";
inline constexpr char kMenuCaption[] = "Menu";
inline constexpr char kChooseCaption[] = "Choose Numbers of Open Channels";
}  // namespace bilayer

}  // namespace zorvel
