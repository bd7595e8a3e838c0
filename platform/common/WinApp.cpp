/*
 * Keeps one global pointer to the most recently constructed application object, through which
 * callers reach it and its platform state.
 */
#include "platform/WinApp.h"
#include "platform/common/PlatformState.h"

#include <cstdio>
#include <cstdlib>

namespace {
CWinApp* g_app = nullptr;
} // namespace

void AfxEnableControlContainer() {}

CWinApp::CWinApp() : m_state(MakePlatformState()) {
    g_app = this;
}

CWinApp::~CWinApp() {
    // An older object's end must not unregister a newer one.
    if (g_app == this)
        g_app = nullptr;
}

bool CWinApp::InitInstance() {
    return true;
}

CWinApp* AfxGetApp() {
    return g_app;
}

PlatformState* PlatformState::Current() {
    return g_app ? g_app->m_state.get() : nullptr;
}

void ExitProcess(unsigned exitCode) {
    // _Exit runs no destructors or exit handlers.
    std::fflush(nullptr);
    std::_Exit(static_cast<int>(exitCode));
}
