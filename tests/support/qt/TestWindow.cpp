/*
 * Shows a fixed-size top-level Qt widget wholly covered by a child widget, records whether it was
 * exposed in time, and hands out the child's handle as the surface.
 */
#include "support/TestWindow.h"

#include "platform/qt/QtHandles.h"

#include <QTest>
#include <QWidget>

struct CTestWindow::Impl {
    QWidget top;
    QWidget* surface = nullptr;
};

CTestWindow::CTestWindow(int width, int height) : m_impl(std::make_unique<Impl>()) {
    m_impl->top.setFixedSize(width, height);
    m_impl->surface = new QWidget(&m_impl->top);
    m_impl->surface->setGeometry(0, 0, width, height);
    m_impl->top.show();
    m_shown = QTest::qWaitForWindowExposed(&m_impl->top);
}

CTestWindow::~CTestWindow() = default;

HWND CTestWindow::Surface() const {
    return HandleFromWidget(m_impl->surface);
}
