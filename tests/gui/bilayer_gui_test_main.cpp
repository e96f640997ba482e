// One QApplication for the whole test program, alive while the tests run and destroyed
// before the statics go.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    // Headless by default, also when the test runner only lists the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
