#include "app/BlendApp.h"

#include "app/BlendDlg.h"

#include <memory>

bool CBlendApp::InitInstance() {
    // No common-controls initialisation: the windows hold only standard push
    // buttons, labels and a scroll bar, which every system (and the toolkit)
    // provides without one; on Windows the manifest gives them their styles.

    // The base class's own start, which cannot fail.
    CWinApp::InitInstance();

    // Control containment, and the registry key under which nothing is stored.
    AfxEnableControlContainer();
    SetRegistryKey(u"Local AppWizard-Generated Applications");

    // The main window, modally; its result is not needed.
    auto dialog = std::make_unique<CBlendDlg>();
    dialog->OpenAtStart(FilesToOpen());
    m_pMainWnd = dialog.get();
    dialog->DoModal();

    // Tear it down; false ends the program.
    m_pMainWnd = nullptr;
    dialog.reset();
    return false;
}
