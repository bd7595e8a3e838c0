#include "app/BlendApp.h"

#include "app/BlendDlg.h"

#include <memory>

bool CBlendApp::InitInstance() {
    // The common controls need no initialising: the toolkit's are always there.

    // Base initialisation.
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
