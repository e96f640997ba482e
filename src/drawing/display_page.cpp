/*
 * Supplies the common ground of the full-window pages: access to the document and preferences,
 * fonts, ownership of the widgets, and a set of empty hooks. A page adds its buttons and scroll
 * bar hidden, and Show later switches them all together. Commands reach a page through
 * ForwardPageCommand, which maps an id to a virtual hook, so a derived page overrides the hook and
 * needs no switch of its own.
 */
#include "drawing/display_page.h"

#include "core/document.h"
#include "drawing/command_ids.h"
#include "drawing/fonts.h"
#include "drawing/surface.h"

namespace zorvel {

// The document is fetched through the parameter because m_document is declared, and so
// initialised, before m_view. m_preferences comes after both and may read m_document. A null host
// leaves all three pointers null.
DisplayPage::DisplayPage(ViewHost* viewHost)
    : m_document(viewHost != nullptr ? viewHost->GetDocument() : nullptr),
      m_view(viewHost),
      m_preferences(m_document != nullptr ? &m_document->prefs : nullptr) {}

DisplayPage::~DisplayPage() = default;

void DisplayPage::CreateFonts(Surface& surface) {
    // Rotated text has its height along the horizontal axis, so its point size is scaled by the
    // horizontal resolution. On a printer with unequal resolutions the vertical one would give the
    // wrong size.
    m_fontVertical = ArialFont(10, surface.LogPixelsX(), true);
    m_fontNormal = ArialFont(10, surface.LogPixelsY());
    m_fontLarge = ArialFont(18, surface.LogPixelsY());
}

void DisplayPage::DeleteFonts() {
    m_fontVertical = Font{};
    m_fontNormal = Font{};
    m_fontLarge = Font{};
}

void DisplayPage::Draw(Surface&) {}

void DisplayPage::MeasureClient() {
    // Without a view the last measured size is kept, 0 x 0 at first.
    if (m_view == nullptr) return;
    const Rect r = m_view->ClientRect();
    m_clientWidth = r.right - r.left;
    m_clientHeight = r.bottom - r.top;
}

void DisplayPage::Show(bool show) {
    for (auto& b : m_buttons) b->Show(show);
    if (m_scrollBar) m_scrollBar->Show(show);
}

void DisplayPage::OnTimer(int) {}
void DisplayPage::OnGraphScaling() {}
void DisplayPage::OnUp() {}
void DisplayPage::OnDown() {}
void DisplayPage::OnLeft() {}
void DisplayPage::OnRight() {}
void DisplayPage::OnStop() {}
void DisplayPage::OnStartExperiment() {}
void DisplayPage::OnFinishExperiment() {}
void DisplayPage::OnClearData() {}
void DisplayPage::OnChooseChannels() {}
void DisplayPage::OnVScroll(ScrollCode, int, PageScrollBar*) {}
void DisplayPage::OnEnterEditData() {}
void DisplayPage::OnTryCurveFit() {}
void DisplayPage::OnClearTrials() {}
void DisplayPage::OnShowIdealCurve() {}
void DisplayPage::OnSoundModeChanged() {}
void DisplayPage::OnDocumentReset() {}
void DisplayPage::OnDocumentReplaced() {}

// Needs a view, as m_view is used untested. The returned reference stays valid when more buttons
// are added, because the vector moves the unique_ptrs and not the buttons.
PageButton& DisplayPage::AddButton(const std::string& caption, int commandId, ButtonFontKind font) {
    m_buttons.push_back(m_view->CreateButton(caption, commandId, font));
    m_buttons.back()->Show(false);
    return *m_buttons.back();
}

PageScrollBar& DisplayPage::CreateScrollBar() {
    // A second call returns the existing bar, so a page never gets two with the same command id.
    if (!m_scrollBar) {
        m_scrollBar = m_view->CreateScrollBar(cmd::kScrollBar);
        m_scrollBar->Show(false);
    }
    return *m_scrollBar;
}

void DisplayPage::PlaceButton(PageButton& button, int left, int top, int m_width, int m_height) {
    button.Move(Rect{left, top, left + m_width, top + m_height});
}

// True means that the id is a page command, not that anything happened: a page that leaves the
// hook empty still returns true.
bool ForwardPageCommand(DisplayPage& page, int commandId) {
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
    // Height / LogPixelsY > width / LogPixelsX, multiplied out to avoid division. An area of 4800
    // x 3000 pixels at 600 x 300 per inch is 8 x 10 inches: 1,800,000 > 1,440,000, so portrait
    // despite the wider pixel count. A square is not portrait.
    return static_cast<long long>(area.Height()) * surface.LogPixelsX() >
           static_cast<long long>(area.Width()) * surface.LogPixelsY();
}

}  // namespace zorvel
