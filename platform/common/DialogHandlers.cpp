// The base class's handling of the events the dialog layer routes, where it
// is the same whatever builds the window.
#include "platform/Dialog.h"

#include "platform/MessageBox.h"
#include "platform/ScrollBar.h"
#include "platform/common/DialogSystem.h"

void DDX_Control(CDataExchange* dx, int controlId, CScrollBar& control) {
    if (!control.GetSafeHwnd())
        control.Attach(dx->m_pDlgWnd->GetDlgItem(controlId));
}

bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return true;
}

// Close is the dialog's own; every other command is the window system's.
void CDialog::OnSysCommand(unsigned commandId, std::intptr_t) {
    if ((commandId & SC_COMMAND_MASK) == SC_CLOSE)
        OnCancel();
    else
        LetTheSystemHandle(*this);
}

bool CDialog::OnDragFilesOver(POINT, std::size_t) {
    return false;
}

void CDialog::OnDropFiles(POINT, const std::vector<std::u16string>&) {}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::OnCommand(int controlId) {
    if (controlId == IDOK) {
        OnOK();
        return true;
    }
    if (controlId == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

HICON CDialog::OnQueryDragIcon() {
    return nullptr;
}

void CDialog::OnTimer(std::uintptr_t) {}

void CDialog::OnHScroll(unsigned, unsigned, CScrollBar*) {}

void CDialog::OnOK() {
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}
