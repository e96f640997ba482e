#include "drawing/display_page.h"

#include "drawing/command_ids.h"
#include "core/document.h"
#include "drawing/fonts.h"
#include "drawing/surface.h"

namespace zorvel {

CDisplayPage::CDisplayPage(ViewHost* viewHost)
    : document(viewHost != nullptr ? viewHost->Document() : nullptr),
      view(viewHost),
      preferences(document != nullptr ? &document->m_Prefs : nullptr) {}

CDisplayPage::~CDisplayPage() = default;

void CDisplayPage::CreateFonts(Surface& surface) {
    fontVertical = ArialFont(10, surface.LogPixelsX(), true);
    fontNormal = ArialFont(10, surface.LogPixelsY());
    fontLarge = ArialFont(18, surface.LogPixelsY());
}

void CDisplayPage::DeleteFonts() {
    fontVertical = Font{};
    fontNormal = Font{};
    fontLarge = Font{};
}

void CDisplayPage::Draw(Surface&) {}

void CDisplayPage::MeasureClient() {
    if (view == nullptr) return;
    const Rect r = view->ClientRect();
    clientWidth = r.right - r.left;
    clientHeight = r.bottom - r.top;
}

void CDisplayPage::Show(bool show) {
    for (auto& b : buttons_) b->Show(show);
    if (scrollBar) scrollBar->Show(show);
}

void CDisplayPage::OnTimer(int) {}
void CDisplayPage::OnGraphScaling() {}
void CDisplayPage::OnUp() {}
void CDisplayPage::OnDown() {}
void CDisplayPage::OnLeft() {}
void CDisplayPage::OnRight() {}
void CDisplayPage::OnStop() {}
void CDisplayPage::OnStartExperiment() {}
void CDisplayPage::OnFinishExperiment() {}
void CDisplayPage::OnClearData() {}
void CDisplayPage::OnChooseChannels() {}
void CDisplayPage::OnVScroll(ScrollCode, int, PageScrollBar*) {}
void CDisplayPage::OnEnterEditData() {}
void CDisplayPage::OnTryCurveFit() {}
void CDisplayPage::OnClearTrials() {}
void CDisplayPage::OnShowIdealCurve() {}
void CDisplayPage::OnSoundModeChanged() {}
void CDisplayPage::OnDocumentReset() {}

PageButton& CDisplayPage::AddButton(const std::string& caption, int commandId,
                                    ButtonFontKind font) {
    buttons_.push_back(view->CreateButton(caption, commandId, font));
    buttons_.back()->Show(false);
    return *buttons_.back();
}

PageScrollBar& CDisplayPage::CreateScrollBar() {
    if (!scrollBar) {
        scrollBar = view->CreateScrollBar(cmd::kScrollBar);
        scrollBar->Show(false);
    }
    return *scrollBar;
}

void CDisplayPage::PlaceButton(PageButton& button, int left, int top, int width, int height) {
    button.Move(Rect{left, top, left + width, top + height});
}

bool ForwardPageCommand(CDisplayPage& page, int commandId) {
    namespace id = cmd;
    switch (commandId) {
        case id::kGraphScaling:
            page.OnGraphScaling();
            return true;
        case id::kUp:
            page.OnUp();
            return true;
        case id::kDown:
            page.OnDown();
            return true;
        case id::kLeft:
            page.OnLeft();
            return true;
        case id::kRight:
            page.OnRight();
            return true;
        case id::kStop:
            page.OnStop();
            return true;
        case id::kStartExpt:
            page.OnStartExperiment();
            return true;
        case id::kFinishExpt:
            page.OnFinishExperiment();
            return true;
        case id::kClearData:
            page.OnClearData();
            return true;
        case id::kChooseChannels:
            page.OnChooseChannels();
            return true;
        case id::kEnterEditData:
            page.OnEnterEditData();
            return true;
        case id::kTryCurveFit:
            page.OnTryCurveFit();
            return true;
        case id::kClearTrials:
            page.OnClearTrials();
            return true;
        case id::kShowIdealCurve:
            page.OnShowIdealCurve();
            return true;
        default:
            return false;
    }
}

bool IsPortrait(const Surface& surface) {
    // Compare inches, not pixels: printers may have different horizontal and vertical
    // resolutions.
    const Rect area = surface.PrintableArea();
    return static_cast<long long>(area.Height()) * surface.LogPixelsX() >
           static_cast<long long>(area.Width()) * surface.LogPixelsY();
}

}  // namespace zorvel
