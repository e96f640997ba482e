#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <memory>

namespace zorvel::testing {

// The one application object of a GUI test program, for fonts and widgets. Including this
// header registers it with the test run (the program's main is GoogleTest's own): it is made
// before the first test and lives to the end of the run, also across --gtest_repeat, since
// destroying it among the toolkit's own globals at exit would crash. Headless unless the
// environment asks otherwise (CTest sets QT_QPA_PLATFORM=offscreen).
class GuiAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override { Ensure(); }
    void TearDown() override { m_app.reset(); }
    void Ensure() {
        if (QCoreApplication::instance() != nullptr) return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "zorvel_test";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
        // Tests open and close main windows one after another.
        QApplication::setQuitOnLastWindowClosed(false);
    }

private:
    std::unique_ptr<QApplication> m_app;
};

inline GuiAppEnvironment* const gGuiAppEnvironment =
    static_cast<GuiAppEnvironment*>(::testing::AddGlobalTestEnvironment(new GuiAppEnvironment));

inline void EnsureGuiApp() {
    gGuiAppEnvironment->Ensure();
}

// Where tests save their pictures; empty when not set.
inline QString ScreenshotDir() {
    const char* dir = std::getenv("ZORVEL_SCREENSHOT_DIR");
    return dir != nullptr ? QString::fromLocal8Bit(dir) : QString();
}

// What the window shows of a widget: its part of the window's picture as it is now (nothing
// is painted for it).
inline QImage ShownOnScreen(const QWidget& widget) {
    const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(widget.window()->winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace zorvel::testing
