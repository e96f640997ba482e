#pragma once

#include <QGuiApplication>
#include <QString>
#include <cstdlib>

namespace zorvel::testing {

// The one application object GUI tests need for fonts and widgets (headless: the test
// environment sets QT_QPA_PLATFORM=offscreen).
inline void EnsureGuiApp() {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "zorvel_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

// Where tests save their pictures; empty when not set.
inline QString ScreenshotDir() {
    const char* dir = std::getenv("ZORVEL_SCREENSHOT_DIR");
    return dir != nullptr ? QString::fromLocal8Bit(dir) : QString();
}

}  // namespace zorvel::testing
