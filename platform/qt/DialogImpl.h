// Layer-internal: what a CDialog holds of the toolkit: its window, built from
// its template for each modal run, the controls by identifier, its timers and
// its window menu.
#pragma once

#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/DialogWindow.h"
#include "platform/qt/QtHandles.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <map>
#include <memory>

struct DialogControl;

struct CDialog::Impl {
    int templateId;
    CDialog* parent;
    std::unique_ptr<DialogWindow> window;
    std::map<int, QWidget*> controls;
    QWidget* firstTabStop = nullptr;
    std::map<std::uintptr_t, QTimer*> timers;
    PlatformMenu menuHandle;
    std::unique_ptr<CMenu> menu;

    bool Build(CDialog* owner);
    // A GL surface of the window is off screen (the window minimized or
    // unmapped): its ticks would draw frames nobody can see.
    // It is asked at every tick: the surface, made once start-up has built
    // the context, is looked for only until it is found.
    bool SurfaceOffScreen() const {
        if (!surface)
            for (const auto& [id, widget] : controls)
                if (QWindow* found = GLSurfaceOf(widget); found && found->handle())
                    surface = found;
        return surface && (!surface->isExposed() || !window->windowHandle() ||
                           !window->windowHandle()->isExposed());
    }
    mutable QPointer<QWindow> surface;
    QWidget* BuildControl(CDialog* owner, const DialogControl& control, const DialogUnits& du);
};
