/*
 * Supplies the icon for a toolbar command. ToolbarIcon takes four of them from the current style
 * and passes every other id to Drawn, which paints a small pixmap by hand.
 */
#include "app/toolbar_icons.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "app/command_ids.h"

namespace zorvel {

namespace {

// 16 x 16 pictures drawn in a few strokes, so they stay legible in any style.
QIcon Drawn(int commandId) {
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined contents, so it must be cleared before the strokes are drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    switch (commandId) {
        case cmd::kEditCut:
            p.drawEllipse(2, 10, 4, 4);
            p.drawEllipse(10, 10, 4, 4);
            // The two blades run up from the circles and cross at about (8, 5).
            p.drawLine(5, 10, 11, 1);
            p.drawLine(11, 10, 5, 1);
            break;
        case cmd::kEditCopy:
            p.setBrush(Qt::white);
            p.drawRect(1, 1, 8, 10);
            // The second sheet is drawn later with a white fill, so it hides the corner of the
            // first that it overlaps.
            p.drawRect(6, 4, 8, 10);
            break;
        case cmd::kEditPaste:
            p.setBrush(QColor(192, 160, 96));
            p.drawRect(2, 2, 10, 12);
            p.setBrush(Qt::white);
            p.drawRect(7, 6, 7, 8);
            p.setBrush(Qt::gray);
            p.drawRect(5, 1, 4, 2);
            break;
        case cmd::kFilePrint:
            p.setBrush(Qt::white);
            p.drawRect(4, 1, 8, 5);
            p.setBrush(QColor(192, 192, 192));
            // A one-pixel outline reaches one pixel beyond the given size: from x = 1, width 14
            // ends in column 15, the pixmap's last.
            p.drawRect(1, 6, 14, 6);
            p.setBrush(Qt::white);
            p.drawRect(4, 10, 8, 5);
            break;
        // An id without a picture gives a fully transparent icon.
        default:
            break;
    }
    return QIcon(pixmap);
}

}  // namespace

QIcon ToolbarIcon(int commandId, const QStyle& style) {
    switch (commandId) {
        case cmd::kFileNew:
            return style.standardIcon(QStyle::SP_FileIcon);
        case cmd::kFileOpen:
            return style.standardIcon(QStyle::SP_DialogOpenButton);
        case cmd::kFileSave:
            return style.standardIcon(QStyle::SP_DialogSaveButton);
        case cmd::kAppAbout:
            return style.standardIcon(QStyle::SP_MessageBoxQuestion);
        default:
            return Drawn(commandId);
    }
}

}  // namespace zorvel
