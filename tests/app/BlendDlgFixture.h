// The main window under test, with its open dialog answered from a queue and
// its messages taken down.
#pragma once

#include "support/BmpFile.h"
#include "support/DialogDriver.h"
#include "support/Seams.h"

#include "app/BlendDlg.h"
#include "app/Resource.h"
#include "gl/ShaderProgram.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <GL/gl.h>

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// The factor the shader mixes with, as the driver holds it for the window's
// current context; -1 when it cannot be read.
inline float DrawnFactor() {
    using GetLocation = GLint (*)(GLuint, const char*);
    using GetFloats = void (*)(GLuint, GLint, GLfloat*);
    const auto location = reinterpret_cast<GetLocation>(CurrentContextProc("glGetUniformLocation"));
    const auto floats = reinterpret_cast<GetFloats>(CurrentContextProc("glGetUniformfv"));
    const GLuint program = CShaderProgram::ProgramHandle();
    if (!location || !floats || program == 0)
        return -1;
    GLfloat value = -1;
    floats(program, location(program, "fInterpValue"), &value);
    return value;
}

// A check that the driver holds exactly this factor, for Eventually.
inline auto FactorDrawnIs(float factor) {
    return [factor]() -> ::testing::AssertionResult {
        const float drawn = DrawnFactor();
        if (drawn == factor)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "awaited the factor " << factor << ", the driver holds " << drawn;
    };
}

class BlendDlgTest : public ::testing::Test {
  protected:
    std::u16string SolidFile(const std::string& name, std::array<int, 3> rgb, int w = 6,
                             int h = 4) {
        return files.Write(name, BmpFile::Solid(w, h, rgb).Bytes());
    }

    // Chooses a file with a load button; no path stands for Cancel.
    void Load(HWND window, int button, std::optional<std::u16string> path) {
        answers.push_back(path);
        ClickControl(window, button);
        WaitFrames();
    }

    static Shot Shown(HWND window) { return GrabSurface(window, IDC_DRAW_SURFACE); }

    MessageLog log;
    TempFiles files;
    std::deque<std::optional<std::u16string>> answers;
    std::vector<CFileDialog::Request> requests;
    // The open dialog answers from the queue, taking down what it was asked.
    ScopedFileDialog dialogs{[this](const CFileDialog::Request& request) {
        requests.push_back(request);
        std::optional<std::u16string> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        return answer;
    }};
    CBlendDlg dialog;
};

// Ticks 10 s apart, so that a frame seen came from something else than the
// timer's period; takes down whether the surface was on screen at each tick.
class SlowTickDlg : public CBlendDlg {
  public:
    bool OnInitDialog() override {
        const bool result = CBlendDlg::OnInitDialog();
        SetTimer(0, 10000, nullptr);
        return result;
    }
    void OnTimer(std::uintptr_t id) override {
        exposedAtTick.push_back(SurfaceOnScreen(GetSafeHwnd(), IDC_DRAW_SURFACE));
        CBlendDlg::OnTimer(id);
    }
    std::vector<bool> exposedAtTick;
};
