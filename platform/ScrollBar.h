// A scroll bar control that reports what the user does and moves its thumb
// only where the program puts it.
//
// User actions reach the owner's OnHScroll as codes with a position (the thumb
// codes carry the dragged position, the others 0). Arrow and channel clicks,
// the wheel and keys never move the thumb by themselves.
//
// Less than the Windows original: horizontal bars only, and no page size or
// SCROLLINFO; SetScrollRange and SetScrollPos are all the program sets.
#pragma once

#include "platform/Handles.h"

constexpr unsigned SB_LINELEFT = 0;
constexpr unsigned SB_LINERIGHT = 1;
constexpr unsigned SB_PAGELEFT = 2;
constexpr unsigned SB_PAGERIGHT = 3;
constexpr unsigned SB_THUMBPOSITION = 4;
constexpr unsigned SB_THUMBTRACK = 5;
constexpr unsigned SB_LEFT = 6;
constexpr unsigned SB_RIGHT = 7;
constexpr unsigned SB_ENDSCROLL = 8;

class CScrollBar {
  public:
    CScrollBar() = default;
    ~CScrollBar() { Detach(); }
    CScrollBar(const CScrollBar&) = delete;
    CScrollBar& operator=(const CScrollBar&) = delete;

    // False, changing nothing, when this object already stands for a control,
    // when the window is no scroll bar control, or when another object stands
    // for it. The control's reports reach the dialog's OnHScroll with the
    // object attached to it (null while none is).
    bool Attach(HWND control);
    HWND Detach();
    HWND GetSafeHwnd() const { return m_control; }

    void SetScrollRange(int minPos, int maxPos, bool redraw = true);
    int SetScrollPos(int position, bool redraw = true);

  private:
    HWND m_control = nullptr;
};
