// The application object and the process-level services around it.
//
// The layer's main() creates the toolkit application (taking nothing from the
// command line), calls InitInstance on the one CWinApp, and ends the program
// when it returns false.
#pragma once

#include <cstdint>
#include <string>

class CDialog;

struct INITCOMMONCONTROLSEX {
    std::uint32_t dwSize;
    std::uint32_t dwICC;
};
constexpr std::uint32_t ICC_WIN95_CLASSES = 0xFF;

// The controls the layer offers need no registration; kept for the start-up steps.
bool InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls);
void AfxEnableControlContainer();

class CWinApp {
  public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual bool InitInstance();

    // Names where settings would live; the program stores nothing there.
    void SetRegistryKey(const char16_t* key);
    const std::u16string& RegistryKey() const { return m_registryKey; }

    CDialog* m_pMainWnd = nullptr;

  private:
    std::u16string m_registryKey;
};

CWinApp* AfxGetApp();

// Ends the process at once, without running destructors.
[[noreturn]] void ExitProcess(unsigned exitCode);
