// The application object and the process-level services around it.
//
// The layer's main() creates the toolkit application (which takes its own
// options from the command line), hands the one CWinApp the pictures the rest
// names, calls InitInstance, and ends the program when it returns false.
//
// Less than the Windows originals: AfxEnableControlContainer does nothing
// (the controls all live in the layer's own windows); SetRegistryKey only
// names the organisation, and nothing is ever stored under it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CDialog;

// Control containment: the layer's controls all live in its own windows, so
// there is nothing to enable.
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

    // The pictures named on the command line, at most two; none without one.
    void SetFilesToOpen(std::vector<std::u16string> paths) { m_filesToOpen = std::move(paths); }
    const std::vector<std::u16string>& FilesToOpen() const { return m_filesToOpen; }

    CDialog* m_pMainWnd = nullptr;

  private:
    std::vector<std::u16string> m_filesToOpen;
};

CWinApp* AfxGetApp();

// Ends the process at once, without running destructors.
[[noreturn]] void ExitProcess(unsigned exitCode);
