#include "platform/Dialog.h"

#include "platform/Icon.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/QtHandles.h"
#include "platform/QtScrollBar.h"
#include "platform/Resource.h"
#include "platform/ScrollBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr int kNoControlId = -1;
const char* const kTemplateDefault = "templateDefault";

// Dialog units: a quarter of the font's average character width across, an
// eighth of its height down, as a dialog manager measures them.
struct DialogUnits {
    int baseX, baseY;
    int X(int units) const { return (units * baseX + 2) / 4; }
    int Y(int units) const { return (units * baseY + 4) / 8; }
};

DialogUnits MeasureUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

bool HasStyle(const QJsonObject& object, const char* style) {
    return object.value(QStringLiteral("style")).toArray().contains(QLatin1String(style)) ||
           object.value(QStringLiteral("exStyle")).toArray().contains(QLatin1String(style));
}

// A window of fixed size at the window manager: the Motif hints that managers
// read for the functions and decorations they offer say move and close only,
// with a title, a border and the window menu. Qt advertises resizing there
// whenever the window's size limits were not yet fixed when its native window
// was made, which for a dialog is always.
void OfferNoResizeOrMinimize(QWidget* window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window->internalWinId())
        return;
    constexpr std::uint32_t kFunctionsAndDecorations = 0x1 | 0x2;
    constexpr std::uint32_t kMove = 0x4, kClose = 0x20;
    constexpr std::uint32_t kBorder = 0x2, kTitle = 0x8, kMenu = 0x10;
    const std::uint32_t hints[5] = {kFunctionsAndDecorations, kMove | kClose,
                                    kBorder | kTitle | kMenu, 0, 0};
    xcb_connection_t* connection = x11->connection();
    // One round trip for the whole run: the atom never changes.
    static const xcb_atom_t atom = [connection] {
        static const char kName[] = "_MOTIF_WM_HINTS";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, false, sizeof kName - 1, kName), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return found;
    }();
    if (atom == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->internalWinId()), atom, atom, 32, 5,
                        hints);
    xcb_flush(connection);
}

// A control a screen reader speaks as one picture, with its name and
// description; what the layer draws it with inside stays out of the tree.
class PictureAccessible : public QAccessibleWidget {
  public:
    explicit PictureAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// Names and roles for screen readers from the template; the visible texts
// are not touched. The toolkit's cache owns the interface from here on and
// drops it with the widget.
void SetAccessibleTexts(QWidget* widget, const QJsonObject& control) {
    const QString name = control.value(QStringLiteral("accessibleName")).toString();
    const QString description = control.value(QStringLiteral("accessibleDescription")).toString();
    if (!name.isEmpty())
        widget->setAccessibleName(name);
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
    if (control.value(QStringLiteral("accessibleRole")).toString() == QLatin1String("graphic"))
        QAccessible::registerAccessibleInterface(new PictureAccessible(widget));
}

// The local files a drag carries; none when it carries anything else as well
// (a web address, another host's file, a folder, text).
std::vector<std::u16string> LocalFiles(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    std::vector<std::u16string> files;
    for (const QUrl& url : data->urls()) {
        // A file of another host names a path here that is not that file.
        const bool local =
            url.isLocalFile() && (url.host().isEmpty() || url.host() == QLatin1String("localhost"));
        const QString path = local ? url.toLocalFile() : QString();
        if (path.isEmpty() || QFileInfo(path).isDir())
            return {};
        files.push_back(path.toStdU16String());
    }
    return files;
}

POINT PointOf(const QDropEvent* event) {
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

} // namespace

class DialogWindow : public QDialog {
  public:
    DialogWindow(CDialog* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}

    // Hidden, not closed: closing a window destroys its native children, and
    // with them a GL surface whose context the owner still needs for its
    // teardown. Hiding ends the modal loop all the same.
    void End(int result) {
        setResult(result);
        hide();
    }

    void ShowWindowMenu(const QPoint& globalPos) {
        if (m_menu)
            m_menu->popup(globalPos);
    }

    QMenu* m_menu = nullptr;
    std::function<void()> m_surfaceShown;

  protected:
    bool event(QEvent* event) override {
        if (event->type() == kSurfaceExposed) {
            if (m_surfaceShown)
                m_surfaceShown();
            return true;
        }
        return QDialog::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const bool plain =
            event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
        if (event->key() == Qt::Key_Escape && plain) {
            m_owner->OnCommand(IDCANCEL);
        } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
            // A focused push button has taken Enter itself before it gets here.
            m_owner->OnCommand(IDOK);
        } else if ((event->key() == Qt::Key_Menu && plain) ||
                   (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
            ShowWindowMenu(mapToGlobal(QPoint(0, 0)));
        } else {
            event->ignore();
        }
    }

    void closeEvent(QCloseEvent* event) override {
        // The close box is the window menu's Close.
        event->ignore();
        m_owner->OnSysCommand(SC_CLOSE, 0);
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        if (event->reason() == QContextMenuEvent::Mouse) {
            QWidget* child = childAt(event->pos());
            if (qobject_cast<QPushButton*>(child) || qobject_cast<QScrollBar*>(child))
                return;
        }
        ShowWindowMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                   : mapToGlobal(QPoint(0, 0)));
    }

    void paintEvent(QPaintEvent*) override { m_owner->OnPaint(); }

    // Local files enter anywhere: only then do the moves that follow reach the
    // window, and each of them says whether its point would take them.
    void dragEnterEvent(QDragEnterEvent* event) override { JudgeDrag(event, true); }
    void dragMoveEvent(QDragMoveEvent* event) override { JudgeDrag(event, false); }

    void dropEvent(QDropEvent* event) override {
        std::vector<std::u16string> files = JudgeDrag(event, false);
        if (files.empty())
            return;
        // Queued: the dragging program waits for the drop to end.
        QTimer::singleShot(0, this,
                           [owner = m_owner, point = PointOf(event), files = std::move(files)] {
                               owner->OnDropFiles(point, files);
                           });
    }

    // A template without a default button has one only while a push button
    // has the focus; the toolkit would go on drawing the last focused one as
    // the default while another window is in front.
    void changeEvent(QEvent* event) override {
        QDialog::changeEvent(event);
        if (event->type() != QEvent::ActivationChange || isActiveWindow())
            return;
        for (QPushButton* button : findChildren<QPushButton*>())
            if (!button->property(kTemplateDefault).toBool())
                button->setDefault(false);
    }

    // Before the window is mapped, when the manager reads its hints.
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        OfferNoResizeOrMinimize(this);
    }

  private:
    // The local files a copy would take, anywhere or at the event's point; when
    // there are none, the event is refused.
    std::vector<std::u16string> JudgeDrag(QDropEvent* event, bool anywhere) {
        std::vector<std::u16string> files;
        if (event->possibleActions() & Qt::CopyAction)
            files = LocalFiles(event->mimeData());
        if (!files.empty() && !anywhere && !m_owner->OnDragFilesOver(PointOf(event), files.size()))
            files.clear();
        if (files.empty()) {
            event->ignore();
        } else {
            event->setDropAction(Qt::CopyAction);
            event->accept();
        }
        return files;
    }

    CDialog* m_owner;
};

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
    bool SurfaceOffScreen() const {
        for (const auto& [id, widget] : controls)
            if (QWindow* surface = GLSurfaceOf(widget); surface && surface->handle())
                return !surface->isExposed() || !window->windowHandle() ||
                       !window->windowHandle()->isExposed();
        return false;
    }
    QWidget* BuildControl(CDialog* owner, const QJsonObject& control, const DialogUnits& du);
};

bool CDialog::Impl::Build(CDialog* owner) {
    ResourceBytes bytes;
    if (!FindResourceBytes(RT_DIALOG, templateId, bytes))
        return false;
    const QJsonObject layout =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(bytes.data),
                                           static_cast<qsizetype>(bytes.size)))
            .object();
    if (layout.isEmpty())
        return false;

    // A window of its own for each modal run.
    controls.clear();
    firstTabStop = nullptr;
    // Without a parent, a dialog opened from another one is owned by it.
    QWidget* parentWidget = parent ? DialogWidget(*parent) : QApplication::activeModalWidget();
    window = std::make_unique<DialogWindow>(owner, parentWidget);
    window->setWindowTitle(layout.value(QStringLiteral("title")).toString());

    // The template's face is the system's dialog font, whatever it is called here.
    QFont font = QApplication::font();
    const QJsonObject fontRecord = layout.value(QStringLiteral("font")).toObject();
    font.setPointSize(fontRecord.value(QStringLiteral("points")).toInt(8));
    font.setItalic(fontRecord.value(QStringLiteral("italic")).toBool(false));
    window->setFont(font);
    const DialogUnits du = MeasureUnits(font);

    // No sizing border, no minimize or maximize box; an application window
    // gets a taskbar entry of its own.
    Qt::WindowFlags flags = (HasStyle(layout, "appwindow") ? Qt::Window : Qt::Dialog) |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (HasStyle(layout, "sysmenu"))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
    const QJsonArray size = layout.value(QStringLiteral("size")).toArray();
    window->setFixedSize(du.X(size.at(0).toInt()), du.Y(size.at(1).toInt()));

    for (const QJsonValue control : layout.value(QStringLiteral("controls")).toArray()) {
        QWidget* widget = BuildControl(owner, control.toObject(), du);
        const int id = control.toObject().value(QStringLiteral("id")).toInt(kNoControlId);
        if (widget && id != kNoControlId)
            controls[id] = widget;
    }

    auto* windowMenu = new QMenu(window.get());
    // The window manager's own entry, in the toolkit's words for it.
    const QString close = QCoreApplication::translate("QMdiSubWindow", "&Close");
    QObject::connect(windowMenu->addAction(close), &QAction::triggered, windowMenu,
                     [owner] { owner->OnSysCommand(SC_CLOSE, 0); });
    window->m_menu = windowMenu;
    // Its timers tick at once whenever its drawing surface comes on screen:
    // what they would present while it is off screen is shown nowhere.
    window->m_surfaceShown = [this, owner] {
        std::vector<std::uintptr_t> running;
        for (const auto& [id, timer] : timers)
            if (timer->isActive())
                running.push_back(id);
        for (std::uintptr_t id : running)
            owner->OnTimer(id);
    };
    menuHandle = {windowMenu, owner};
    menu = std::make_unique<CMenu>(&menuHandle);
    return true;
}

QWidget* CDialog::Impl::BuildControl(CDialog* owner, const QJsonObject& control,
                                     const DialogUnits& du) {
    const QString kind = control.value(QStringLiteral("kind")).toString();
    const QString text = control.value(QStringLiteral("text")).toString();
    const int id = control.value(QStringLiteral("id")).toInt(kNoControlId);
    const QJsonArray rect = control.value(QStringLiteral("rect")).toArray();

    QWidget* widget = nullptr;
    if (kind == QLatin1String("button") || kind == QLatin1String("defbutton")) {
        auto* button = new QPushButton(text, window.get());
        button->setAutoDefault(true);
        button->setDefault(kind == QLatin1String("defbutton"));
        button->setProperty(kTemplateDefault, button->isDefault());
        QObject::connect(button, &QPushButton::clicked, button,
                         [owner, id] { owner->OnCommand(id); });
        widget = button;
    } else if (kind == QLatin1String("static")) {
        auto* label = new QLabel(text, window.get());
        label->setTextFormat(Qt::PlainText);
        widget = label;
    } else if (kind == QLatin1String("icon")) {
        auto* label = new QLabel(window.get());
        if (HICON icon = LoadAppIcon(control.value(QStringLiteral("icon")).toInt())) {
            const int side = GetSystemMetrics(SM_CXICON);
            label->setPixmap(icon->icon.pixmap(side, side));
        }
        widget = label;
    } else if (kind == QLatin1String("hscrollbar")) {
        widget = new WinScrollBar(window.get(), [owner, this, id](unsigned code, unsigned pos) {
            CScrollBar bar;
            bar.Attach(HandleFromWidget(controls[id]));
            owner->OnHScroll(code, pos, &bar);
        });
    } else {
        return nullptr;
    }
    if (id != kNoControlId)
        widget->setObjectName(QString::number(id));
    SetAccessibleTexts(widget, control);
    widget->setGeometry(du.X(rect.at(0).toInt()), du.Y(rect.at(1).toInt()),
                        du.X(rect.at(2).toInt()), du.Y(rect.at(3).toInt()));
    const bool tabStop = HasStyle(control, "tabstop");
    widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
    if (tabStop && !firstTabStop)
        firstTabStop = widget;
    return widget;
}

QWidget* DialogWidget(const CDialog& dialog) {
    return WidgetFromHandle(dialog.GetSafeHwnd());
}

void DDX_Control(CDataExchange* dx, int controlId, CScrollBar& control) {
    if (!control.GetSafeHwnd())
        control.Attach(dx->m_pDlgWnd->GetDlgItem(controlId));
}

CDialog::CDialog(int templateId, CDialog* parent)
    : m_impl(std::make_unique<Impl>(Impl{templateId, parent, {}, {}, nullptr, {}, {}, {}})) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    if (!m_impl->Build(this))
        return -1;
    const bool focusFirstTabStop = OnInitDialog();
    if (focusFirstTabStop && m_impl->firstTabStop)
        m_impl->firstTabStop->setFocus(Qt::OtherFocusReason);
    else
        m_impl->window->setFocus(Qt::OtherFocusReason);
    const int result = m_impl->window->exec();
    // The window's timers end with it.
    for (auto& [id, timer] : m_impl->timers)
        delete timer;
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

std::intptr_t CDialog::SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t) {
    if (message == WM_ICONERASEBKGND) {
        auto* dc = reinterpret_cast<HDC>(wParam);
        if (dc && dc->painter && dc->painter->isActive() && dc->widget)
            dc->painter->fillRect(dc->widget->rect(), dc->widget->palette().window());
        return 1;
    }
    return 0;
}

bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return true;
}

bool CDialog::GetDlgItemRect(int controlId, RECT* rect) const {
    const auto found = m_impl->controls.find(controlId);
    if (found == m_impl->controls.end())
        return false;
    const QRect g = found->second->geometry();
    *rect = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    return true;
}

void CDialog::DragAcceptFiles(bool accept) {
    if (m_impl->window)
        m_impl->window->setAcceptDrops(accept);
}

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

void CDialog::OnSysCommand(unsigned commandId, std::intptr_t) {
    if ((commandId & SC_COMMAND_MASK) == SC_CLOSE)
        OnCancel();
}

void CDialog::OnPaint() {}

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
