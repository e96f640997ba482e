#pragma once

// What pages and panes need from the view: the document, the client size, invalidation,
// drawing outside a paint, messages, and child controls (push buttons and a vertical scroll
// bar) that the view creates as its own widgets. Plain C++, so pages are tested with a fake.

#include <functional>
#include <memory>
#include <string>

#include "drawing/geometry.h"

namespace zorvel {

class Document;
class GraphScalingAsker;
class Notifier;
class Surface;

// Which of the main frame's fonts a button gets.
enum class ButtonFontKind { Button, DialogBar, Large };

// Scroll bar notifications, as the page's OnVScroll receives them.
enum class ScrollCode {
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    ThumbPosition,
    ThumbTrack,
    Top,
    Bottom,
    EndScroll
};

// A push button of a page: a child of the view, created hidden; a click sends its command id
// to the view.
class PageButton {
public:
    virtual ~PageButton() = default;
    virtual int CommandId() const = 0;
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void Show(bool show) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // Moves the button to the rectangle (view client coordinates) and repaints it.
    virtual void Move(const Rect& rect) = 0;
    virtual Rect Geometry() const = 0;
};

// A page's vertical scroll bar (command id 1200), child of the view, created hidden.
class PageScrollBar {
public:
    virtual ~PageScrollBar() = default;
    virtual int CommandId() const = 0;
    virtual void Show(bool show) = 0;
    virtual bool IsVisible() const = 0;
    virtual void Move(const Rect& rect) = 0;
    virtual Rect Geometry() const = 0;
    virtual void SetRange(int minimum, int maximum) = 0;
    virtual int Minimum() const = 0;
    virtual int Maximum() const = 0;
    virtual void SetPosition(int position) = 0;
    virtual int Position() const = 0;
};

class ViewHost {
public:
    virtual ~ViewHost() = default;

    virtual Document* GetDocument() const = 0;
    // The view's client rectangle (left and top are 0).
    virtual Rect ClientRect() const = 0;
    // Size of the printable area of the page being printed (stored at each printed page).
    virtual int PrintWidth() const = 0;
    virtual int PrintHeight() const = 0;
    // Asks for a repaint of the whole view (background erased first) or of a part of it.
    virtual void Invalidate() = 0;
    virtual void InvalidateRect(const Rect& rect) = 0;
    // Draws outside a paint (the electrode strip, the ideal curve): `draw` runs once, at once,
    // on a surface on the view, and what it drew is on the screen when it returns; it lasts
    // until that part is repainted. `area` (view coordinates) holds all that `draw` may touch:
    // only that part of the view is put on the screen again.
    virtual void DrawOutsidePaint(const Rect& area, const std::function<void(Surface&)>& draw) = 0;
    // Where pages send messages for the user (boxes owned by the view).
    virtual Notifier& Messages() = 0;
    // Who asks the student for a graph's limits (F2); none means the request is ignored.
    virtual GraphScalingAsker* ScalingAsker() { return nullptr; }

    // A hidden push button with the caption and command id, in one of the main frame's fonts.
    virtual std::unique_ptr<PageButton> CreateButton(const std::string& caption, int commandId,
                                                     ButtonFontKind font) = 0;
    // A hidden vertical scroll bar; its notifications reach the current page's OnVScroll.
    virtual std::unique_ptr<PageScrollBar> CreateScrollBar(int commandId) = 0;
};

}  // namespace zorvel
