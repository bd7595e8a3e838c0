// The CDialog calls: the modal run, the controls by identifier, icons, timers,
// window-menu commands and the standard handlers that end a dialog.
//
// Less than the Windows originals, on Win32: nothing besides the seam's own
// list (platform/Dialog.h); the system's window menu, icons and messages
// answer as they do for any dialog.
#include "platform/common/DialogSystem.h"
#include "platform/win32/DialogImpl.h"
#include "platform/win32/Win32Handles.h"

#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/ScrollBar.h"
#include "platform/WinApp.h"

namespace {
constexpr WORD kDialogResourceType = 5;
} // namespace

CDialog::CDialog(int templateId, CDialog* parent)
    : m_impl(std::make_unique<Impl>(Impl{templateId, parent, nullptr, {}, {}, false, false})) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    // The template as the program carries it, written from the shared table.
    const HINSTANCE module = ProgramModule();
    const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(m_impl->templateId),
                                        MAKEINTRESOURCEW(kDialogResourceType));
    const HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const auto* bytes = loaded ? static_cast<const DLGTEMPLATE*>(::LockResource(loaded)) : nullptr;
    if (!bytes)
        return -1;
    // Owned by its parent, or else by the program's main window, as long as
    // that is not this one.
    CDialog* owner = m_impl->parent;
    if (!owner && AfxGetApp() && AfxGetApp()->m_pMainWnd != this)
        owner = AfxGetApp()->m_pMainWnd;
    const SysHWND ownerWindow = owner ? NativeWindow(owner->GetSafeHwnd()) : nullptr;
    RoutedDialog routed{this, m_impl.get()};
    const INT_PTR result = ::DialogBoxIndirectParamW(module, bytes, ownerWindow, DialogProcedure,
                                                     reinterpret_cast<LPARAM>(&routed));
    // The window and its timers have ended.
    m_impl->window = nullptr;
    m_impl->menu.reset();
    m_impl->timers.clear();
    return static_cast<int>(result);
}

void CDialog::EndDialog(int result) {
    if (m_impl->window)
        ::EndDialog(m_impl->window, result);
}

HWND CDialog::GetSafeHwnd() const {
    return SeamWindow(m_impl->window);
}

HWND CDialog::GetDlgItem(int controlId) const {
    return m_impl->window ? SeamWindow(::GetDlgItem(m_impl->window, controlId)) : nullptr;
}

CMenu* CDialog::GetSystemMenu(bool revert) {
    if (!m_impl->window)
        return nullptr;
    const HMENU menu = ::GetSystemMenu(m_impl->window, revert);
    if (!menu)
        return nullptr;
    m_impl->menu = std::make_unique<CMenu>(reinterpret_cast<PlatformMenu*>(menu));
    return m_impl->menu.get();
}

void CDialog::SetIcon(HICON icon, bool bigIcon) {
    if (m_impl->window && icon)
        ::SendMessageW(m_impl->window, WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL,
                       reinterpret_cast<LPARAM>(bigIcon ? icon->big : icon->small));
}

std::uintptr_t CDialog::SetTimer(std::uintptr_t id, unsigned elapseMs, void*) {
    if (!m_impl->window || !::SetTimer(m_impl->window, id, elapseMs, nullptr))
        return 0;
    m_impl->timers.insert(id);
    return 1;
}

bool CDialog::KillTimer(std::uintptr_t id) {
    if (!m_impl->window || !m_impl->timers.erase(id))
        return false;
    return ::KillTimer(m_impl->window, id) != FALSE;
}

bool CDialog::IsIconic() const {
    return m_impl->window && ::IsIconic(m_impl->window);
}

void CDialog::GetClientRect(RECT* rect) const {
    SysRECT client{};
    if (m_impl->window)
        ::GetClientRect(m_impl->window, &client);
    *rect = {client.left, client.top, client.right, client.bottom};
}

std::intptr_t CDialog::SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (!m_impl->window)
        return 0;
    // The one device the program hands over is a paint handler's.
    if (message == WM_ICONERASEBKGND) {
        const auto* dc = reinterpret_cast<const PlatformDC*>(wParam);
        wParam = reinterpret_cast<std::uintptr_t>(dc ? dc->dc : nullptr);
    }
    return ::SendMessageW(m_impl->window, message, wParam, lParam);
}

bool CDialog::GetDlgItemRect(int controlId, RECT* rect) const {
    const SysHWND control = m_impl->window ? ::GetDlgItem(m_impl->window, controlId) : nullptr;
    SysRECT r{};
    if (!control || !::GetWindowRect(control, &r))
        return false;
    ::MapWindowPoints(nullptr, m_impl->window, reinterpret_cast<LPPOINT>(&r), 2);
    *rect = {r.left, r.top, r.right, r.bottom};
    return true;
}

void CDialog::DragAcceptFiles(bool accept) {
    if (m_impl->window)
        ::DragAcceptFiles(m_impl->window, accept);
}

// The message being routed goes on to the dialog manager's default handling.
void LetTheSystemHandle(CDialog& dialog) {
    const SysHWND window = NativeWindow(dialog.GetSafeHwnd());
    if (RoutedDialog* routed = window ? Routed(window) : nullptr)
        routed->impl->passOn = true;
}

void CDialog::OnPaint() {
    m_impl->passOn = true;
}
