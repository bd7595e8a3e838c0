// Many frames and many loads in one run: nothing piles up, nothing is left
// behind, and exactly the expected messages are shown.
#include "support/BmpFile.h"
#include "support/DialogDriver.h"
#include "support/Messages.h"
#include "support/Seams.h"
#include "support/Watchdog.h"

#include "app/BlendDlg.h"
#include "app/Resource.h"
#include "gl/ShaderProgram.h"
#include "platform/FileDialog.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr int kLoadCycles = 200;
constexpr int kTicksPerCycle = 25; // 5,000 ticks in all

TEST(LongRun, FiveThousandTicksAndTwoHundredLoads) {
    TestWatchdog::AllowThisTest(std::chrono::minutes(5));
    TempFiles files;
    BmpFile good;
    good.width = 5;
    good.height = 3;
    BmpFile palette;
    palette.bitCount = 8;
    BmpFile topDown;
    topDown.height = -2;
    topDown.pixels = BmpFile::CountingRows(3, 2);
    struct Kind {
        std::u16string path;
        const std::u16string* message; // null: none
    };
    const Kind kinds[] = {
        {files.Write("good.bmp", good.Bytes()), nullptr},
        {files.Write("palette.bmp", palette.Bytes()), &kOnly24},
        {files.Write("top-down.bmp", topDown.Bytes()), &kUploadFailed},
        {files.Write("text.bmp", {'t', 'e', 'x', 't'}), nullptr},
        {files.Path("missing.bmp"), nullptr},
    };

    std::u16string next;
    const ScopedFileDialog dialogs(
        [&](const CFileDialog::Request&) { return std::optional(next); });
    MessageLog log;
    std::vector<std::u16string> expected;
    GLenum pendingError = GL_NO_ERROR;
    int textures = -1;

    CBlendDlg dialog;
    RunModal(dialog, [&](HWND) {
        for (int cycle = 0; cycle < kLoadCycles; ++cycle) {
            const Kind& kind = kinds[cycle % std::size(kinds)];
            next = kind.path;
            if (kind.message)
                expected.push_back(*kind.message);
            dialog.OnCommand(cycle % 2 ? IDC_LOAD_BMP2 : IDC_LOAD_BMP1);
            for (int tick = 0; tick < kTicksPerCycle; ++tick)
                dialog.OnTimer(0);
            if (pendingError == GL_NO_ERROR)
                pendingError = glGetError();
        }
        // Every replaced picture's name is gone: only the two current ones
        // remain textures (names are small integers, handed out again).
        textures = 0;
        for (GLuint name = 1; name < 4096; ++name)
            textures += glIsTexture(name) ? 1 : 0;
    });

    EXPECT_EQ(pendingError, GLenum(GL_NO_ERROR));
    EXPECT_EQ(textures, 2);
    EXPECT_EQ(log.texts, expected);
}

} // namespace
