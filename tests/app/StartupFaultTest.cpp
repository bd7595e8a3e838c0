// Start-up against a driver or a build that lacks something. Mesa and Qt read
// their settings once per process, so those cases run in a child process.
#include "app/StartupReport.h"

#include "support/DriverOverrides.h"
#include "support/Messages.h"
#include "support/MixReference.h"
#include "support/Seams.h"

#include "app/BlendDlg.h"
#include "app/Resource.h"
#include "gl/ShaderProgram.h"
#include "platform/FileDialog.h"
#include "platform/GLPlatform.h"
#include "platform/Resource.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a start under the row's driver does, each way of going on after it.
struct Fault {
    DriverOverride driver;
    std::vector<std::pair<Then, std::string>> runs;
};

// Through the real driver. Mesa reads its overrides once per process, so each
// run is a process of its own.
TEST(StartupFault, DriversThatLackSomethingStopEarlyWithTheirMessageAndAWindowThatStillAnswers) {
    const Fault faults[] = {
        {{"", "-GL_ARB_fragment_shader"},
         {{Then::ClickAndEscape, Report(kNoFragmentShader, 1, 2)},
          // The keypad's Enter is Enter.
          {Then::KeypadEnter, Report(kNoFragmentShader, 0, 1)}}},
        {{"", "-GL_ARB_vertex_shader"}, {{Then::ClickAndEscape, Report(kNoVertexShader, 1, 2)}}},
        // Mesa keeps both shader extensions in the string without the shader
        // objects, and the look-up must not answer their names.
        {{"", "-GL_ARB_shader_objects"},
         {{Then::Enter, Report(kProcFailed + u"glCreateProgramObjectARB", 0, 1)}}},
    };
    ForEachDriverOverride(faults, [](const Fault& fault) {
        for (const auto& [then, report] : fault.runs)
            EXPECT_EXIT((StartAndReport(then), std::_Exit(0)), ::testing::ExitedWithCode(0),
                        report);
    });
}

PROC WithoutActiveTexture(const char* name, PROC found) {
    return std::strcmp(name, "glActiveTexture") == 0 ? nullptr : found;
}

TEST(StartupFault, MissingEntryPointIsNamed) {
    const ScopedProcAddresses driver(WithoutActiveTexture);
    ::testing::internal::CaptureStderr();
    StartAndReport(Then::Enter);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        report.find("messages=[" + Narrow(kProcFailed) + "glActiveTexture] " + EarlyStopLine(0, 1)),
        std::string::npos)
        << report;
}

TEST(StartupFault, ShaderThatCannotBeBuiltEndsTheProgramAtOnce) {
    EXPECT_EXIT(
        {
            const ScopedResources noShader([](std::string_view type, int, ResourceBytes& out) {
                out = {};
                return type == "IDR_DATA";
            });
            const ScopedMessageRecorder messages([](std::u16string_view text) {
                std::fprintf(stderr, "message=[%s]\n", Narrow(std::u16string(text)).c_str());
            });
            CBlendDlg dialog;
            dialog.DoModal();
            std::fprintf(stderr, "still running\n");
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(1), "message=\\[" + Narrow(kShaderFailed) + "\\]\n$");
}

} // namespace
