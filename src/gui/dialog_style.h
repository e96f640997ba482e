#pragma once

class QWidget;

namespace zorvel {

// The program's dialogs paint their client area light yellow (255,255,192); static texts
// and buttons sit on it, edit boxes keep the system colours.
void ApplyDialogColours(QWidget& dialog);

}  // namespace zorvel
