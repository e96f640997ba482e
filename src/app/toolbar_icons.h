#pragma once

#include <QIcon>

class QStyle;

namespace zorvel {

// Icons of the ten toolbar entries: the style's standard ones where it has them, small
// drawn ones otherwise.
QIcon ToolbarIcon(int commandId, const QStyle& style);

}  // namespace zorvel
