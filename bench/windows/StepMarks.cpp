// Linked into velmora_marks.exe, which is velmora.exe's own objects and
// libraries: the linker sends the calls below here (-Wl,--wrap), each is passed
// on as it was made, and the first time start-up reaches one of its steps a
// line goes to the file STEP_MARKS names, in ms since STEP_MARKS_T0 (the
// launcher's CLOCK_MONOTONIC_RAW in seconds, the clock Wine's performance
// counter reads).
//
//   statics             the run-time's first constructor, all DLLs started
//   wWinMain            the program's entry point
//   dialog              CDialog::DoModal: the application object and the icon built
//   init-dialog         the base OnInitDialog: the dialog and its controls up
//   surface             GetDC on the drawing surface: window menu and icons set
//   context             wglMakeCurrent returned
//   shader              CreateFromResource returned, the entry points loaded
//   pictures            the second built-in picture uploaded
//   timer               SetTimer: start-up done, the window about to show
//   frame               the first frame's relink: the first tick
//   presented           the first SwapBuffers returned
#include "platform/win32/SystemApi.h"

#include "gl/ShaderProgram.h"
#include "image/PictureUpload.h"
#include "platform/Dialog.h"
#include "platform/GLPlatform.h"

#include <cstdio>
#include <cstdlib>

namespace {

double MsSinceLaunch() {
    static const double t0 = [] {
        const char* text = std::getenv("STEP_MARKS_T0");
        return text ? std::strtod(text, nullptr) * 1e3 : 0.0;
    }();
    LARGE_INTEGER now{}, frequency{};
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) * 1e3 / static_cast<double>(frequency.QuadPart) - t0;
}

// Once per name: a mark is the first time a step is reached.
void Mark(const char* what, bool& done) {
    if (done)
        return;
    done = true;
    const double ms = MsSinceLaunch();
    static std::FILE* out = [] {
        const char* path = std::getenv("STEP_MARKS");
        return path ? std::fopen(path, "a") : nullptr;
    }();
    if (!out)
        return;
    std::fprintf(out, "%s %.2f\n", what, ms);
    std::fflush(out);
}

bool g_statics, g_main, g_dialog, g_init, g_surface, g_context, g_shader, g_timer, g_frame,
    g_presented;
int g_pictures;
bool g_picturesDone;

__attribute__((constructor(101))) void Statics() {
    Mark("statics", g_statics);
}

} // namespace

// The symbols as the linker names them: the C++ names, mangled, of the calls wrapped.
extern "C" {

int WINAPI __real_wWinMain(HINSTANCE, HINSTANCE, PWSTR, int);
int WINAPI __wrap_wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR line, int show) {
    Mark("wWinMain", g_main);
    return __real_wWinMain(instance, previous, line, show);
}

int __real__ZN7CDialog7DoModalEv(CDialog*);
int __wrap__ZN7CDialog7DoModalEv(CDialog* dialog) {
    Mark("dialog", g_dialog);
    return __real__ZN7CDialog7DoModalEv(dialog);
}

bool __real__ZN7CDialog12OnInitDialogEv(CDialog*);
bool __wrap__ZN7CDialog12OnInitDialogEv(CDialog* dialog) {
    Mark("init-dialog", g_init);
    return __real__ZN7CDialog12OnInitDialogEv(dialog);
}

HDC __real__Z5GetDCP14PlatformWindow(HWND);
HDC __wrap__Z5GetDCP14PlatformWindow(HWND window) {
    Mark("surface", g_surface);
    return __real__Z5GetDCP14PlatformWindow(window);
}

bool __real__Z14wglMakeCurrentP10PlatformDCP12PlatformGLRC(HDC, HGLRC);
bool __wrap__Z14wglMakeCurrentP10PlatformDCP12PlatformGLRC(HDC dc, HGLRC context) {
    const bool made = __real__Z14wglMakeCurrentP10PlatformDCP12PlatformGLRC(dc, context);
    Mark("context", g_context);
    return made;
}

bool __real__ZN14CShaderProgram18CreateFromResourceEi(CShaderProgram*, int);
bool __wrap__ZN14CShaderProgram18CreateFromResourceEi(CShaderProgram* shader, int id) {
    const bool created = __real__ZN14CShaderProgram18CreateFromResourceEi(shader, id);
    Mark("shader", g_shader);
    return created;
}

bool __real__Z23LoadResourceIntoTextureiR8CTexture(int, CTexture&);
bool __wrap__Z23LoadResourceIntoTextureiR8CTexture(int id, CTexture& texture) {
    const bool loaded = __real__Z23LoadResourceIntoTextureiR8CTexture(id, texture);
    if (++g_pictures == 2)
        Mark("pictures", g_picturesDone);
    return loaded;
}

std::uintptr_t __real__ZN7CDialog8SetTimerEyjPv(CDialog*, std::uintptr_t, unsigned, void*);
std::uintptr_t __wrap__ZN7CDialog8SetTimerEyjPv(CDialog* dialog, std::uintptr_t id, unsigned ms,
                                                void* callback) {
    Mark("timer", g_timer);
    return __real__ZN7CDialog8SetTimerEyjPv(dialog, id, ms, callback);
}

bool __real__ZN14CShaderProgram4LinkEv(CShaderProgram*);
bool __wrap__ZN14CShaderProgram4LinkEv(CShaderProgram* shader) {
    Mark("frame", g_frame);
    return __real__ZN14CShaderProgram4LinkEv(shader);
}

bool __real__Z11SwapBuffersP10PlatformDC(HDC);
bool __wrap__Z11SwapBuffersP10PlatformDC(HDC dc) {
    const bool swapped = __real__Z11SwapBuffersP10PlatformDC(dc);
    Mark("presented", g_presented);
    return swapped;
}

} // extern "C"
