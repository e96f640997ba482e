#pragma once

#include <QIcon>

namespace zorvel {

// Icons of the toolbar entries, drawn in a few strokes (the style's standard icons are read
// from compressed images at start-up, three sizes each, which costs start-up time).
QIcon ToolbarIcon(int commandId);

}  // namespace zorvel
