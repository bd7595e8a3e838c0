// The CDialog calls: the modal run, the controls by identifier, icons,
// timers, window-menu commands and the standard handlers that end a dialog.
//
// Less than the Windows originals, on Qt:
//   GetSystemMenu  the revert flag is ignored: it hands out the window's one
//                  menu and never resets it to the system's own.
//   SetIcon        one icon holds every size; the big/small flag chooses nothing.
//   SendMessage    knows WM_ICONERASEBKGND alone (it fills the device's window
//                  with the window's background and answers 1); any other
//                  message does nothing and answers 0.
// And on Wayland, where the compositor decides what X leaves to the program:
//   the window's place is the compositor's: nothing the program does puts it
//                  anywhere;
//   SetIcon        most compositors show the icon of the desktop entry that the
//                  application id names, not the window's own;
//   IsIconic       may stay false while the window is minimized: a compositor
//                  does not tell a client so (its frames stop all the same).
#include "platform/Dialog.h"

#include "platform/Icon.h"
#include "platform/MessageBox.h"
#include "platform/ScrollBar.h"
#include "platform/common/DialogSystem.h"
#include "platform/qt/DialogImpl.h"

#include <QPainter>

QWidget* DialogWidget(const CDialog& dialog) {
    return WidgetFromHandle(dialog.GetSafeHwnd());
}

CDialog::CDialog(int templateId, CDialog* parent)
    : m_impl(std::make_unique<Impl>(Impl{templateId, parent, {}, {}, nullptr, {}, {}, {}, {}})) {}

CDialog::~CDialog() = default;

// Gives -1 when Build fails, before OnInitDialog has run. The window is hidden when the loop ends,
// not destroyed, so its controls stay reachable until the next Build replaces it.
int CDialog::DoModal() {
    if (!m_impl->Build(this))
        return -1;
    // Build comes first so that the handler can reach the controls, and exec last because it shows
    // the window. A false answer, or a template without a tab stop, puts the focus on the window
    // itself.
    const bool focusFirstTabStop = OnInitDialog();
    if (focusFirstTabStop && m_impl->firstTabStop)
        m_impl->firstTabStop->setFocus(Qt::OtherFocusReason);
    else
        m_impl->window->setFocus(Qt::OtherFocusReason);
    const int result = m_impl->window->exec();
    // The window's timers end with it.
    for (auto& [id, timer] : m_impl->timers)
        delete timer;
    // The pointers are dangling now, and SetTimer would reuse one it found under the same id in a
    // later run.
    m_impl->timers.clear();
    return result;
}

void CDialog::EndDialog(int result) {
    if (m_impl->window)
        m_impl->window->End(result);
}

HWND CDialog::GetSafeHwnd() const {
    return HandleFromWidget(m_impl->window.get());
}

HWND CDialog::GetDlgItem(int controlId) const {
    const auto found = m_impl->controls.find(controlId);
    return found == m_impl->controls.end() ? nullptr : HandleFromWidget(found->second);
}

CMenu* CDialog::GetSystemMenu(bool) {
    return m_impl->menu.get();
}

void CDialog::SetIcon(HICON icon, bool) {
    // One icon holds every size; the window manager picks big and small from it.
    if (m_impl->window && icon)
        m_impl->window->setWindowIcon(icon->icon);
}

std::uintptr_t CDialog::SetTimer(std::uintptr_t id, unsigned elapseMs, void*) {
    if (!m_impl->window)
        return 0;
    QTimer*& timer = m_impl->timers[id];
    if (!timer) {
        timer = new QTimer(m_impl->window.get());
        timer->setTimerType(Qt::PreciseTimer);
        // Connected once per timer, so a second SetTimer with the same id only restarts it with
        // the new interval. A tick that falls while the surface is off screen is dropped, not
        // saved up; m_surfaceShown calls OnTimer once for each running timer when the surface
        // returns.
        QObject::connect(timer, &QTimer::timeout, timer, [this, id] {
            if (!m_impl->SurfaceOffScreen())
                OnTimer(id);
        });
    }
    timer->start(static_cast<int>(elapseMs));
    return 1;
}

bool CDialog::KillTimer(std::uintptr_t id) {
    const auto found = m_impl->timers.find(id);
    if (found == m_impl->timers.end())
        return false;
    // Later: the timer may be the one whose tick is being handled.
    found->second->stop();
    found->second->deleteLater();
    // With the entry gone at once, a tick handler can call SetTimer for the same id and get a
    // fresh timer while the old one awaits deletion.
    m_impl->timers.erase(found);
    return true;
}

bool CDialog::IsIconic() const {
    return m_impl->window && m_impl->window->isMinimized();
}

void CDialog::GetClientRect(RECT* rect) const {
    const QSize size = m_impl->window ? m_impl->window->size() : QSize();
    *rect = {0, 0, size.width(), size.height()};
}

// Answers only the icon background erase: wParam carries the HDC, whose painter must be active for
// the fill. The result is 1 even if nothing was filled.
std::intptr_t CDialog::SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t) {
    if (message == WM_ICONERASEBKGND) {
        auto* dc = reinterpret_cast<HDC>(wParam);
        if (dc && dc->painter && dc->painter->isActive() && dc->widget)
            dc->painter->fillRect(dc->widget->rect(), dc->widget->palette().window());
        return 1;
    }
    return 0;
}

bool CDialog::GetDlgItemRect(int controlId, RECT* rect) const {
    const auto found = m_impl->controls.find(controlId);
    if (found == m_impl->controls.end())
        return false;
    // QRect::right() is left + width - 1, so the edges are computed instead: left 10 and width 50
    // give 60, not 59.
    const QRect g = found->second->geometry();
    *rect = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    return true;
}

void CDialog::DragAcceptFiles(bool accept) {
    if (m_impl->window)
        m_impl->window->setAcceptDrops(accept);
}

// The toolkit has no handling of its own for the window menu's commands.
void LetTheSystemHandle(CDialog&) {}

void CDialog::OnPaint() {}
