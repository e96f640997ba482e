/*
 * Saves a widget's picture in the folder an environment variable names, creating the folder if
 * needed; without the variable it does nothing.
 */
#include "gui/app_test_support.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace zorvel::testing {

void SaveScreenshot(QWidget& widget, const char* name) {
    const QByteArray dir = qgetenv("ZORVEL_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    widget.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
}

}  // namespace zorvel::testing
