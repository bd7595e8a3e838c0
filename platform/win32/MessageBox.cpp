#include "platform/win32/Win32Handles.h"

#include "platform/MessageBox.h"
#include "platform/common/MessageRoute.h"
#include "platform/win32/MessageCaption.h"

int AfxMessageBox(std::u16string_view text) {
    if (RouteMessage(text))
        return IDOK;
    // The box's own window shows the arrow over itself; the busy pointer stays
    // over the program's windows, which take no input while it shows.
    const std::wstring message = Wide(text);
    // Without a window of its own to stand over, it holds every window of the program.
    const SysHWND owner = ::GetActiveWindow();
    ::MessageBoxW(owner, message.c_str(), MessageCaption().c_str(),
                  MB_OK | MB_ICONEXCLAMATION | (owner ? 0 : MB_TASKMODAL));
    return IDOK;
}
