#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drawing/view_host.h"
#include "drawing/geometry.h"

namespace zorvel {

class CZorvelDoc;
struct Preferences;
class Surface;

// A full-window display page: a plain object drawn on a surface, owning its buttons and at
// most one scroll bar (widgets of the view) and its panes. Every hook does nothing here; a
// page overrides what it handles.
class CDisplayPage {
public:
    explicit CDisplayPage(ViewHost* view);
    CDisplayPage(const CDisplayPage&) = delete;
    CDisplayPage& operator=(const CDisplayPage&) = delete;

    // Page fonts for the surface about to be drawn on: Arial 10 pt rotated (from the
    // horizontal resolution), 10 pt and 18 pt (from the vertical one).
    virtual void CreateFonts(Surface& surface);
    virtual ~CDisplayPage();
    virtual void Draw(Surface& surface);
    // clientWidth and clientHeight from the view's client rectangle.
    virtual void MeasureClient();
    // Shows or hides every button made with AddButton and the scroll bar, if there is one.
    virtual void Show(bool show);
    virtual void OnTimer(int timerId);
    virtual void OnGraphScaling();
    virtual void OnUp();
    virtual void OnDown();
    virtual void OnLeft();
    virtual void OnRight();
    virtual void OnStop();
    virtual void OnStartExperiment();
    virtual void OnFinishExperiment();
    virtual void OnClearData();
    virtual void OnChooseChannels();
    virtual void OnVScroll(ScrollCode code, int position, PageScrollBar* bar);
    virtual void OnEnterEditData();
    virtual void OnTryCurveFit();
    virtual void OnClearTrials();
    virtual void OnShowIdealCurve();
    virtual void OnSoundModeChanged();
    // File-New has emptied the document: whatever the page still holds of the old work
    // (a running experiment, its electrode and tone) starts afresh.
    virtual void OnDocumentReset();

    // Fonts are plain descriptions; "deleting" them returns them to the default font.
    void DeleteFonts();

    const std::vector<std::unique_ptr<PageButton>>& Buttons() const { return buttons_; }
    PageScrollBar* ScrollBar() const { return scrollBar.get(); }
    int ClientWidth() const { return clientWidth; }
    int ClientHeight() const { return clientHeight; }
    const Font& FontVertical() const { return fontVertical; }
    const Font& FontNormal() const { return fontNormal; }
    const Font& FontLarge() const { return fontLarge; }

protected:
    // A hidden button owned by the page (created in the constructor of a page).
    PageButton& AddButton(const std::string& caption, int commandId,
                          ButtonFontKind font = ButtonFontKind::Button);
    // Creates the hidden scroll bar (command id 1200) for the pages that have one.
    PageScrollBar& CreateScrollBar();
    // Moves a button to (left, top, width, height) computed by the page; screen drawing only.
    static void PlaceButton(PageButton& button, int left, int top, int width, int height);

    CZorvelDoc* document;
    ViewHost* view;
    Preferences* preferences;
    int clientWidth = 0;
    int clientHeight = 0;
    Font fontVertical;
    Font fontNormal;
    Font fontLarge;
    std::unique_ptr<PageScrollBar> scrollBar;

private:
    std::vector<std::unique_ptr<PageButton>> buttons_;
};

// Sends a forwarded command to the page hook of that id; false for ids that are not page
// commands (mode switches and the rest belong to the view).
bool ForwardPageCommand(CDisplayPage& page, int commandId);

// Whether the surface is taller than it is wide in physical units (pages pick their printed
// size by it).
bool IsPortrait(const Surface& surface);

}  // namespace zorvel
