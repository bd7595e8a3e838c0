#include "platform/win32/SystemApi.h"

#include "support/TestWindow.h"

#include "platform/win32/Win32Handles.h"

#include <chrono>

namespace {

constexpr wchar_t kTestWindowClass[] = L"VelmoraTestWindow";
constexpr auto kShowBound = std::chrono::seconds(30);

LRESULT CALLBACK TestWindowProcedure(SysHWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

struct CTestWindow::Impl {
    SysHWND top = nullptr;
    SysHWND surface = nullptr;
    ~Impl() {
        if (top)
            ::DestroyWindow(top);
    }
};

CTestWindow::CTestWindow(int width, int height) : m_impl(std::make_unique<Impl>()) {
    static const ATOM registered = [] {
        WNDCLASSW window{};
        window.lpfnWndProc = TestWindowProcedure;
        window.hInstance = ProgramModule();
        window.hbrBackground = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
        window.lpszClassName = kTestWindowClass;
        return ::RegisterClassW(&window);
    }();
    if (!registered)
        return;
    // The outer size that gives the client area asked for.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    SysRECT outer{0, 0, width, height};
    ::AdjustWindowRect(&outer, style, FALSE);
    m_impl->top = ::CreateWindowExW(0, kTestWindowClass, L"Velmora test", style, 0, 0,
                                    outer.right - outer.left, outer.bottom - outer.top, nullptr,
                                    nullptr, ProgramModule(), nullptr);
    if (!m_impl->top)
        return;
    m_impl->surface = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, width,
                                        height, m_impl->top, nullptr, ProgramModule(), nullptr);
    ::ShowWindow(m_impl->top, SW_SHOWNORMAL);
    ::UpdateWindow(m_impl->top);
    // Shown once the system has painted it and nothing of it is waiting.
    const auto deadline = std::chrono::steady_clock::now() + kShowBound;
    MSG message;
    while (std::chrono::steady_clock::now() < deadline) {
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        if (::IsWindowVisible(m_impl->top) && !::GetUpdateRect(m_impl->top, nullptr, FALSE)) {
            m_shown = m_impl->surface != nullptr;
            break;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    }
}

CTestWindow::~CTestWindow() = default;

HWND CTestWindow::Surface() const {
    return SeamWindow(m_impl->surface);
}
