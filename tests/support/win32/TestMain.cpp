// Test entry point on Windows: the tests' windows are the system's own, so
// there is no toolkit to start, only the program's application object; each
// test has its own bound.
#include "support/win32/TestApplication.h"
#include "support/win32/Win32DialogDriver.h"

#include "support/SharedProgram.h"
#include "support/Watchdog.h"

#include "platform/WinApp.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
std::optional<CWinApp> g_application;
} // namespace

ScopedNoApplication::ScopedNoApplication() {
    g_application.reset();
}

ScopedNoApplication::~ScopedNoApplication() {
    g_application.emplace();
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalPollsEndWithTheTest);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SharedProgramForgottenPerTest);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestWatchdog);
    g_application.emplace();
    const int result = RUN_ALL_TESTS();
    g_application.reset();
    return result;
}
