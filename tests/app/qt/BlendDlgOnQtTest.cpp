// The main window's cases that only the Qt implementation runs: what they
// look at is the toolkit's own (its open dialog's widgets, its default-button
// look, its icon and painting) or the X server's (a window manager's hints,
// what an uncovered window shows), or a POSIX FIFO.
#include "app/BlendDlgFixture.h"

#include "support/Messages.h"
#include "support/MixReference.h"
#include "support/qt/QtDialogDriver.h"

#include "platform/Icon.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <sys/stat.h>

namespace {

// Types the whole path into the real open dialog and presses Enter, as a
// person would; the completer's list, when it has opened, takes an Enter of
// its own. The list opens when its folder has been read, which on a busy
// machine may be after an Enter, and its Enter may leave the name field
// changed: as a person would, the path is typed again and Enter pressed
// again until the dialog goes, within one bound for it all.
void TypePathAndEnter(QFileDialog* open, const QString& path) {
    constexpr int kStepMs = 2000;
    auto* name = open->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    QElapsedTimer elapsed;
    elapsed.start();
    while (open->isVisible() && elapsed.elapsed() < kWaitBoundMs) {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Return);
            // The list's Enter may take the name and end the dialog with the list
            // still the active popup.
            (void)QTest::qWaitFor(
                [&] { return QApplication::activePopupWidget() != popup || !open->isVisible(); },
                kStepMs);
            continue;
        }
        if (name->text() != path) {
            name->selectAll();
            QTest::keyClicks(name, path);
        }
        QTest::keyClick(name, Qt::Key_Return);
        (void)QTest::qWaitFor(
            [&] { return !open->isVisible() || QApplication::activePopupWidget(); }, kStepMs);
    }
    EXPECT_FALSE(open->isVisible()) << "the dialog still open after a typed path and Enter; its "
                                       "name field holds "
                                    << name->text().toStdString();
}

// After the first frame the surface has no background for the window system
// to erase it to: a window moved off it leaves what was there until the next
// frame, never a black flash. Ticks 10 s apart keep that next frame away.
TEST_F(BlendDlgTest, UncoveredSurfaceNeverFlashesBlack) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    SlowTickDlg slow;
    RunModal(slow, [&](QWidget* window) {
        ASSERT_TRUE(Eventually(
            [&] { return ShowsMix(Shown(HandleFromWidget(window)), first, second, 0.5); }, 8000));
        QWidget* surface = Control<QWidget>(window, IDC_DRAW_SURFACE);
        QWidget cover;
        cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        cover.setAutoFillBackground(true);
        QPalette white = cover.palette();
        white.setColor(QPalette::Window, Qt::white);
        cover.setPalette(white);
        cover.setGeometry(QRect(surface->mapToGlobal(QPoint(0, 0)), surface->size()));
        cover.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
        const auto covered = [&] {
            const Shot shown = Shown(HandleFromWidget(window));
            return !shown.Null() && shown.At(shown.width / 2, shown.height / 2) == 0xFFFFFF;
        };
        ASSERT_TRUE(QTest::qWaitFor(covered, 8000)) << "the cover never showed over the surface";
        const auto ticks = slow.exposedAtTick.size();
        // The grab's request follows the unmap on the same connection: what it
        // reads is what the server left once the cover went.
        cover.hide();
        EXPECT_FALSE(AllBlack(Shown(HandleFromWidget(window))))
            << "the uncovered surface was erased to black";
        EXPECT_EQ(slow.exposedAtTick.size(), ticks) << "a tick came between";
    });
}

// A screen reader sets the factor exactly as the thumb does: position / 256.
TEST_F(BlendDlgTest, ScreenReaderSetsTheFactorAsTheThumbDoes) {
    RunModal(dialog, [&](QWidget* window) {
        QScrollBar* bar = Control<QScrollBar>(window, IDC_BLEND_SCROLL);
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(bar);
        ASSERT_NE(reader, nullptr);
        ASSERT_NE(reader->valueInterface(), nullptr);
        for (int position : {1, 255, 127}) {
            reader->valueInterface()->setCurrentValue(position);
            EXPECT_EQ(bar->value(), position);
            EXPECT_TRUE(Eventually(FactorDrawnIs(float(position) / 256.0f)))
                << "set to " << position;
        }
    });
}

TEST_F(BlendDlgTest, RealOpenDialogListsBmpFilesAndTakesATypedPath) {
    const ScopedFileDialog realDialog(nullptr);
    const Picture orange = SolidPicture(1, 1, {240, 140, 20});
    const QString photo = QString::fromStdU16String(SolidFile("PHOTO.BMP", {240, 140, 20}));
    SolidFile("small.bmp", {1, 2, 3});
    files.Write("notes.txt", {'x'});
    const QString folder = QFileInfo(photo).absolutePath();
    const Picture second = BuiltInPicture(IDB_PICTURE2);

    QStringList listed;
    QString initialName;
    QStringList filters;
    RunModal(dialog, [&](QWidget* window) {
        WhenModalShows(window, [&](QWidget* modal) {
            auto* open = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(open, nullptr);
            filters = open->nameFilters();
            auto* name = open->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            initialName = name->text();

            open->setDirectory(folder);
            auto* view = open->findChild<QAbstractItemView*>(QStringLiteral("listView"));
            ASSERT_NE(view, nullptr);
            (void)QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 2; },
                                  20000);
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                listed << view->model()->index(row, 0, view->rootIndex()).data().toString();

            TypePathAndEnter(open, photo);
        });
        Click(window, Control<QPushButton>(window, IDC_LOAD_BMP1));
        WaitFrames();
        EXPECT_TRUE(Eventually(
            [&] { return ShowsMix(Shown(HandleFromWidget(window)), orange, second, 0.5); }));
    });
    EXPECT_EQ(initialName, "*.bmp");
    EXPECT_EQ(filters.join(u',').toStdString(), "*.bmp");
    listed.sort();
    EXPECT_EQ(listed.join(u',').toStdString(), "PHOTO.BMP,small.bmp");
}

// A FIFO named like a picture, its name typed into the real open dialog (which
// does not list it): the reader refuses it at once, and the window goes on
// drawing and answering with its pictures unchanged.
TEST_F(BlendDlgTest, FifoChosenInTheOpenDialogLeavesTheWindowAnswering) {
    const ScopedFileDialog realDialog(nullptr);
    const QString folder = QFileInfo(QString::fromStdU16String(files.Path("x"))).absolutePath();
    const QString fifo = folder + "/x.bmp";
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // A picture beside it, so that the listing is known to be done when it shows.
    SolidFile("y.bmp", {1, 2, 3});
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    int listed = -1;
    bool handedBack = false;
    RunModal(dialog, [&](QWidget* window) {
        WhenModalShows(window, [&](QWidget* modal) {
            auto* open = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(open, nullptr);
            open->setDirectory(folder);
            auto* view = open->findChild<QAbstractItemView*>(QStringLiteral("listView"));
            ASSERT_NE(view, nullptr);
            (void)QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) >= 1; },
                                  kWaitBoundMs);
            listed = view->model()->rowCount(view->rootIndex());
            TypePathAndEnter(open, fifo);
            handedBack = !open->isVisible();
        });
        Click(window, Control<QPushButton>(window, IDC_LOAD_BMP2));
        ASSERT_TRUE(handedBack) << "the dialog kept the FIFO's name";
        EXPECT_TRUE(Eventually(
            [&] { return ShowsMix(Shown(HandleFromWidget(window)), first, second, 0.5); }));
        DragThumbTo(HandleFromWidget(window), IDC_BLEND_SCROLL, 0);
        EXPECT_EQ(Control<QScrollBar>(window, IDC_BLEND_SCROLL)->value(), 0);
        EXPECT_TRUE(Eventually(
            [&] { return ShowsMix(Shown(HandleFromWidget(window)), first, second, 0.0); }));
    });
    EXPECT_EQ(listed, 1) << "the FIFO listed beside the picture, or the listing never came";
    EXPECT_TRUE(log.texts.empty());
}

// Besides the system's own ways, the window menu opens from a right-click
// anywhere outside the buttons and the slider, the Menu key and Shift+F10
// (window managers differ in what they offer), with Close first, and its
// entries answer their access keys; a right-click on a button shows none.
TEST_F(BlendDlgTest, WindowMenuOpensFromTheMouseAndTheKeyboardAnywhere) {
    RunModal(dialog, [&](QWidget* window) {
        const HWND handle = HandleFromWidget(window);
        Click(handle, Centre(ControlRect(handle, IDC_DRAW_SURFACE)), Mouse::Right);
        std::vector<std::u16string> entries = WaitForMenu();
        ASSERT_FALSE(entries.empty()) << "no menu for a right-click on the surface";
        EXPECT_EQ(entries.front(), u"&Close");
        bool opened = false;
        WhenModalShows(window, [&](QWidget* box) {
            opened = true;
            EXPECT_EQ(box->windowTitle(), "About Velmora");
            Key(box, Qt::Key_Escape);
        });
        PressKeyInMenu(KeyName::A);
        EXPECT_TRUE(WaitFor([&] { return opened; })) << "the about entry's access key";

        for (auto [key, modifiers] :
             {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers{}}, {Qt::Key_F10, Qt::ShiftModifier}}) {
            Key(window, key, modifiers);
            entries = WaitForMenu();
            ASSERT_FALSE(entries.empty()) << "no menu for key " << key;
            EXPECT_EQ(entries.back(), u"&About Velmora...");
            CloseMenu();
            EXPECT_TRUE(WaitFor([] { return !MenuShown(); }));
        }
        ClickControl(handle, IDC_LOAD_BMP2, Mouse::Right);
        Pump(50);
        EXPECT_FALSE(MenuShown());
    });
}

// What a window manager reads: no size but the window's own, and, for both
// windows, move and close as the only functions; of the decorations the
// border, the title and the window menu, without resize handles or the
// minimize and maximize boxes.
TEST_F(BlendDlgTest, NoWindowManagerCanOfferResizeMinimizeOrMaximize) {
    const auto expectFixed = [](QWidget* w, const char* which) {
        SCOPED_TRACE(which);
        const std::vector<std::uint32_t> motif = WindowProperty(w, "_MOTIF_WM_HINTS");
        ASSERT_GE(motif.size(), 3u);
        // Functions: every one (all), or only those listed; decorations likewise.
        constexpr std::uint32_t kFunctionsSet = 0x1, kDecorationsSet = 0x2, kAll = 0x1, kMove = 0x4,
                                kClose = 0x20, kBorder = 0x2, kResizeHandles = 0x4, kTitle = 0x8,
                                kMenu = 0x10, kMinimizeBox = 0x20, kMaximizeBox = 0x40;
        ASSERT_EQ(motif[0] & (kFunctionsSet | kDecorationsSet), kFunctionsSet | kDecorationsSet);
        EXPECT_EQ(motif[1], kMove | kClose) << "no resize, minimize or maximize";
        EXPECT_EQ(motif[2] & (kAll | kResizeHandles | kMinimizeBox | kMaximizeBox), 0u);
        EXPECT_EQ(motif[2] & (kBorder | kTitle | kMenu), kBorder | kTitle | kMenu);
        // WM_NORMAL_HINTS: flags, x, y, w, h, min w, min h, max w, max h.
        const std::vector<std::uint32_t> size = WindowProperty(w, "WM_NORMAL_HINTS");
        ASSERT_GE(size.size(), 9u);
        constexpr std::uint32_t kMinSize = 0x10, kMaxSize = 0x20;
        EXPECT_EQ(size[0] & (kMinSize | kMaxSize), kMinSize | kMaxSize);
        EXPECT_EQ(size[5], size[7]);
        EXPECT_EQ(size[6], size[8]);
        EXPECT_EQ(int(size[5]), w->width() * w->devicePixelRatio());
    };
    RunModal(dialog, [&](QWidget* window) {
        expectFixed(window, "main window");
        WhenModalShows(window, [&](QWidget* box) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
            expectFixed(box, "about box");
        });
        dialog.OnSysCommand(IDM_ABOUTBOX, 0);
    });
}

// The icon of the title bar, the task bar and every dialog is see-through
// where its art is, at every size it comes in, and opaque in its middle.
TEST_F(BlendDlgTest, WindowIconIsTransparentInItsCorners) {
    QIcon icon;
    RunModal(dialog, [&](QWidget* window) { icon = window->windowIcon(); });
    ASSERT_FALSE(icon.isNull());
    for (int side : {16, 32, 48}) {
        SCOPED_TRACE(side);
        const QImage image = icon.pixmap(side, side).toImage();
        ASSERT_EQ(image.width(), side);
        for (QPoint corner :
             {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)})
            EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
        EXPECT_EQ(image.pixelColor(side / 2, side / 2).alpha(), 255);
    }
}

TEST_F(BlendDlgTest, MinimizedWindowPaintsItsIconInTheMiddle) {
    RunModal(dialog, [&](QWidget* window) {
        EXPECT_EQ(dialog.OnQueryDragIcon(), LoadAppIcon(IDR_MAINFRAME));
        window->setWindowState(Qt::WindowMinimized);
        const QImage painted = window->grab().toImage();
        window->setWindowState(Qt::WindowNoState);
        // The icon's sun sits up and to the left of its middle; its tile fills the rest.
        const QPoint middle(painted.width() / 2, painted.height() / 2);
        const QColor corner = painted.pixelColor(2, 2);
        const QColor centre = painted.pixelColor(middle);
        EXPECT_EQ(corner, window->palette().window().color()) << "background erased";
        EXPECT_NE(centre, corner) << "icon drawn over the middle";
        EXPECT_EQ(painted.pixelColor(middle + QPoint(40, 40)), corner) << "icon is 32 pixels";
    });
}

// With no default button in the template, only a focused button is drawn as
// the default: while another window of the program is in front, neither is.
TEST_F(BlendDlgTest, NoButtonLooksDefaultWhileTheWindowIsInactive) {
    RunModal(dialog, [&](QWidget* window) {
        auto* first = Control<QPushButton>(window, IDC_LOAD_BMP1);
        auto* second = Control<QPushButton>(window, IDC_LOAD_BMP2);
        Key(window, Qt::Key_Tab);
        ASSERT_EQ(window->focusWidget(), second);
        EXPECT_TRUE(second->isDefault());
        bool checked = false;
        WhenModalShows(window, [&](QWidget* box) {
            // The box's window counts as active while its owner still has the
            // focus (one transient chain), so wait until it has taken it.
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return QApplication::activeWindow() == box; }, 20000));
            EXPECT_FALSE(first->isDefault());
            EXPECT_FALSE(second->isDefault());
            checked = true;
            box->close();
        });
        dialog.OnSysCommand(IDM_ABOUTBOX, 0);
        EXPECT_TRUE(checked);
        // Back in front, the focused button is the default again.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        EXPECT_EQ(window->focusWidget(), second);
        EXPECT_TRUE(QTest::qWaitFor([&] { return second->isDefault(); }, 20000));
    });
}

// On Wayland a minimized window hears nothing of it but that its compositor
// stops answering its frames, and then draws nothing. Only the compositor
// brings it back (from its task list): the whole round runs on X, as
// HiddenWindowDrawsNothingAndDrawsAtOnceWhenBack.
TEST_F(BlendDlgTest, MinimizedOnWaylandDrawsNothing) {
    if (!OnWayland())
        GTEST_SKIP() << "on X, HiddenWindowDrawsNothingAndDrawsAtOnceWhenBack checks it and more";
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    SlowTickDlg slow;
    RunModal(slow, [&](HWND window) {
        ASSERT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }, 8000));
        slow.SetTimer(0, 16, nullptr);
        TakeOffScreen(window);
        ASSERT_TRUE(WaitFor([&] { return !SurfaceOnScreen(window, IDC_DRAW_SURFACE); }))
            << "awaited the surface off screen once the window was minimized";
        const auto hidden = slow.exposedAtTick.size();
        Pump(300);
        EXPECT_EQ(slow.exposedAtTick.size(), hidden) << "ticks delivered while minimized";
    });
}

} // namespace
