#include "gui/dialog_style.h"

#include <QColor>
#include <QDialog>
#include <QPalette>
#include <QWidget>

namespace zorvel {

void ApplyDialogColours(QWidget& dialog) {
    QPalette palette = dialog.palette();
    const QColor lightYellow(255, 255, 192);
    palette.setColor(QPalette::Window, lightYellow);
    palette.setColor(QPalette::Button, lightYellow);
    dialog.setPalette(palette);
    dialog.setAutoFillBackground(true);
}

void ApplyDialogFrame(QDialog& dialog) {
    // Without the customize hint the window manager decorates a dialog as it likes, minimise
    // and maximise buttons included.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

}  // namespace zorvel
