#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <cstdlib>
#include <memory>

namespace zorvel::testing {

// The one application object GUI tests need for fonts and widgets (headless: the test
// environment sets QT_QPA_PLATFORM=offscreen). It lives from the start of the test run to its
// end: destroying it among the toolkit's own globals at exit would crash.
class GuiAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override { Ensure(); }
    void TearDown() override { m_app.reset(); }
    void Ensure() {
        if (QCoreApplication::instance() != nullptr) return;
        static int argc = 1;
        static char name[] = "zorvel_test";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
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

}  // namespace zorvel::testing
