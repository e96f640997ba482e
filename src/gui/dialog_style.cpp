#include "gui/dialog_style.h"

#include <QColor>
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

}  // namespace zorvel
