// The application object and the process-level services around it.
//
// Each system's start-up, outside the seam (main in startup/linux/, wWinMain
// in startup/windows/), reads the command line, hands the one CWinApp the
// pictures it names and calls InitInstance; on Qt it first creates the toolkit
// application, which takes its own options from the command line. The
// program's InitInstance runs the main window modally and returns false, and
// the program then ends.
//
// What the layer keeps for the run (drawing devices, icons, held messages,
// ...) lives with the one application object: made empty with it, gone with
// it. Without one, a call that would keep something answers its failure (a
// null handle, false), and CHeldMessages holds nothing back.
//
// Less than the Windows originals: AfxEnableControlContainer does nothing
// (the controls all live in the layer's own windows); SetRegistryKey stores
// nothing: on Qt it only names the organisation for the toolkit, on Win32 it
// does nothing at all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CDialog;
// What the layer keeps for the run (above), opaque here.
struct PlatformState;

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

    // Where settings would be kept; the program keeps none (see above).
    void SetRegistryKey(const char16_t* key);

    // The pictures named on the command line, at most two; none without one.
    void SetFilesToOpen(std::vector<std::u16string> paths) { m_filesToOpen = std::move(paths); }
    const std::vector<std::u16string>& FilesToOpen() const { return m_filesToOpen; }

    CDialog* m_pMainWnd = nullptr;

  private:
    friend struct PlatformState;

    std::vector<std::u16string> m_filesToOpen;
    std::unique_ptr<PlatformState> m_state;
};

CWinApp* AfxGetApp();

// Ends the process at once, without running destructors.
[[noreturn]] void ExitProcess(unsigned exitCode);
