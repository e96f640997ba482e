#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drawing/geometry.h"
#include "drawing/view_host.h"

namespace zorvel {

class Document;
struct Preferences;
struct ReadablePart;
class Surface;

// A full-window display page: a plain object drawn on a surface, owning its buttons and at
// most one scroll bar (widgets of the m_view) and its panes. Every hook does nothing here; a
// page overrides what it handles.
class DisplayPage {
public:
    explicit DisplayPage(ViewHost* m_view);
    DisplayPage(const DisplayPage&) = delete;
    DisplayPage& operator=(const DisplayPage&) = delete;

    // Page fonts for the surface about to be drawn on: Arial 10 pt rotated (from the
    // horizontal resolution), 10 pt and 18 pt (from the vertical one).
    virtual void CreateFonts(Surface& surface);
    virtual ~DisplayPage();
    virtual void Draw(Surface& surface);
    // m_clientWidth and m_clientHeight from the m_view's client rectangle.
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
    // File-New has emptied the m_document: whatever the page still holds of the old work
    // (a running experiment, its electrode and tone) starts afresh.
    virtual void OnDocumentReset();
    // Another document (new or opened) has taken the old one's place: tables and reports show
    // it from their first row.
    virtual void OnDocumentReplaced();
    // For screen readers (page_reading.h): the title the page draws, and its painted parts as
    // texts; none here.
    virtual std::string AccessibleTitle() const;
    virtual std::vector<ReadablePart> ReadableParts();

    // Fonts are plain descriptions; "deleting" them returns them to the default font.
    void DeleteFonts();

    const std::vector<std::unique_ptr<PageButton>>& Buttons() const { return m_buttons; }
    PageScrollBar* ScrollBar() const { return m_scrollBar.get(); }
    int ClientWidth() const { return m_clientWidth; }
    int ClientHeight() const { return m_clientHeight; }
    const Font& FontVertical() const { return m_fontVertical; }
    const Font& FontNormal() const { return m_fontNormal; }
    const Font& FontLarge() const { return m_fontLarge; }

protected:
    // A hidden button owned by the page (created in the constructor of a page).
    PageButton& AddButton(const std::string& caption, int commandId,
                          ButtonFontKind font = ButtonFontKind::Button);
    // Creates the hidden scroll bar (command id 1200) for the pages that have one.
    PageScrollBar& CreateScrollBar();
    // Moves a button to (left, top, m_width, m_height) computed by the page; screen drawing only.
    static void PlaceButton(PageButton& button, int left, int top, int m_width, int m_height);

    Document* m_document;
    ViewHost* m_view;
    Preferences* m_preferences;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    Font m_fontVertical;
    Font m_fontNormal;
    Font m_fontLarge;
    std::unique_ptr<PageScrollBar> m_scrollBar;

private:
    std::vector<std::unique_ptr<PageButton>> m_buttons;
};

// Sends a forwarded command to the page hook of that id; false for ids that are not page
// commands (mode switches and the rest belong to the m_view).
bool ForwardPageCommand(DisplayPage& page, int commandId);

// Whether the surface is taller than it is wide in physical units (pages pick their printed
// size by it).
bool IsPortrait(const Surface& surface);

}  // namespace zorvel
