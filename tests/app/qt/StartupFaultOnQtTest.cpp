// Start-up where the toolkit offers no GL integration at all, a setting of
// the Qt implementation alone; it reads it once per process, so the check
// runs in a child started with it.
#include "app/StartupReport.h"

#include "support/ScopedEnvironmentVariable.h"
#include "support/qt/QtDialogDriver.h"

#include <cstdlib>

namespace {

TEST(StartupFault, NoGLContextAtAllStopsEarlyAsWithoutFragmentShaders) {
    // Each platform's own word for no GL integration.
    const ScopedEnvironmentVariable none(
        OnWayland() ? "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION" : "QT_XCB_GL_INTEGRATION", "none");
    EXPECT_EXIT((StartAndReport(Then::ClickAndEscape), std::_Exit(0)), ::testing::ExitedWithCode(0),
                Report(kNoFragmentShader, 1, 2));
}

} // namespace
