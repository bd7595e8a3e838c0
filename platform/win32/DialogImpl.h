// Layer-internal: what a CDialog holds of the system: its window for each modal
// run, the window menu, the timers that run, and whether the handler of the
// message being routed left it to the system's default handling.
#pragma once

#include "platform/win32/SystemApi.h"

#include "platform/Dialog.h"
#include "platform/Menu.h"

#include <cstdint>
#include <memory>
#include <set>

struct CDialog::Impl {
    int templateId;
    CDialog* parent;
    SysHWND window = nullptr;
    std::unique_ptr<CMenu> menu;
    std::set<std::uintptr_t> timers;
    bool passOn = false;
    bool iconic = false;
};

// What DoModal hands its window: the dialog and what it holds of the system.
struct RoutedDialog {
    CDialog* dialog;
    CDialog::Impl* impl;
};

// The dialog a window of DoModal's routes to; null for any other window.
RoutedDialog* Routed(SysHWND window);

// Routes the window's messages to the CDialog that DoModal runs.
INT_PTR CALLBACK DialogProcedure(SysHWND window, UINT message, WPARAM wParam, LPARAM lParam);
