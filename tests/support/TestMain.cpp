// Test entry point: one real QApplication on the session's display for every
// test: the X display, or a Wayland compositor where the session has one; and
// one application object of the program's, as the program has.
#include "support/SharedProgram.h"
#include "support/Watchdog.h"
#include "support/qt/QtDialogDriver.h"

#include "platform/WinApp.h"
#include "startup/linux/EglIntegration.h"
#include "startup/linux/SessionPlatform.h"
#include "startup/linux/Translations.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests re-run this binary, so they see the same display and driver.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // CTest lists the tests before it runs them, on a display or none.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // As the program chooses, so that a run in a Wayland session without X
    // drives the Wayland platform.
    const WindowSystem system = ChooseWindowSystem(argc, argv);
    if (system == WindowSystem::None) {
        std::fprintf(stderr, "These tests need a display: an X display (run them under Xvfb) "
                             "or a Wayland compositor (WAYLAND_DISPLAY).\n");
        return 1;
    }
    // A headless compositor has no seat, and the toolkit's Wayland text input
    // then crashes on the first key typed into a line edit; a desktop's
    // session always has one.
    if (system == WindowSystem::Wayland && !qEnvironmentVariableIsSet("QT_IM_MODULE"))
        qputenv("QT_IM_MODULE", "none");
    // As the program chooses; the suite runs once more with GLX chosen.
    PreferEglIntegration();
    // A home and config folder of the run's own: the real open dialog keeps
    // its history there, and the user's own must not fill with test folders.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + "/.cache").toLocal8Bit());
    // No session bus to look for: the toolkit launches one when it finds
    // none, and under the sanitizers that launch's child can hang before its
    // exec, holding the run's output open.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velmora-no-session-bus");
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalPollsEndWithTheTest);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestWatchdog);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SharedProgramForgottenPerTest);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const CWinApp application;
    // As the program does: the toolkit speaks the session's language.
    InstallToolkitTranslations();
    return RUN_ALL_TESTS();
}
