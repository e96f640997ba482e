#include "drawing/display_pane.h"

#include "core/document.h"
#include "drawing/fonts.h"
#include "drawing/surface.h"

namespace zorvel {

CDisplayPane::CDisplayPane(ViewHost* viewHost)
    : view(viewHost),
      document(viewHost != nullptr ? viewHost->Document() : nullptr),
      preferences(document != nullptr ? &document->m_Prefs : nullptr) {}

CDisplayPane::~CDisplayPane() = default;

void CDisplayPane::CreateFonts(Surface& surface) {
    fontVertical = ArialFont(9, surface.LogPixelsX(), true);
    fontNormal = ArialFont(9, surface.LogPixelsY());
    fontLarge = ArialFont(14, surface.LogPixelsY());
}

void CDisplayPane::DeleteFonts() {
    fontVertical = Font{};
    fontNormal = Font{};
    fontLarge = Font{};
}

void CDisplayPane::DrawIn(Surface&, const Rect&) {}
void CDisplayPane::Draw(Surface& surface) {
    DrawIn(surface, screenRect);
}
void CDisplayPane::Reset() {}
bool CDisplayPane::HitTest(Point p) const {
    return rect.Contains(p);
}
void CDisplayPane::OnGraphScaling() {}
void CDisplayPane::OnVScroll(ScrollCode, int, PageScrollBar*) {}
void CDisplayPane::OnEditData() {}
void CDisplayPane::OnTimer(int) {}
void CDisplayPane::OnUp() {}
void CDisplayPane::OnDown() {}
void CDisplayPane::OnLeft() {}
void CDisplayPane::OnRight() {}
void CDisplayPane::OnStop() {}
void CDisplayPane::OnSoundModeChanged() {}

void CDisplayPane::StoreDrawRect(const Surface& surface, const Rect& r) {
    rect = r;
    if (!surface.IsPrinter()) screenRect = r;
}

}  // namespace zorvel
