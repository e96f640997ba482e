/*
 * Gives the parts of a page their shared state and default behaviour: document and preferences
 * from the host, fonts, and empty hooks. A derived pane does its drawing in DrawIn and records its
 * rectangle with StoreDrawRect; Draw then repeats DrawIn at the recorded screen place.
 */
#include "drawing/display_pane.h"

#include "core/document.h"
#include "drawing/fonts.h"
#include "drawing/surface.h"

namespace zorvel {

// m_document is declared before m_preferences, which reads it; changing that order would read an
// uninitialised pointer.
DisplayPane::DisplayPane(ViewHost* viewHost)
    : m_view(viewHost),
      m_document(viewHost != nullptr ? viewHost->GetDocument() : nullptr),
      m_preferences(m_document != nullptr ? &m_document->prefs : nullptr) {}

DisplayPane::~DisplayPane() = default;

void DisplayPane::CreateFonts(Surface& surface) {
    m_fontVertical = ArialFont(9, surface.LogPixelsX(), true);
    m_fontNormal = ArialFont(9, surface.LogPixelsY());
    m_fontLarge = ArialFont(14, surface.LogPixelsY());
}

void DisplayPane::DeleteFonts() {
    m_fontVertical = Font{};
    m_fontNormal = Font{};
    m_fontLarge = Font{};
}

void DisplayPane::DrawIn(Surface&, const Rect&) {}
void DisplayPane::Draw(Surface& surface) {
    DrawIn(surface, m_screenRect);
}
void DisplayPane::Reset() {}
bool DisplayPane::HitTest(Point p) const {
    return m_rect.Contains(p);
}
void DisplayPane::OnGraphScaling() {}
void DisplayPane::OnVScroll(ScrollCode, int, PageScrollBar*) {}
void DisplayPane::OnEditData() {}
void DisplayPane::OnTimer(int) {}
void DisplayPane::OnUp() {}
void DisplayPane::OnDown() {}
void DisplayPane::OnLeft() {}
void DisplayPane::OnRight() {}
void DisplayPane::OnStop() {}
void DisplayPane::OnSoundModeChanged() {}

void DisplayPane::StoreDrawRect(const Surface& surface, const Rect& r) {
    m_rect = r;
    // Printing leaves the screen rectangle alone, so a later Draw still hits the pane's place in
    // the window.
    if (!surface.IsPrinter()) m_screenRect = r;
}

}  // namespace zorvel
