// The base class's handling of the events the dialog layer routes, where it
// is the same whatever builds the window.
#include "platform/Dialog.h"

#include "platform/MessageBox.h"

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
