#pragma once

// Working the program from the keyboard: a focus ring that shows clearly which button has the
// keyboard focus, whatever the desktop's style, and the keys that scroll a page's report or
// table.

#include <optional>

#include "drawing/view_host.h"

class QAbstractButton;
class QStyle;
class QWidget;

namespace zorvel {

// Pixel width of the ring drawn inside a focused button.
inline constexpr int kFocusRingWidth = 2;

// The button draws a ring of kFocusRingWidth pixels in its text colour inside its edge while it
// has the keyboard focus; otherwise it looks as the style draws it.
void ApplyFocusRing(QAbstractButton& button);
// The same for every push button inside `dialog` (call when its buttons exist).
void ApplyFocusRings(QWidget& dialog);
// The style ApplyFocusRing gives, over `base` (which it takes); buttons of equal palettes share
// their drawn faces in the base style's picture cache.
QStyle* MakeFocusRingStyle(QStyle* base);

// The scroll of a page's scroll bar (report, results or trials table) a key asks for: Page Up
// and Page Down by ten lines, Ctrl+Home and Ctrl+End to the top and the bottom. The arrows and
// End stay the electrode's.
std::optional<ScrollCode> ScrollCodeForKey(int key, bool control);

}  // namespace zorvel
