#pragma once

class QDialog;
class QWidget;

namespace zorvel {

// The program's dialogs paint their client area light yellow (255,255,192); static texts
// and buttons sit on it, edit boxes keep the system colours.
void ApplyDialogColours(QWidget& dialog);

// A dialog's title bar holds only the close box: no minimise, maximise or help button. (The
// dialogs also fix their size, by their layout or by hand, except the point editor's table.)
void ApplyDialogFrame(QDialog& dialog);

}  // namespace zorvel
