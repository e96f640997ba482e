#pragma once

#include "drawing/geometry.h"
#include "drawing/view_host.h"

namespace zorvel {

class Document;
struct Preferences;
class Surface;

// A rectangular part of a page (cell field, graph, trace, table): a plain object owned by its
// page. Every hook does nothing here, except Draw (DrawIn at the last screen rectangle) and
// HitTest.
class DisplayPane {
public:
    explicit DisplayPane(ViewHost* m_view);
    DisplayPane(const DisplayPane&) = delete;
    DisplayPane& operator=(const DisplayPane&) = delete;

    // Pane fonts for the surface: Arial 9 pt rotated (horizontal resolution), 9 pt and
    // 14 pt (vertical resolution).
    virtual void CreateFonts(Surface& surface);
    virtual ~DisplayPane();
    virtual void DrawIn(Surface& surface, const Rect& r);
    // Redraws in place, on a surface of the m_view: DrawIn at m_screenRect.
    virtual void Draw(Surface& surface);
    virtual void Reset();
    // Inside m_rect: left and top edges included, right and bottom excluded.
    virtual bool HitTest(Point p) const;
    virtual void OnGraphScaling();
    virtual void OnVScroll(ScrollCode code, int position, PageScrollBar* bar);
    virtual void OnEditData();
    virtual void OnTimer(int timerId);
    virtual void OnUp();
    virtual void OnDown();
    virtual void OnLeft();
    virtual void OnRight();
    virtual void OnStop();
    virtual void OnSoundModeChanged();

    void DeleteFonts();

    const Rect& GetRect() const { return m_rect; }
    const Rect& ScreenRect() const { return m_screenRect; }
    const Font& FontVertical() const { return m_fontVertical; }
    const Font& FontNormal() const { return m_fontNormal; }
    const Font& FontLarge() const { return m_fontLarge; }

protected:
    // What every DrawIn does first: m_rect always, m_screenRect only when not printing.
    void StoreDrawRect(const Surface& surface, const Rect& r);

    ViewHost* m_view;  // also stands for the m_view's window (invalidation, scroll bars)
    Rect m_rect{};
    Rect m_screenRect{};
    Document* m_document;
    int m_width = 0;
    int m_height = 0;
    Preferences* m_preferences;
    Font m_fontVertical;
    Font m_fontNormal;
    Font m_fontLarge;
};

}  // namespace zorvel
