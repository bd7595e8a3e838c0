// Start-up against a driver or a build that lacks something. Mesa and Qt read
// their settings once per process, so those cases run in a child process.
#include "support/DialogDriver.h"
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
#include <ostream>
#include <string>

namespace {

enum class Then { ClickAndEscape, Enter, KeypadEnter };

// Starts the main window, looks at it, then either clicks a button and presses
// Escape or presses Enter alone; prints one line that the parent matches.
void StartAndReport(Then then) {
    MessageLog log;
    int requests = 0;
    const ScopedFileDialog dialogs([&](const CFileDialog::Request&) {
        ++requests;
        return std::optional<std::u16string>();
    });
    bool visible = false, black = false, focusOnButton = true, buttonLooksDefault = true;
    CBlendDlg dialog;
    const int result = RunModal(dialog, [&](QWidget* window) {
        WaitFrames();
        visible = window->isVisible();
        // Looked at before any other window has been in front, which would
        // take the default look away by itself.
        buttonLooksDefault = false;
        for (QPushButton* button : window->findChildren<QPushButton*>())
            buttonLooksDefault = buttonLooksDefault || button->isDefault();
        black = AllBlack(GrabSurface(window, IDC_DRAW_SURFACE));
        // A box over the never-drawn surface leaves no trace on it.
        WhenModalShows(window, [](QWidget* box) {
            (void)QTest::qWaitForWindowExposed(box);
            QTest::qWait(50);
            box->close();
        });
        dialog.OnSysCommand(IDM_ABOUTBOX, 0);
        QTest::qWait(50);
        black = black && AllBlack(GrabSurface(window, IDC_DRAW_SURFACE));
        focusOnButton = qobject_cast<QPushButton*>(window->focusWidget()) != nullptr;
        if (then == Then::Enter) {
            // No button has the focus after an early stop: Enter gives OK.
            Key(window, Qt::Key_Return);
        } else if (then == Then::KeypadEnter) {
            Key(window, Qt::Key_Enter, Qt::KeypadModifier);
        } else {
            Click(window, Control<QPushButton>(window, IDC_LOAD_BMP2));
            Key(window, Qt::Key_Escape);
        }
    });
    std::string messages;
    for (const auto& text : log.texts)
        messages += "[" + Narrow(text) + "]";
    std::fprintf(
        stderr, "messages=%s visible=%d black=%d focus=%d default=%d requests=%d result=%d\n",
        messages.c_str(), visible, black, focusOnButton, buttonLooksDefault, requests, result);
}

// A driver or a toolkit setting that a child process starts under, what it
// then does, and the line it must print.
struct Fault {
    const char* name;
    const char* variable;
    const char* value;
    Then then;
    std::string report;
};

// The line a child prints for one message and what it then did, as a pattern.
std::string Report(const std::u16string& message, const char* after) {
    return "messages=\\[" + Narrow(message) + "\\] " + after;
}
void PrintTo(const Fault& fault, std::ostream* os) {
    *os << fault.name;
}

class StartupFaults : public ::testing::TestWithParam<Fault> {
  protected:
    void TearDown() override { unsetenv(GetParam().variable); }
};

TEST_P(StartupFaults, StopEarlyWithTheirMessageAndAWindowThatStillAnswers) {
    const Fault& fault = GetParam();
    setenv(fault.variable, fault.value, 1);
    EXPECT_EXIT((StartAndReport(fault.then), std::_Exit(0)), ::testing::ExitedWithCode(0),
                fault.report);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartupFaults,
    ::testing::Values(
        Fault{"NoFragmentShader", "MESA_EXTENSION_OVERRIDE", "-GL_ARB_fragment_shader",
              Then::ClickAndEscape,
              Report(kNoFragmentShader, "visible=1 black=1 focus=0 default=0 requests=1 result=2")},
        Fault{"NoVertexShader", "MESA_EXTENSION_OVERRIDE", "-GL_ARB_vertex_shader",
              Then::ClickAndEscape,
              Report(kNoVertexShader, "visible=1 black=1 focus=0 default=0 requests=1 result=2")},
        Fault{"NoGLContextAtAll", "QT_XCB_GL_INTEGRATION", "none", Then::ClickAndEscape,
              Report(kNoFragmentShader, "visible=1 black=1 focus=0 default=0 requests=1 result=2")},
        // Through the real driver: Mesa keeps both shader extensions in the
        // string without the shader objects, and the look-up must not answer
        // their names.
        Fault{"DriverWithoutShaderObjects", "MESA_EXTENSION_OVERRIDE", "-GL_ARB_shader_objects",
              Then::Enter,
              Report(kProcFailed + u"glCreateProgramObjectARB",
                     "visible=1 black=1 focus=0 default=0 requests=0 result=1")},
        // The keypad's Enter is Enter.
        Fault{"KeypadEnterAfterAnEarlyStop", "MESA_EXTENSION_OVERRIDE", "-GL_ARB_fragment_shader",
              Then::KeypadEnter,
              Report(kNoFragmentShader, "visible=1 black=1 focus=0 default=0 requests=0 result=1")}),
    [](const auto& info) { return std::string(info.param.name); });

PROC WithoutActiveTexture(const char* name, PROC found) {
    return std::strcmp(name, "glActiveTexture") == 0 ? nullptr : found;
}

TEST(StartupFault, MissingEntryPointIsNamed) {
    const ScopedProcAddresses driver(WithoutActiveTexture);
    ::testing::internal::CaptureStderr();
    StartAndReport(Then::Enter);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("messages=[" + Narrow(kProcFailed) +
                          "glActiveTexture] visible=1 black=1 focus=0 default=0 requests=0 "
                          "result=1"),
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
