#include "app/BlendApp.h"

#include "app/BlendDlg.h"

#include <memory>

bool CBlendApp::InitInstance() {
    // 1. Common controls.
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    // 2. Base initialisation.
    CWinApp::InitInstance();

    // 3, 4.
    AfxEnableControlContainer();
    SetRegistryKey(u"Local AppWizard-Generated Applications");

    // 5. The main window, modally; its result is not needed.
    auto dialog = std::make_unique<CBlendDlg>();
    m_pMainWnd = dialog.get();
    dialog->DoModal();

    // 6. Tear it down; false ends the program.
    m_pMainWnd = nullptr;
    dialog.reset();
    return false;
}
