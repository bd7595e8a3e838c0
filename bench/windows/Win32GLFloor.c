// The floor of start-up for a Win32 + WGL program of Velmora's shape: a
// top-level window of the main window's size with two push buttons and a
// horizontal scroll bar under a GL surface, kept as an owned pop-up over the
// client area as Wine shows GL; the same shader on the same two pictures, read
// whole from files and uploaded as GL_BGR textures; the mix at 0.5 as one
// quad, drawn once the surface is up and then every 16 ms. Nothing of the
// program's own code and no C++ run-time: what Velmora takes beyond it is its
// own.
//
//   win32_gl_floor SHADER PICTURE1 PICTURE2    a window named "win32-gl-floor"
//
// Built again with STEP_MARKS defined as the step table's floor: the lines of
// velmora_marks.exe (StepMarks.cpp) for the steps the floor has.
#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <stdio.h>
#include <stdlib.h>

static HDC g_dc;

#ifdef STEP_MARKS
static void Mark(const char* what) {
    const char* t0 = getenv("STEP_MARKS_T0");
    const char* path = getenv("STEP_MARKS");
    FILE* out = path ? fopen(path, "a") : NULL;
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    if (out)
        fprintf(out, "%s %.2f\n", what,
                (double)now.QuadPart * 1e3 / (double)frequency.QuadPart -
                    (t0 ? strtod(t0, NULL) * 1e3 : 0));
    if (out)
        fclose(out);
}
__attribute__((constructor)) static void Statics(void) {
    Mark("statics");
}
#else
#define Mark(what) ((void)0)
#endif

// The file's bytes and a terminating zero, or null.
static char* ReadWhole(const wchar_t* path, long* size) {
    FILE* f = _wfopen(path, L"rb");
    char* bytes = NULL;
    if (f && fseek(f, 0, SEEK_END) == 0 && (*size = ftell(f)) > 0 &&
        (bytes = calloc((size_t)*size + 1, 1)) && fseek(f, 0, SEEK_SET) == 0)
        fread(bytes, 1, (size_t)*size, f);
    if (f)
        fclose(f);
    return bytes;
}

static void Upload(const wchar_t* path, GLenum unit, PFNGLACTIVETEXTUREPROC activeTexture) {
    long size = 0;
    const unsigned char* bmp = (const unsigned char*)ReadWhole(path, &size);
    if (!bmp || size < 54)
        exit(1);
    GLuint name = 0;
    activeTexture(unit);
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, *(const LONG*)(bmp + 18), *(const LONG*)(bmp + 22), 0,
                 GL_BGR_EXT, GL_UNSIGNED_BYTE, bmp + *(const DWORD*)(bmp + 10));
    free((void*)bmp);
}

static void Frame(void) {
    static const float corners[4][4] = {{-1, -1, 0, 0}, {1, -1, 1, 0}, {1, 1, 1, 1}, {-1, 1, 0, 1}};
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(corners[i][2], corners[i][3]);
        glVertex2f(corners[i][0], corners[i][1]);
    }
    glEnd();
    SwapBuffers(g_dc);
    static int frames;
    if (!frames++)
        Mark("presented");
}

static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER)
        Frame();
    else if (message == WM_CLOSE || (message == WM_KEYDOWN && wParam == VK_ESCAPE))
        PostQuitMessage(0);
    else
        return DefWindowProcW(window, message, wParam, lParam);
    return 0;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR line, int show) {
    (void)previous, (void)line, (void)show;
    Mark("wWinMain");
    // The run-time's split of the command line: shell32 is not linked.
    if (__argc < 4)
        return 2;
    wchar_t** argv = __wargv;
    // The main window's layout in dialog units, in the shell's dialog font.
    HDC screen = GetDC(NULL);
    HFONT font = CreateFontW(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL,
                             0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Shell Dlg");
    SelectObject(screen, font);
    TEXTMETRICW metrics;
    SIZE letters;
    GetTextMetricsW(screen, &metrics);
    GetTextExtentPoint32W(screen, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                          &letters);
    ReleaseDC(NULL, screen);
    const int ux = (letters.cx / 26 + 1) / 2, uy = metrics.tmHeight;
#define X(du) MulDiv(du, ux, 4)
#define Y(du) MulDiv(du, uy, 8)

    WNDCLASSW main = {0,
                      Procedure,
                      0,
                      0,
                      instance,
                      NULL,
                      LoadCursorW(NULL, (LPCWSTR)IDC_ARROW),
                      (HBRUSH)(COLOR_BTNFACE + 1),
                      NULL,
                      L"win32-gl-floor"};
    WNDCLASSW gl = {CS_OWNDC, DefWindowProcW, 0, 0, instance, NULL, NULL, NULL, NULL, L"floor-gl"};
    RegisterClassW(&main);
    RegisterClassW(&gl);
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    RECT frame = {0, 0, X(484), Y(313)};
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    const int w = frame.right - frame.left, h = frame.bottom - frame.top;
    HWND window =
        CreateWindowExW(WS_EX_DLGMODALFRAME, L"win32-gl-floor", L"win32-gl-floor", style,
                        (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                        (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h, NULL, NULL, instance, NULL);
    const struct {
        const wchar_t *type, *text;
        DWORD style;
        int x, y, cx, cy;
    } controls[] = {{L"BUTTON", L"Load BMP1", BS_PUSHBUTTON | WS_TABSTOP, 7, 292, 50, 14},
                    {L"BUTTON", L"Load BMP2", BS_PUSHBUTTON | WS_TABSTOP, 427, 292, 50, 14},
                    {L"SCROLLBAR", L"", SBS_HORZ, 62, 292, 360, 11}};
    HWND child = NULL;
    for (int i = 0; i < 3; ++i)
        SendMessageW(child = CreateWindowExW(0, controls[i].type, controls[i].text,
                                             WS_CHILD | WS_VISIBLE | controls[i].style,
                                             X(controls[i].x), Y(controls[i].y), X(controls[i].cx),
                                             Y(controls[i].cy), window, NULL, instance, NULL),
                     WM_SETFONT, (WPARAM)font, FALSE);
    SetScrollRange(child, SB_CTL, 0, 255, FALSE);
    SetScrollPos(child, SB_CTL, 128, FALSE);
    POINT at = {X(7), Y(7)};
    ClientToScreen(window, &at);
    HWND surface = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, L"floor-gl", L"", WS_POPUP,
                                   at.x, at.y, X(470), Y(282), window, NULL, instance, NULL);

    Mark("surface");
    g_dc = GetDC(surface);
    PIXELFORMATDESCRIPTOR format = {0};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.cColorBits = 16;
    format.cDepthBits = 16;
    SetPixelFormat(g_dc, ChoosePixelFormat(g_dc, &format), &format);
    wglMakeCurrent(g_dc, wglCreateContext(g_dc));
    Mark("context");

    // The shader from its text, then the pictures on the units it samples.
#define ENTRY(type, name) type name = (type)(void (*)(void))wglGetProcAddress(#name)
    ENTRY(PFNGLCREATESHADEROBJECTARBPROC, glCreateShaderObjectARB);
    ENTRY(PFNGLSHADERSOURCEARBPROC, glShaderSourceARB);
    ENTRY(PFNGLCOMPILESHADERARBPROC, glCompileShaderARB);
    ENTRY(PFNGLCREATEPROGRAMOBJECTARBPROC, glCreateProgramObjectARB);
    ENTRY(PFNGLATTACHOBJECTARBPROC, glAttachObjectARB);
    ENTRY(PFNGLLINKPROGRAMARBPROC, glLinkProgramARB);
    ENTRY(PFNGLUSEPROGRAMOBJECTARBPROC, glUseProgramObjectARB);
    ENTRY(PFNGLGETUNIFORMLOCATIONARBPROC, glGetUniformLocationARB);
    ENTRY(PFNGLUNIFORM1IARBPROC, glUniform1iARB);
    ENTRY(PFNGLUNIFORM1FARBPROC, glUniform1fARB);
    ENTRY(PFNGLACTIVETEXTUREPROC, glActiveTexture);
    long size = 0;
    const char* text = ReadWhole(argv[1], &size);
    if (!text || !glLinkProgramARB || !glActiveTexture)
        return 1;
    GLhandleARB shader = glCreateShaderObjectARB(GL_FRAGMENT_SHADER_ARB);
    glShaderSourceARB(shader, 1, &text, NULL);
    glCompileShaderARB(shader);
    GLhandleARB program = glCreateProgramObjectARB();
    glAttachObjectARB(program, shader);
    glLinkProgramARB(program);
    glUseProgramObjectARB(program);
    Mark("shader");
    Upload(argv[2], GL_TEXTURE1, glActiveTexture);
    Upload(argv[3], GL_TEXTURE0, glActiveTexture);
    Mark("pictures");
    glUniform1iARB(glGetUniformLocationARB(program, "texture1"), 1);
    glUniform1iARB(glGetUniformLocationARB(program, "texture2"), 0);
    glUniform1fARB(glGetUniformLocationARB(program, "fInterpValue"), 0.5f);
    glEnable(GL_TEXTURE_2D);
    Mark("timer");

    ShowWindow(window, SW_SHOW);
    ShowWindow(surface, SW_SHOWNOACTIVATE);
    Mark("frame");
    Frame();
    SetTimer(window, 0, 16, NULL);
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
