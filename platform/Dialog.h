// Dialog windows built from the program's window templates.
//
// A dialog's window exists from DoModal until the object goes. OnInitDialog
// runs once, after the controls exist and before the window first shows; its
// result decides the focus (true: the first tab stop, false: no control).
// Events reach the virtual handlers below; a handler that does not take an
// event passes it to the base class, which gives the standard handling:
// OK and Cancel end the dialog, the window menu's Close gives Cancel.
// Escape and the close box give Cancel; Enter gives OK while no push button
// has the focus (a focused push button takes Enter and Space as a click).
//
// Less than the Windows originals, on every implementation (each lists at
// the top of its own files what it does less besides):
//   SetTimer       the callback is ignored: every tick reaches OnTimer.
//   UpdateData     no control data is validated: it always answers true.
#pragma once

#include "platform/Handles.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDialog;
class CMenu;
class CScrollBar;

struct RECT {
    int left, top, right, bottom;
};

struct POINT {
    int x, y;
};

class CDataExchange {
  public:
    CDataExchange(CDialog* dialog, bool saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;
};

// Attaches a member to the control with that identifier.
void DDX_Control(CDataExchange* dx, int controlId, CScrollBar& control);

constexpr unsigned SC_CLOSE = 0xF060;
// The bits of a window-menu command that name it; the low four are the system's.
constexpr unsigned SC_COMMAND_MASK = 0xFFF0;
constexpr unsigned WM_ICONERASEBKGND = 0x0027;

class CDialog {
  public:
    explicit CDialog(int templateId, CDialog* parent = nullptr);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    int DoModal();
    void EndDialog(int result);

    HWND GetSafeHwnd() const;
    HWND GetDlgItem(int controlId) const;
    CMenu* GetSystemMenu(bool revert);
    void SetIcon(HICON icon, bool bigIcon);
    // A running timer also ticks once whenever a GL surface in the window comes
    // on screen (the first time, and back from minimized or unmapped), so that
    // a frame need not wait a whole period; while the surface is off screen
    // its ticks are not delivered, as frames then reach no one.
    std::uintptr_t SetTimer(std::uintptr_t id, unsigned elapseMs, void* callback);
    bool KillTimer(std::uintptr_t id);
    bool IsIconic() const;
    void GetClientRect(RECT* rect) const;
    std::intptr_t SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
    bool UpdateData(bool saveAndValidate);
    // A control's place in the window's client area; false if there is none.
    bool GetDlgItemRect(int controlId, RECT* rect) const;

    // Files dragged from another program. Once accepted, OnDragFilesOver says,
    // while they move, whether a drop at the point would be taken (the pointer
    // shows it); OnDropFiles gets a taken drop after the drop has ended, so
    // that a message it shows does not hold the program they came from. Only
    // local files count, always copied, never moved.
    void DragAcceptFiles(bool accept);
    virtual bool OnDragFilesOver(POINT point, std::size_t fileCount);
    virtual void OnDropFiles(POINT point, const std::vector<std::u16string>& files);

    // Routed events; public so that the layer (and tests) can deliver them.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange* dx);
    virtual bool OnCommand(int controlId);
    virtual void OnSysCommand(unsigned commandId, std::intptr_t lParam);
    virtual void OnPaint();
    virtual HICON OnQueryDragIcon();
    virtual void OnTimer(std::uintptr_t id);
    virtual void OnHScroll(unsigned code, unsigned position, CScrollBar* scrollBar);
    virtual void OnOK();
    virtual void OnCancel();

    struct Impl;

  private:
    std::unique_ptr<Impl> m_impl;
};
