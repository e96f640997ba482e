// The yardstick of the start-up benchmark: a maximised main window with a menu bar, a status
// bar and a painted view, built as the program is built. It stops the same clock as the
// program, at its first frame flushed to the screen (first_frame.h).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QWidget>

#include "first_frame.h"

namespace {

class View : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(192, 255, 255));
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    zorvel::bench::FirstFrameClock clock;
    QMainWindow window;
    window.menuBar()
        ->addMenu(QStringLiteral("&File"))
        ->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.setCentralWidget(new View);
    window.showMaximized();
    return QApplication::exec();
}
