// Test entry point: one real QApplication on the X display for every test.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests re-run this binary, so they see the same display and driver.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "These tests need an X display (run them under Xvfb).\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    return RUN_ALL_TESTS();
}
