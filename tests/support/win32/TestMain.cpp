// Test entry point on Windows: the tests' windows are the system's own, so
// there is no application object to make; each test has its own bound.
#include "support/win32/Win32DialogDriver.h"

#include "support/SharedProgram.h"
#include "support/Watchdog.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalPollsEndWithTheTest);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SharedProgramForgottenPerTest);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestWatchdog);
    return RUN_ALL_TESTS();
}
