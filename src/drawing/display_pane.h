#pragma once

#include "drawing/view_host.h"
#include "drawing/geometry.h"

namespace zorvel {

class CZorvelDoc;
struct Preferences;
class Surface;

// A rectangular part of a page (cell field, graph, trace, table): a plain object owned by its
// page. Every hook does nothing here, except Draw (DrawIn at the last screen rectangle) and
// HitTest.
class CDisplayPane {
public:
    explicit CDisplayPane(ViewHost* view);
    CDisplayPane(const CDisplayPane&) = delete;
    CDisplayPane& operator=(const CDisplayPane&) = delete;

    // Pane fonts for the surface: Arial 9 pt rotated (horizontal resolution), 9 pt and
    // 14 pt (vertical resolution).
    virtual void CreateFonts(Surface& surface);
    virtual ~CDisplayPane();
    virtual void DrawIn(Surface& surface, const Rect& r);
    // Redraws in place, on a surface of the view: DrawIn at screenRect.
    virtual void Draw(Surface& surface);
    virtual void Reset();
    // Inside rect: left and top edges included, right and bottom excluded.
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

    const Rect& GetRect() const { return rect; }
    const Rect& ScreenRect() const { return screenRect; }
    const Font& FontVertical() const { return fontVertical; }
    const Font& FontNormal() const { return fontNormal; }
    const Font& FontLarge() const { return fontLarge; }

protected:
    // What every DrawIn does first: rect always, screenRect only when not printing.
    void StoreDrawRect(const Surface& surface, const Rect& r);

    ViewHost* view;  // also stands for the view's window (invalidation, scroll bars)
    Rect rect{};
    Rect screenRect{};
    CZorvelDoc* document;
    int width = 0;
    int height = 0;
    Preferences* preferences;
    Font fontVertical;
    Font fontNormal;
    Font fontLarge;
};

}  // namespace zorvel
