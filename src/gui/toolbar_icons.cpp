/*
 * Draws the toolbar pictures in code, one case per command, on a transparent 16 by 16 pixmap that
 * is then wrapped in a QIcon. The cases share one painter that starts with a black one-pixel pen.
 * Shapes are laid down back to front, a filled one hiding what lies under it, and a brush stays in
 * force until the next setBrush, so the order of calls inside a case matters.
 */
#include "gui/toolbar_icons.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include "drawing/command_ids.h"

namespace zorvel {

// 16 x 16 pictures drawn in a few strokes, so they stay legible in any style.
QIcon ToolbarIcon(int commandId) {
    QPixmap pixmap(16, 16);
    // A new pixmap holds undefined pixels, so it has to be cleared before the first stroke.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    switch (commandId) {
        case cmd::kFileNew: {
            // A sheet with its top right corner folded.
            p.setBrush(Qt::white);
            const QPoint sheet[] = {{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}};
            p.drawPolygon(sheet, 5);
            p.drawPolyline(QPolygon({QPoint(10, 1), QPoint(10, 4), QPoint(13, 4)}));
            break;
        }
        case cmd::kFileOpen: {
            // An open yellow folder.
            p.setBrush(QColor(255, 255, 128));
            const QPoint back[] = {{1, 3}, {5, 3}, {6, 4}, {12, 4}, {12, 13}, {1, 13}};
            p.drawPolygon(back, 6);
            p.setBrush(QColor(192, 192, 64));
            const QPoint front[] = {{1, 13}, {4, 7}, {15, 7}, {12, 13}};
            p.drawPolygon(front, 4);
            break;
        }
        case cmd::kFileSave:
            // A diskette: shutter at the top, label below.
            p.setBrush(QColor(64, 64, 160));
            // With a one-pixel pen the outline ends one pixel past the given size: this square
            // covers 1 to 14 in both directions.
            p.drawRect(1, 1, 13, 13);
            p.setBrush(QColor(192, 192, 192));
            p.drawRect(4, 1, 7, 4);
            p.setBrush(Qt::white);
            p.drawRect(3, 8, 9, 6);
            break;
        case cmd::kAppAbout: {
            // A question mark in a speech bubble.
            p.setBrush(QColor(255, 255, 192));
            p.drawEllipse(1, 1, 13, 11);
            const QPoint tail[] = {{4, 11}, {3, 15}, {8, 12}};
            p.drawPolyline(tail, 3);
            p.setPen(QPen(QColor(0, 0, 160), 2));
            // Angles count in sixteenths of a degree and a negative span runs clockwise: from the
            // left, over the top, through 270 degrees to the bottom, where the stem follows.
            p.drawArc(5, 3, 5, 4, 180 * 16, -270 * 16);
            p.drawLine(7, 7, 7, 8);
            p.drawPoint(7, 10);
            break;
        }
        case cmd::kEditCut:
            // No brush has been set at this point, so the handles stay hollow; the two blades
            // cross at x = 8.
            p.drawEllipse(2, 10, 4, 4);
            p.drawEllipse(10, 10, 4, 4);
            p.drawLine(5, 10, 11, 1);
            p.drawLine(11, 10, 5, 1);
            break;
        case cmd::kEditCopy:
            p.setBrush(Qt::white);
            p.drawRect(1, 1, 8, 10);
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
            p.drawRect(1, 6, 14, 6);
            p.setBrush(Qt::white);
            p.drawRect(4, 10, 8, 5);
            break;
        // An unlisted command gets a fully transparent icon.
        default:
            break;
    }
    return QIcon(pixmap);
}

}  // namespace zorvel
