// At a scale factor of 2 the window and its controls scale, and the drawing
// surface renders at full device resolution over its whole area. Qt reads the
// factor once per process, so the check runs in a child. The display must hold
// the doubled window, or the grab sees the part off screen as black. On
// Wayland the scale is the compositor's output's (the suite's runs at 2), and
// no factor of the toolkit's is set.
#include "support/Messages.h"
#include "support/MixReference.h"
#include "support/Seams.h"
#include "support/qt/QtDialogDriver.h"

#include "app/BlendDlg.h"
#include "app/Resource.h"
#include "gl/ShaderProgram.h"

#include <cstdlib>

namespace {

void StartScaledAndReport() {
    MessageLog log;
    const Picture first = BuiltInPicture(IDB_PICTURE1);
    const Picture second = BuiltInPicture(IDB_PICTURE2);
    CBlendDlg dialog;
    QSize logical, device;
    double ratio = 0;
    bool mixed = false;
    RunModal(dialog, [&](QWidget* window) {
        ratio = window->devicePixelRatioF();
        logical = Control<QWidget>(window, IDC_DRAW_SURFACE)->size();
        const ::testing::AssertionResult result = Eventually([&] {
            const Shot shown = GrabSurface(HandleFromWidget(window), IDC_DRAW_SURFACE);
            device = QSize(shown.width, shown.height);
            return ShowsMix(shown, first, second, 0.5);
        });
        mixed = result;
        if (!result)
            std::fprintf(stderr, "%s\n", result.message());
    });
    std::fprintf(stderr, "ratio=%.0f full=%d mixed=%d messages=%zu\n", ratio,
                 device == logical * 2 && !logical.isEmpty(), mixed, log.texts.size());
}

TEST(HighDpi, SurfaceRendersAtDeviceResolution) {
    if (!OnWayland())
        setenv("QT_SCALE_FACTOR", "2", 1);
    EXPECT_EXIT((StartScaledAndReport(), std::_Exit(0)), ::testing::ExitedWithCode(0),
                "ratio=2 full=1 mixed=1 messages=0");
    unsetenv("QT_SCALE_FACTOR");
}

} // namespace
