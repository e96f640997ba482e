#include "drawing/bilayer_page.h"

#include "drawing/command_ids.h"
#include "drawing/display_page.h"
#include "drawing/display_pane.h"
#include "drawing/marked_text.h"
#include "drawing/shared_drawing_objects.h"
#include "core/document.h"
#include "drawing/axis_layout.h"
#include "drawing/trace_pane.h"
#include "drawing/surface.h"

namespace zorvel {

namespace {
constexpr Colour kPageBackground = Rgb(192, 255, 255);
constexpr Brush kMembraneBrush = SolidBrush(bilayer::kDarkRed);
}  // namespace

CBilayerPage::CBilayerPage(ViewHost* viewHost, RandomGenerator& rng, ChannelChooser& chooser)
    : CDisplayPage(viewHost),
      rng_(rng),
      chooser_(chooser),
      tracePane_(std::make_unique<CBilayerTracePane>(viewHost)) {
    menuButton_ = &AddButton(bilayer::kMenuCaption, cmd::kMenu);
    chooseButton_ = &AddButton(bilayer::kChooseCaption, cmd::kChooseChannels);
}

CBilayerPage::CBilayerPage(ViewHost* viewHost, RandomGenerator& rng,
                           std::unique_ptr<ChannelChooser> chooser)
    : CBilayerPage(viewHost, rng, *chooser) {
    ownedChooser_ = std::move(chooser);
}

CBilayerPage::~CBilayerPage() = default;

void CBilayerPage::SyncGlyphs() {
    const ChannelOpenFlags& f = exercise_.flags();
    for (std::size_t i = 0; i < bilayer::kChannelsPerKind; ++i) {
        kGlyphs_[i].m_bOpen = f.k[i] ? 1 : 0;
        naGlyphs_[i].m_bOpen = f.na[i] ? 1 : 0;
    }
    kLegendGlyph_.m_bOpen = f.kLegend ? 1 : 0;
    naLegendGlyph_.m_bOpen = f.naLegend ? 1 : 0;
}

void CBilayerPage::OnChooseChannels() {
    if (document == nullptr || !exercise_.Choose(chooser_, *document, rng_)) {
        return;
    }
    SyncGlyphs();
    if (view != nullptr) {
        view->Invalidate();
    }
}

void CBilayerPage::Draw(Surface& s) {
    s.SelectBrush(brushWhite);
    s.SelectPen(penBlack);
    MeasureClient();
    s.SetBackgroundColour(kPageBackground);
    s.SetBackgroundMode(BackgroundMode::Transparent);
    CreateFonts(s);
    const Font oldFont = s.SelectFont(fontNormal);

    if (s.IsPrinter()) {
        // The picture keeps the screen's proportions on the printed page: 40 % of the height
        // of a portrait sheet, 90 % of a landscape one.
        const Rect area = s.PrintableArea();
        const double pw = static_cast<double>(area.Width());
        const double ph = static_cast<double>(area.Height());
        clientWidth = RoundHalfUp(0.93 * pw);
        clientHeight = RoundHalfUp(ph * (IsPortrait(s) ? 0.4 : 0.9));
    }
    s.FillRect(Rect{0, 0, clientWidth, clientHeight}, brushLightCyan);

    DrawTitle(s);
    layout_ = bilayer::ComputeBilayerLayout(clientWidth, clientHeight, largeCharHeight_);
    DrawFrame(s);
    DrawInstructions(s);
    PlaceTracePane(s);
    DrawMembrane(s);
    DrawLabels(s);
    DrawChannels(s);

    s.SelectFont(oldFont);
    DeleteFonts();
    if (s.IsPrinter()) {
        return;
    }
    const Rect& m = layout_.menuButton;
    const Rect& c = layout_.chooseButton;
    PlaceButton(*menuButton_, m.left, m.top, m.Width(), m.Height());
    PlaceButton(*chooseButton_, c.left, c.top, c.Width(), c.Height());
}

void CBilayerPage::DrawTitle(Surface& s) {
    const Font previous = s.SelectFont(fontLarge);
    largeCharHeight_ = s.GetTextMetrics().tmHeight;
    const TextAlign oldAlign = s.SetTextAlign(kAlignCentreTop);
    s.TextOut(clientWidth / 2, largeCharHeight_ / 5, bilayer::kTitle);
    s.SetTextAlign(oldAlign);
    s.SelectFont(previous);
}

void CBilayerPage::DrawFrame(Surface& s) {
    s.SelectBrush(brushWhite);
    s.SelectPen(penBlack);
    s.Rectangle(layout_.frame);
}

void CBilayerPage::DrawInstructions(Surface& s) {
    s.SelectBrush(brushWhite);
    s.SelectPen(penBlack);
    s.Rectangle(layout_.instructions);
    const TextMetrics tm = s.GetTextMetrics();
    DrawMarkedText(
        s, bilayer::kInstructions,
        bilayer::InstructionTextRect(layout_.instructions, tm.tmAveCharWidth, tm.tmHeight), 0);
}

void CBilayerPage::PlaceTracePane(Surface& s) {
    tracePane_->DrawIn(s, layout_.tracePane);
    // The pane draws with fonts and objects of its own.
    s.SelectFont(fontNormal);
    s.SelectPen(penBlack);
    s.SelectBrush(brushWhite);
}

void CBilayerPage::DrawMembrane(Surface& s) {
    s.SelectPen(penRed);
    s.SelectBrush(kMembraneBrush);
    s.Rectangle(layout_.membrane);
    s.SelectPen(penBlack);
    s.SelectBrush(bilayer::kOutsideBrush);
    s.Rectangle(layout_.outside);
    s.SelectBrush(bilayer::kInsideBrush);
    s.Rectangle(layout_.inside);
    s.SelectBrush(brushWhite);
}

void CBilayerPage::DrawChannels(Surface& s) {
    for (std::size_t i = 0; i < bilayer::kChannelsPerKind; ++i) {
        kGlyphs_[i].Draw(s, layout_.kGlyphs[i].rect, layout_.kGlyphs[i].membraneX, false);
        naGlyphs_[i].Draw(s, layout_.naGlyphs[i].rect, layout_.naGlyphs[i].membraneX, false);
    }
    kLegendGlyph_.Draw(s, layout_.kLegendGlyph.rect, layout_.kLegendGlyph.membraneX, true);
    naLegendGlyph_.Draw(s, layout_.naLegendGlyph.rect, layout_.naLegendGlyph.membraneX, true);
}

void CBilayerPage::DrawLegend(Surface& s, const std::string& text, Point centre) {
    const Size ext = s.GetTextExtent(text);
    const Rect textRect = bilayer::CentredTextRect(centre, ext.cx, ext.cy);
    const Rect box = bilayer::LegendBox(textRect, layout_.frame);
    s.FillRect(box, brushWhite);
    s.FrameRect(box, brushBlack);
    DrawMarkedText(s, text, textRect, 0);
}

void CBilayerPage::DrawBoxedText(Surface& s, const std::string& text, Point centre,
                                 const Brush& fill) {
    const Size ext = s.GetTextExtent(text);
    const Rect r = bilayer::CentredTextRect(centre, ext.cx, ext.cy);
    s.FillRect(r, fill);
    DrawMarkedText(s, text, r, 0);
}

void CBilayerPage::DrawConcentrations(Surface& s, bool inside, const char* potassium,
                                      const char* sodium) {
    const int width = s.GetTextExtent(std::string(potassium) + sodium).cx;
    s.MoveTo(inside ? bilayer::InsideConcentrationAt(layout_.frame, width)
                    : bilayer::OutsideConcentrationAt(layout_.frame, width));
    s.SetTextAlign(TextAlign{HAlign::Left, VAlign::Top, true});
    s.SetTextColour(bilayer::kCyan);
    s.TextOut(0, 0, potassium);
    s.SetTextColour(bilayer::kGreen);
    s.TextOut(0, 0, sodium);
}

void CBilayerPage::DrawLabels(Surface& s) {
    const Rect& f = layout_.frame;
    DrawLegend(s, BilayerKLegendText(exercise_.nOpenK()), bilayer::KLegendCentre(f));
    DrawLegend(s, BilayerNaLegendText(exercise_.nOpenNa()), bilayer::NaLegendCentre(f));

    const int ch = s.GetTextMetrics().tmHeight;
    s.SetBackgroundMode(BackgroundMode::Opaque);
    const Colour oldBackground = s.SetBackgroundColour(bilayer::kBlack);
    s.SetTextColour(bilayer::kWhite);
    s.SetTextAlign(kAlignCentreTop);
    s.TextOut(bilayer::OutLabelAt(f, ch), "  OUT  ");
    s.TextOut(bilayer::InLabelAt(f, ch), "  IN  ");
    s.TextOut(bilayer::OutsidePotentialAt(f), "  0.0 mV  ");

    const bool shown = document != nullptr && document->m_bBilayerVm != 0;
    DrawBoxedText(s, BilayerPotentialText(shown, shown ? document->m_BilayerVm : 0.0),
                  bilayer::PotentialCentre(f, ch), brushBlack);

    DrawConcentrations(s, false, "  5 mM K  ", "  150 Na  ");
    DrawConcentrations(s, true, "  150 mM K  ", "  5 Na  ");

    s.SetTextAlign(kAlignCentreTop);
    s.SetBackgroundColour(oldBackground);
    s.SetTextColour(bilayer::kBlack);
    s.SetBackgroundMode(BackgroundMode::Transparent);
}

}  // namespace zorvel
