/*
 * Runs a page that shows a membrane with two kinds of channels, drawn from the state of an
 * exercise. Choosing channels updates the exercise, copies its flags to the glyphs and invalidates
 * the view; Draw then measures, computes the layout and paints in a fixed order, since later steps
 * paint over earlier ones. The drawing steps share m_layout, the page fonts and the surface's
 * current pen, brush and text settings, so each change to them affects the steps that follow.
 */
#include "drawing/bilayer_page.h"

#include "core/document.h"
#include "drawing/axis_layout.h"
#include "drawing/background_fill.h"
#include "drawing/command_ids.h"
#include "drawing/display_page.h"
#include "drawing/display_pane.h"
#include "drawing/marked_text.h"
#include "drawing/shared_drawing_objects.h"
#include "drawing/surface.h"
#include "drawing/trace_pane.h"

namespace zorvel {

namespace {
constexpr Colour kPageBackground = Rgb(192, 255, 255);
constexpr Brush kMembraneBrush = SolidBrush(bilayer::kDarkRed);
}  // namespace

BilayerPage::BilayerPage(ViewHost* viewHost, RandomGenerator& rng, ChannelChooser& chooser)
    : DisplayPage(viewHost),
      m_rng(rng),
      m_chooser(chooser),
      m_tracePane(std::make_unique<BilayerTracePane>(viewHost)) {
    m_menuButton = &AddButton(bilayer::kMenuCaption, cmd::kMenu);
    m_chooseButton = &AddButton(bilayer::kChooseCaption, cmd::kChooseChannels);
}

// The reference is bound before ownership moves, and moving the pointer leaves the object where it
// is, so m_chooser stays valid. The chooser must not be null, since it is dereferenced at once.
BilayerPage::BilayerPage(ViewHost* viewHost, RandomGenerator& rng,
                         std::unique_ptr<ChannelChooser> chooser)
    : BilayerPage(viewHost, rng, *chooser) {
    m_ownedChooser = std::move(chooser);
}

BilayerPage::~BilayerPage() = default;

// Drawing takes the open state from the glyphs, while the legend counts come straight from the
// exercise; this copy keeps the two in agreement after a choice.
void BilayerPage::SyncGlyphs() {
    const ChannelOpenFlags& f = m_exercise.flags();
    for (std::size_t i = 0; i < bilayer::kChannelsPerKind; ++i) {
        m_kGlyphs[i].open = f.k[i];
        m_naGlyphs[i].open = f.na[i];
    }
    m_kLegendGlyph.open = f.kLegend;
    m_naLegendGlyph.open = f.naLegend;
}

void BilayerPage::OnChooseChannels() {
    // The null test comes first because the document is dereferenced for Choose. When Choose
    // returns false, the glyphs and the view are left as they were.
    if (m_document == nullptr || !m_exercise.Choose(m_chooser, *m_document, m_rng)) {
        return;
    }
    SyncGlyphs();
    if (m_view != nullptr) {
        m_view->Invalidate();
    }
}

void BilayerPage::Draw(Surface& s) {
    s.SelectBrush(brushWhite);
    s.SelectPen(penBlack);
    MeasureClient();
    s.SetBackgroundColour(kPageBackground);
    s.SetBackgroundMode(BackgroundMode::Transparent);
    CreateFonts(s);
    const Font oldFont = s.SelectFont(m_fontNormal);

    if (s.IsPrinter()) {
        // The picture keeps the screen's proportions on the printed page: 40 % of the m_height
        // of a portrait sheet, 90 % of a landscape one.
        const Rect area = s.PrintableArea();
        const double pw = static_cast<double>(area.Width());
        const double ph = static_cast<double>(area.Height());
        // These replace the screen measurements for the rest of the drawing: a printable area of
        // 2000 x 3000 in portrait gives 1860 x 1200.
        m_clientWidth = RoundHalfUp(0.93 * pw);
        m_clientHeight = RoundHalfUp(ph * (IsPortrait(s) ? 0.4 : 0.9));
    }
    const Rect page{0, 0, m_clientWidth, m_clientHeight};
    if (s.IsPrinter()) {
        s.FillRect(page, brushLightCyan);
    } else {
        // The frame, the instructions and the trace pane paint over their rectangles: the
        // background goes only around them.
        const Font previous = s.SelectFont(m_fontLarge);
        // The rectangles are needed before the title is drawn. They match the later m_layout
        // because both use the height of m_fontLarge; if they differed, strips of the page could
        // stay unpainted.
        const bilayer::BilayerLayout layout = bilayer::ComputeBilayerLayout(
            m_clientWidth, m_clientHeight, s.GetTextMetrics().tmHeight);
        s.SelectFont(previous);
        FillAround(s, page, {layout.frame, layout.instructions, layout.tracePane}, brushLightCyan);
    }

    // The title must be drawn before the layout is computed, as DrawTitle sets m_largeCharHeight.
    DrawTitle(s);
    m_layout = bilayer::ComputeBilayerLayout(m_clientWidth, m_clientHeight, m_largeCharHeight);
    DrawFrame(s);
    DrawInstructions(s);
    PlaceTracePane(s);
    DrawMembrane(s);
    DrawLabels(s);
    // Channels come after the labels because the legend glyphs lie on boxes that DrawLegend fills
    // white, and after the membrane because they extend past both its sides.
    DrawChannels(s);

    s.SelectFont(oldFont);
    DeleteFonts();
    if (s.IsPrinter()) {
        return;
    }
    const Rect& m = m_layout.menuButton;
    const Rect& c = m_layout.chooseButton;
    PlaceButton(*m_menuButton, m.left, m.top, m.Width(), m.Height());
    PlaceButton(*m_chooseButton, c.left, c.top, c.Width(), c.Height());
}

void BilayerPage::DrawTitle(Surface& s) {
    const Font previous = s.SelectFont(m_fontLarge);
    m_largeCharHeight = s.GetTextMetrics().tmHeight;
    const TextAlign oldAlign = s.SetTextAlign(kAlignCentreTop);
    s.TextOut(m_clientWidth / 2, m_largeCharHeight / 5, bilayer::kTitle);
    s.SetTextAlign(oldAlign);
    s.SelectFont(previous);
}

void BilayerPage::DrawFrame(Surface& s) {
    // The outline, and white only around the solutions and the membrane, which paint over the
    // rest of the frame (DrawMembrane): most of a large screen is not filled twice.
    s.SelectBrush(brushHollow);
    s.SelectPen(penBlack);
    s.Rectangle(m_layout.frame);
    const Rect& f = m_layout.frame;
    // Shrinking by one pixel on each side keeps the fill off the black outline.
    const Rect inner{f.left + 1, f.top + 1, f.right - 1, f.bottom - 1};
    // Outside, membrane and inside share their edges, so one rectangle from the left of the first
    // to the right of the last covers all three.
    const Rect solutions{m_layout.outside.left, m_layout.outside.top, m_layout.inside.right,
                         m_layout.inside.bottom};
    FillAround(s, inner, {solutions}, brushWhite);
    s.SelectBrush(brushWhite);
}

void BilayerPage::DrawInstructions(Surface& s) {
    s.SelectBrush(brushWhite);
    s.SelectPen(penBlack);
    s.Rectangle(m_layout.instructions);
    const TextMetrics tm = s.GetTextMetrics();
    DrawMarkedText(
        s, bilayer::kInstructions,
        bilayer::InstructionTextRect(m_layout.instructions, tm.tmAveCharWidth, tm.tmHeight), 0);
}

void BilayerPage::PlaceTracePane(Surface& s) {
    m_tracePane->DrawIn(s, m_layout.tracePane);
    // The pane draws with fonts and objects of its own.
    s.SelectFont(m_fontNormal);
    s.SelectPen(penBlack);
    s.SelectBrush(brushWhite);
}

void BilayerPage::DrawMembrane(Surface& s) {
    s.SelectPen(penRed);
    s.SelectBrush(kMembraneBrush);
    s.Rectangle(m_layout.membrane);
    s.SelectPen(penBlack);
    s.SelectBrush(bilayer::kOutsideBrush);
    s.Rectangle(m_layout.outside);
    s.SelectBrush(bilayer::kInsideBrush);
    s.Rectangle(m_layout.inside);
    s.SelectBrush(brushWhite);
}

void BilayerPage::DrawChannels(Surface& s) {
    for (std::size_t i = 0; i < bilayer::kChannelsPerKind; ++i) {
        m_kGlyphs[i].Draw(s, m_layout.kGlyphs[i].rect, m_layout.kGlyphs[i].membraneX, false);
        m_naGlyphs[i].Draw(s, m_layout.naGlyphs[i].rect, m_layout.naGlyphs[i].membraneX, false);
    }
    m_kLegendGlyph.Draw(s, m_layout.kLegendGlyph.rect, m_layout.kLegendGlyph.membraneX, true);
    m_naLegendGlyph.Draw(s, m_layout.naLegendGlyph.rect, m_layout.naLegendGlyph.membraneX, true);
}

void BilayerPage::DrawLegend(Surface& s, const std::string& text, Point centre) {
    const Size ext = s.GetTextExtent(text);
    const Rect textRect = bilayer::CentredTextRect(centre, ext.cx, ext.cy);
    const Rect box = bilayer::LegendBox(textRect, m_layout.frame);
    s.FillRect(box, brushWhite);
    s.FrameRect(box, brushBlack);
    DrawMarkedText(s, text, textRect, 0);
}

void BilayerPage::DrawBoxedText(Surface& s, const std::string& text, Point centre,
                                const Brush& fill) {
    const Size ext = s.GetTextExtent(text);
    const Rect r = bilayer::CentredTextRect(centre, ext.cx, ext.cy);
    s.FillRect(r, fill);
    DrawMarkedText(s, text, r, 0);
}

void BilayerPage::DrawConcentrations(Surface& s, bool inside, const char* potassium,
                                     const char* sodium) {
    // Both parts are measured as one string, so the pair is centred as a single line although it
    // is drawn in two colours.
    const int m_width = s.GetTextExtent(std::string(potassium) + sodium).cx;
    s.MoveTo(inside ? bilayer::InsideConcentrationAt(m_layout.frame, m_width)
                    : bilayer::OutsideConcentrationAt(m_layout.frame, m_width));
    // Text now starts at the current position set by MoveTo and moves it on, so the 0, 0 below is
    // not used and sodium follows potassium.
    s.SetTextAlign(TextAlign{HAlign::Left, VAlign::Top, true});
    s.SetTextColour(bilayer::kCyan);
    s.TextOut(0, 0, potassium);
    s.SetTextColour(bilayer::kGreen);
    s.TextOut(0, 0, sodium);
}

void BilayerPage::DrawLabels(Surface& s) {
    const Rect& f = m_layout.frame;
    DrawLegend(s, BilayerKLegendText(m_exercise.OpenKCount()), bilayer::KLegendCentre(f));
    DrawLegend(s, BilayerNaLegendText(m_exercise.OpenNaCount()), bilayer::NaLegendCentre(f));

    const int ch = s.GetTextMetrics().tmHeight;
    // Opaque mode paints black behind the white letters, which sets them off from the coloured
    // solutions; the spaces around each text widen that black patch.
    s.SetBackgroundMode(BackgroundMode::Opaque);
    const Colour oldBackground = s.SetBackgroundColour(bilayer::kBlack);
    s.SetTextColour(bilayer::kWhite);
    s.SetTextAlign(kAlignCentreTop);
    s.TextOut(bilayer::OutLabelAt(f, ch), "  OUT  ");
    s.TextOut(bilayer::InLabelAt(f, ch), "  IN  ");
    s.TextOut(bilayer::OutsidePotentialAt(f), "  0.0 mV  ");

    // Without a document or a shown potential, 0.0 is passed and vm is not read, so a null
    // document is not dereferenced here.
    const bool shown = m_document != nullptr && m_document->bilayer.vmShown;
    DrawBoxedText(s, BilayerPotentialText(shown, shown ? m_document->bilayer.vm : 0.0),
                  bilayer::PotentialCentre(f, ch), brushBlack);

    DrawConcentrations(s, false, "  5 mM K  ", "  150 Na  ");
    DrawConcentrations(s, true, "  150 mM K  ", "  5 Na  ");

    // DrawConcentrations leaves left alignment and green text behind, so alignment and colour are
    // set anew for the channels drawn next.
    s.SetTextAlign(kAlignCentreTop);
    s.SetBackgroundColour(oldBackground);
    s.SetTextColour(bilayer::kBlack);
    s.SetBackgroundMode(BackgroundMode::Transparent);
}

}  // namespace zorvel
