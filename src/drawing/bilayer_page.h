#pragma once

#include <array>
#include <memory>
#include <string>

#include "drawing/display_page.h"
#include "drawing/bilayer_layout.h"
#include "core/bilayer_model.h"
#include "drawing/channel_glyph.h"

namespace zorvel {

class CDisplayPane;
class RandomGenerator;

// The hypothetical bilayer page (view mode 4): a membrane between two fixed solutions with five
// K+ and five Na+ channels; the student chooses how many of each are open and sees the
// membrane potential as a number and as an oscilloscope trace against E(K) and E(Na).
//
// The application builds it for view mode 4 with CreateBilayerPage (bilayer_page_factory.h),
// which asks the student through the channel dialog; tests pass a scripted chooser.
// Button 1111 "Menu" is the view's; 1120 "Choose Numbers of Open Channels" reaches
// OnChooseChannels through ForwardPageCommand.
class CBilayerPage : public CDisplayPage {
public:
    // The chooser must outlive the page.
    CBilayerPage(ViewHost* view, RandomGenerator& rng, ChannelChooser& chooser);
    // The page owns its chooser.
    CBilayerPage(ViewHost* view, RandomGenerator& rng, std::unique_ptr<ChannelChooser> chooser);
    ~CBilayerPage() override;

    void Draw(Surface& surface) override;
    void OnChooseChannels() override;

    // Drawing steps, each on the surface being drawn.
    virtual void DrawFrame(Surface& surface);
    virtual void DrawInstructions(Surface& surface);
    virtual void PlaceTracePane(Surface& surface);
    virtual void DrawMembrane(Surface& surface);
    virtual void DrawChannels(Surface& surface);
    virtual void DrawLabels(Surface& surface);
    virtual void DrawTitle(Surface& surface);

    int nOpenK() const { return exercise_.nOpenK(); }
    int nOpenNa() const { return exercise_.nOpenNa(); }
    const CChannelGlyph& KGlyph(int i) const { return kGlyphs_.at(static_cast<std::size_t>(i)); }
    const CChannelGlyph& NaGlyph(int i) const { return naGlyphs_.at(static_cast<std::size_t>(i)); }
    const CChannelGlyph& KLegendGlyph() const { return kLegendGlyph_; }
    const CChannelGlyph& NaLegendGlyph() const { return naLegendGlyph_; }
    // The layout of the last drawing (screen or printer).
    const bilayer::BilayerLayout& Layout() const { return layout_; }
    CDisplayPane& TracePane() const { return *tracePane_; }

private:
    void SyncGlyphs();
    void DrawLegend(Surface& surface, const std::string& text, Point centre);
    void DrawBoxedText(Surface& surface, const std::string& text, Point centre, const Brush& fill);
    void DrawConcentrations(Surface& surface, bool inside, const char* potassium,
                            const char* sodium);

    RandomGenerator& rng_;
    std::unique_ptr<ChannelChooser> ownedChooser_;
    ChannelChooser& chooser_;
    BilayerExercise exercise_;
    bilayer::BilayerLayout layout_{};
    int largeCharHeight_ = 0;
    std::array<CKChannelGlyph, bilayer::kChannelsPerKind> kGlyphs_;
    std::array<CNaChannelGlyph, bilayer::kChannelsPerKind> naGlyphs_;
    CKChannelGlyph kLegendGlyph_;
    CNaChannelGlyph naLegendGlyph_;
    std::unique_ptr<CDisplayPane> tracePane_;
    PageButton* menuButton_ = nullptr;
    PageButton* chooseButton_ = nullptr;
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
