/*
 * Ties a paint cycle to the object's lifetime: the constructor begins it, DrawIcon draws within
 * it, and the destructor ends it. Without a window or a device context, drawing answers false.
 */
#include "platform/win32/SystemCalls.h"
#include "platform/win32/Win32Handles.h"

#include "platform/Dialog.h"
#include "platform/Icon.h"
#include "platform/PaintDC.h"

CPaintDC::CPaintDC(CDialog* window) {
    const SysHWND hwnd = window ? NativeWindow(window->GetSafeHwnd()) : nullptr;
    if (!hwnd)
        return;
    m_dc = std::make_unique<PlatformDC>();
    m_dc->window = hwnd;
    m_dc->dc = ::BeginPaint(hwnd, &m_dc->paint);
    m_dc->painting = m_dc->dc != nullptr;
}

CPaintDC::~CPaintDC() {
    // EndPaint is owed only for a BeginPaint that gave a context.
    if (m_dc && m_dc->painting)
        ::EndPaint(m_dc->window, &m_dc->paint);
}

bool CPaintDC::DrawIcon(int x, int y, HICON icon) {
    if (!m_dc || !m_dc->painting || !icon || !icon->big)
        return false;
    return ::DrawIcon(m_dc->dc, x, y, icon->big) != FALSE;
}
