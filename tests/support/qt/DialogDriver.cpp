// The dialog tests' driver on the Qt implementation: QTest's input events into
// the window, the toolkit's widgets for the controls, and what the X server
// shows of the drawing surface.
#include "support/qt/QtDialogDriver.h"

#include "app/Resource.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

QWidget* W(HWND window) {
    return WidgetFromHandle(window);
}

QWidget* ControlWidget(HWND window, int id) {
    return Control<QWidget>(window, id);
}

Qt::MouseButton QtButton(Mouse button) {
    switch (button) {
    case Mouse::Left:
        return Qt::LeftButton;
    case Mouse::Middle:
        return Qt::MiddleButton;
    case Mouse::Right:
        return Qt::RightButton;
    }
    return Qt::NoButton;
}

Qt::KeyboardModifiers QtModifiers(unsigned modifiers) {
    Qt::KeyboardModifiers out;
    if (modifiers & kShift)
        out |= Qt::ShiftModifier;
    if (modifiers & kControl)
        out |= Qt::ControlModifier;
    if (modifiers & kAlt)
        out |= Qt::AltModifier;
    return out;
}

// The right and bottom edges are exclusive, while QRect::right() is the last pixel inside: left 10
// and width 5 give 15 here, not 14.
RECT RectOf(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The polls still waiting for a modal window. A poll that has fired deletes itself, and its
// QPointer then turns null, so clearing up at the test's end cannot delete it twice.
std::vector<QPointer<QTimer>>& ModalPolls() {
    static std::vector<QPointer<QTimer>> polls;
    return polls;
}

// Null when no popup is open and also when the open popup is something other than a menu.
QMenu* ActiveMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Null on any platform but X11; callers then do without the X request.
xcb_connection_t* Connection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

// DoModal blocks, so the script is queued first, on a zero timer that fires once an event loop
// turns. It therefore runs inside the dialog's own loop, after the window is exposed.
int RunModal(CDialog& dialog, const std::function<void(HWND)>& script) {
    QTimer::singleShot(0, [&] {
        QWidget* window = DialogWidget(dialog);
        if (!window || !QTest::qWaitForWindowExposed(window, kWaitBoundMs)) {
            ADD_FAILURE() << "dialog window never showed";
        } else {
            script(HandleFromWidget(window));
        }
        // A script that leaves the dialog up would keep DoModal from returning, so the dialog is
        // ended here. The widget is looked up again because the script may already have ended it.
        if (DialogWidget(dialog) && DialogWidget(dialog)->isVisible())
            dialog.EndDialog(kLeftOpen);
    });
    return dialog.DoModal();
}

// A poll whose modal never came would otherwise run its script on a window of the next test.
// Deleting the null pointer of a poll already gone does nothing.
void ModalPollsEndWithTheTest::OnTestEnd(const ::testing::TestInfo&) {
    for (const QPointer<QTimer>& poll : ModalPolls())
        delete poll.data();
    ModalPolls().clear();
}

// Returns at once, so call it before the step that opens the modal window: that window's own event
// loop then runs the timer. The current dialog may be modal itself and is passed in to be told
// apart from the new one.
void WhenModalShows(HWND current, std::function<void(HWND)> script) {
    auto* poll = new QTimer;
    ModalPolls().emplace_back(poll);
    poll->setInterval(10);
    QWidget* currentWidget = W(current);
    QObject::connect(poll, &QTimer::timeout, poll,
                     [poll, currentWidget, script = std::move(script)] {
                         QWidget* modal = QApplication::activeModalWidget();
                         if (!modal || modal == currentWidget || !modal->isVisible())
                             return;
                         // Stopped before the script runs, since a script that pumps events would
                         // let the timer fire again and start a second run. Deletion is deferred
                         // because this lambda, with the script it holds, belongs to the timer's
                         // connection.
                         poll->stop();
                         poll->deleteLater();
                         // The script may close and destroy the window, which turns the guard
                         // null. One still open is closed, so that its loop ends and the code that
                         // opened it goes on.
                         QPointer<QWidget> guard(modal);
                         script(HandleFromWidget(modal));
                         if (guard && guard->isVisible())
                             guard->close();
                     });
    poll->start();
}

// Events are processed between checks, so the condition may depend on timers or painting. False
// means that the time ran out.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    return QTest::qWaitFor(condition, timeoutMs);
}

void Pump(int ms) {
    QTest::qWait(ms);
}

HWND ControlWindow(HWND window, int id) {
    return HandleFromWidget(ControlWidget(window, id));
}

// In the window's coordinates, whatever the control's parent, so the result can be used for mouse
// input to the window. A missing control gives an all-zero rectangle.
RECT ControlRect(HWND window, int id) {
    QWidget* control = ControlWidget(window, id);
    if (!control)
        return {};
    return RectOf(QRect(control->mapTo(W(window), QPoint(0, 0)), control->size()));
}

RECT ClientArea(HWND window) {
    return {0, 0, W(window)->width(), W(window)->height()};
}

std::u16string WindowTitle(HWND window) {
    return W(window)->windowTitle().toStdU16String();
}

// Only buttons and labels have a text here; another kind of control, or a missing one, gives an
// empty string.
std::u16string ControlText(HWND window, int id) {
    QWidget* control = ControlWidget(window, id);
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text().toStdU16String();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text().toStdU16String();
    return {};
}

std::vector<std::u16string> StaticTexts(HWND window) {
    std::vector<std::u16string> texts;
    for (QLabel* label : W(window)->findChildren<QLabel*>())
        texts.push_back(label->text().toStdU16String());
    return texts;
}

// Controls carry their identifier as a decimal object name: "1005" gives 1005. No focus, or a name
// that is not a number, gives 0.
int FocusedControl(HWND window) {
    QWidget* focused = W(window)->focusWidget();
    bool number = false;
    const int id = focused ? focused->objectName().toInt(&number) : 0;
    return number ? id : 0;
}

bool IsDefaultButton(HWND window, int id) {
    auto* button = Control<QPushButton>(window, id);
    return button && button->isDefault();
}

bool IsShown(HWND window) {
    return window && W(window)->isVisible();
}

// Goes through the widget's close event, so the window can react to it or refuse.
void CloseBox(HWND window) {
    W(window)->close();
}

// -1 stands for a missing bar.
int ScrollPosition(HWND window, int id) {
    auto* bar = Control<QScrollBar>(window, id);
    return bar ? bar->value() : -1;
}

// Where the thumb is drawn, which can differ from the value while a drag is under way on a bar
// without tracking.
int ThumbPosition(HWND window, int id) {
    auto* bar = Control<QScrollBar>(window, id);
    return bar ? bar->sliderPosition() : -1;
}

int ScrollMaximum(HWND window, int id) {
    auto* bar = Control<QScrollBar>(window, id);
    return bar ? bar->maximum() : -1;
}

// Asks the style where it draws each part, so that tests hit the arrows and the thumb under any
// theme. The option has to describe the bar's present range and position, or the thumb's rectangle
// would be that of another state.
RECT ScrollPartRect(HWND window, int id, ScrollPart part) {
    auto* bar = Control<QScrollBar>(window, id);
    if (!bar)
        return {};
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    // initFrom copies only general widget state; styles may read this flag besides the
    // orientation.
    option.state |= QStyle::State_Horizontal;
    const QStyle::SubControl sub = part == ScrollPart::LeftArrow    ? QStyle::SC_ScrollBarSubLine
                                   : part == ScrollPart::RightArrow ? QStyle::SC_ScrollBarAddLine
                                   : part == ScrollPart::PageLeft   ? QStyle::SC_ScrollBarSubPage
                                   : part == ScrollPart::PageRight  ? QStyle::SC_ScrollBarAddPage
                                                                    : QStyle::SC_ScrollBarSlider;
    // The style answers in the bar's own coordinates, which are then mapped to the window's.
    const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, sub, bar);
    return RectOf(QRect(bar->mapTo(W(window), r.topLeft()), r.size()));
}

// Input goes to the native window rather than to a widget, so the toolkit itself finds the widget
// under the point, as it does for a user's mouse.
void Press(HWND window, POINT at, Mouse button, unsigned modifiers) {
    QTest::mousePress(W(window)->windowHandle(), QtButton(button), QtModifiers(modifiers),
                      QtPoint(at));
}

// QTest waits 5 ms before the move, which lets the window handle events between the steps of a
// drag.
void MoveTo(HWND window, POINT at) {
    QTest::mouseMove(W(window)->windowHandle(), QtPoint(at), 5);
}

void Release(HWND window, POINT at, Mouse button) {
    QTest::mouseRelease(W(window)->windowHandle(), QtButton(button), {}, QtPoint(at));
}

void Click(HWND window, POINT at, Mouse button, unsigned modifiers) {
    QTest::mouseClick(W(window)->windowHandle(), QtButton(button), QtModifiers(modifiers),
                      QtPoint(at));
}

// The click goes to the window at the control's centre, so a control covered by another one does
// not receive it.
void ClickControl(HWND window, int id, Mouse button) {
    Click(window, Centre(ControlRect(window, id)), button);
}

// The keypad's Enter differs from Return in its modifier as well as its key code, so both are set.
// The toolkit passes the key on to the widget with the focus.
void PressKey(HWND window, KeyName key, unsigned modifiers) {
    Qt::KeyboardModifiers qt = QtModifiers(modifiers);
    if (key == KeyName::KeypadEnter)
        qt |= Qt::KeypadModifier;
    QTest::keyClick(W(window)->windowHandle(), QtKey(key), qt);
}

void Wheel(HWND window, POINT at, int notches) {
    // Qt counts wheel angles in eighths of a degree, 120 to the usual notch of 15 degrees: -2
    // notches send -240.
    constexpr int kNotch = 120;
    // childAt gives null where no child lies, and the window itself then takes the event.
    QWidget* under = W(window)->childAt(QtPoint(at));
    QWidget* target = under ? under : W(window);
    const QPointF local = target->mapFrom(W(window), QPointF(at.x, at.y));
    QWheelEvent wheel(local, target->mapToGlobal(local), {}, QPoint(0, notches * kNotch),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

// The target is clamped into the window: 5000 in a window 400 wide becomes 399. The height stays
// that of the thumb, since some styles snap it back when the pointer strays from the bar.
void DragThumbTo(HWND window, int barId, int windowX) {
    const POINT from = Centre(ScrollPartRect(window, barId, ScrollPart::Thumb));
    const POINT to{std::clamp(windowX, 0, W(window)->width() - 1), from.y};
    Press(window, from);
    // Eight moves make it a drag rather than a jump. Multiplying before dividing makes the last
    // one land exactly: from 10 to 15 the first step stays at 10 and the eighth reaches 15.
    for (int step = 1; step <= 8; ++step)
        MoveTo(window, {from.x + (to.x - from.x) * step / 8, from.y});
    Release(window, to);
}

// Separators come back as empty strings, so their places can be checked too. An empty list means
// that no menu opened in time.
std::vector<std::u16string> WaitForMenu() {
    std::vector<std::u16string> entries;
    if (!QTest::qWaitFor([] { return ActiveMenu() != nullptr; }, kWaitBoundMs))
        return entries;
    for (QAction* action : ActiveMenu()->actions())
        entries.push_back(action->isSeparator() ? std::u16string()
                                                : action->text().toStdU16String());
    return entries;
}

// True for any popup, not only for a menu.
bool MenuShown() {
    return QApplication::activePopupWidget() != nullptr;
}

void OpenWindowMenu(HWND window) {
    Click(window, Centre(ControlRect(window, IDC_DRAW_SURFACE)), Mouse::Right);
}

// The text must match in full, including any ampersand or shortcut part. Without an open menu or a
// matching entry nothing happens.
void ChooseMenuEntry(const std::u16string& text) {
    QMenu* menu = ActiveMenu();
    if (!menu)
        return;
    for (QAction* action : menu->actions())
        if (action->text().toStdU16String() == text) {
            // Return triggers the active entry, so the entry is made active first. The loop is
            // left straight after the key, which can close the menu.
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
}

void PressKeyInMenu(KeyName key) {
    if (QMenu* menu = ActiveMenu())
        QTest::keyClick(menu, QtKey(key));
}

void CloseMenu() {
    if (QMenu* menu = ActiveMenu())
        menu->close();
}

// Copies what the box shows, so the result stays usable after the box closes. Null means that the
// modal window is no message box.
std::unique_ptr<MessageBoxSeen> ReadMessageBox(HWND modal) {
    auto* box = qobject_cast<QMessageBox*>(W(modal));
    if (!box)
        return nullptr;
    auto seen = std::make_unique<MessageBoxSeen>();
    seen->text = box->text().toStdU16String();
    // The icon has to be set and also have a picture to draw.
    seen->warningIcon = box->icon() == QMessageBox::Warning && !box->iconPixmap().isNull();
    seen->okOnly = box->standardButtons() == QMessageBox::Ok;
    seen->owner = HandleFromWidget(box->parentWidget());
    return seen;
}

// Sees only the application-wide override cursor, not one set on a single widget.
bool PointerIsBusy() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// Plays a whole drag in the toolkit's order: enter, move, then drop or leave. Each event is
// delivered before sendEvent returns, so the data can live on the stack.
void DropFiles(HWND window, POINT at, const std::vector<std::u16string>& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::u16string& p : files)
        urls << QUrl::fromLocalFile(QString::fromStdU16String(p));
    data.setUrls(urls);
    QWindow* w = W(window)->windowHandle();
    const QPoint point = QtPoint(at);
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(w, &enter);
    QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, {});
    // The answer to the enter carries over as the move's starting state, so a target that accepts
    // on entering need not accept again on each move.
    if (enter.isAccepted()) {
        move.setDropAction(Qt::CopyAction);
        move.accept();
    }
    QApplication::sendEvent(w, &move);
    if (move.isAccepted()) {
        QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, {});
        drop.setDropAction(Qt::CopyAction);
        QApplication::sendEvent(w, &drop);
    } else {
        // A refused drag still has to end, or the toolkit would keep treating it as being over the
        // window.
        QDragLeaveEvent leave;
        QApplication::sendEvent(w, &leave);
    }
    WaitFrames();
}

// Asks which platform plugin is running, not what the environment names.
bool OnWayland() {
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

void TakeOffScreen(HWND window) {
    if (OnWayland()) {
        // Minimized, the compositor stops answering its frames, which the
        // toolkit takes as off screen.
        W(window)->windowHandle()->showMinimized();
        (void)QTest::qWaitFor([&] { return !W(window)->windowHandle()->isExposed(); },
                              kWaitBoundMs);
        return;
    }
    xcb_connection_t* c = Connection();
    if (!c)
        return;
    // Unmapped through X directly, so the toolkit still counts the widget as shown and learns of
    // the change only from the server's events.
    xcb_unmap_window(c, static_cast<xcb_window_t>(W(window)->winId()));
    // xcb buffers its requests; unflushed, the unmap might not reach the server during the wait
    // below.
    xcb_flush(c);
    (void)QTest::qWaitFor([&] { return !W(window)->windowHandle()->isExposed(); }, kWaitBoundMs);
}

void BringBackOnScreen(HWND window) {
    if (OnWayland()) {
        // Only the compositor brings a minimized window back (from its task
        // list or switcher): a client has no request for it.
        W(window)->windowHandle()->showNormal();
        (void)QTest::qWaitFor([&] { return W(window)->windowHandle()->isExposed(); }, kWaitBoundMs);
        return;
    }
    xcb_connection_t* c = Connection();
    if (!c)
        return;
    // The counterpart of the direct unmap: the window is mapped again without a show call on the
    // widget.
    xcb_map_window(c, static_cast<xcb_window_t>(W(window)->winId()));
    xcb_flush(c);
    (void)QTest::qWaitFor([&] { return W(window)->windowHandle()->isExposed(); }, kWaitBoundMs);
}

bool SurfaceOnScreen(HWND window, int surfaceId) {
    // A native child keeps its own exposure while its top-level is unmapped.
    QWindow* gl = GLSurfaceOf(ControlWidget(window, surfaceId));
    // Both have to be exposed; a control without a GL window counts as off screen.
    return gl && gl->isExposed() && W(window)->windowHandle()->isExposed();
}

// Device pixels to a logical one, rounded to a whole number: 1.25 gives 1 and 1.5 gives 2. A
// missing control gives 1.
int SurfaceScale(HWND window, int surfaceId) {
    QWidget* surface = ControlWidget(window, surfaceId);
    return surface ? qRound(surface->devicePixelRatioF()) : 1;
}

Shot ShotOf(const QImage& image) {
    if (image.isNull())
        return {};
    // The conversion makes each pixel a 32-bit 0xffRRGGBB, which the cast to QRgb below relies on;
    // Set then drops the alpha byte.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Shot shot(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            shot.Set(x, y, line[x]);
    }
    return shot;
}

// Reads what is on the screen under X. A Wayland client cannot read the screen, so the last frame
// the surface presented stands in for it there.
Shot GrabSurface(HWND window, int surfaceId) {
    QWidget* top = W(window);
    QWidget* surface = ControlWidget(window, surfaceId);
    if (!surface)
        return {};
    QWindow* gl = GLSurfaceOf(surface);
    if (OnWayland()) {
        // A subsurface that has presented nothing has no buffer and shows
        // nothing of its own, as the X server's black erase shows nothing.
        Shot last = LastPresentedFrame(gl);
        if (last.Null()) {
            // In device pixels, as a presented frame is: 400 by 300 at a ratio of 2 gives 800 by
            // 600. A new Shot is zero-filled, hence black.
            const QSize size = surface->size() * surface->devicePixelRatioF();
            last = Shot(size.width(), size.height());
        }
        return last;
    }
    // Without a native GL window the surface is the plain control.
    const QPixmap shot = gl && gl->handle()
                             ? top->screen()->grabWindow(gl->winId())
                             : top->screen()->grabWindow(top->winId(), surface->x(), surface->y(),
                                                         surface->width(), surface->height());
    return ShotOf(shot.toImage());
}

// Needs a current context, and gives null without one. A pointer that is not null does not prove
// support, since some drivers answer for names they do not know.
GLProc CurrentContextProc(const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<GLProc>(context->getProcAddress(name)) : nullptr;
}

namespace {

// A second context that shares objects such as textures and buffers with the first, so a test can
// look at them from outside the context that made them.
class QtWitness : public SharedContextWitness {
  public:
    explicit QtWitness(QOpenGLContext* current) {
        m_context.setFormat(current->format());
        // Format and sharing take effect at create(), so both are set before it.
        m_context.setShareContext(current);
        m_created = m_context.create();
        // An offscreen surface of the same format lets the context be made current without a
        // window.
        m_surface.setFormat(current->format());
        m_surface.create();
    }
    bool MakeCurrent() override { return m_created && m_context.makeCurrent(&m_surface); }
    // Leaves the thread with no current context; the one that was current before is not put back.
    void DoneCurrent() override { m_context.doneCurrent(); }

  private:
    QOpenGLContext m_context;
    QOffscreenSurface m_surface;
    bool m_created = false;
};

} // namespace

// Call it while the context to be shared is current. Only the context is created here; the current
// one stays in place until MakeCurrent.
std::unique_ptr<SharedContextWitness> WitnessCurrentContext() {
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (!current)
        return nullptr;
    return std::make_unique<QtWitness>(current);
}

std::vector<std::uint32_t> WindowProperty(QWidget* window, const char* name) {
    xcb_connection_t* c = Connection();
    if (!c)
        return {};
    // The true argument asks only for an existing atom. A name unknown to the server comes back as
    // atom 0, the property request then fails, and the result is empty.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, true, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (!atom)
        return {};
    // The length is counted in 32-bit units, so at most 64 values are read.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c,
        xcb_get_property(c, false, static_cast<xcb_window_t>(window->winId()), atom->atom,
                         XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
        nullptr);
    std::free(atom);
    std::vector<std::uint32_t> values;
    // Only 32-bit properties are taken. The length is in bytes, so 16 bytes make 4 values, copied
    // out before the reply is freed.
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    // xcb hands replies over to the caller to free, and free accepts the null of a failed request.
    std::free(reply);
    return values;
}
