// Dropped files as only the Qt implementation sees them: the toolkit's drag
// events with the pointer's answer at every move and the drop's action, the
// data as the dragging program hands it over, and the X server's focus.
#include "app/OpenFilesFixture.h"

#include "support/qt/QtDialogDriver.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <xcb/xcb.h>

#include <fstream>
#include <tuple>

namespace {

// A drag from another program as the window system hands it to the window:
// an enter, then a move at every point (the first included) whose answer sets
// the pointer, and a drop at the last point.
struct DragSeen {
    std::vector<bool> wouldTake;
    bool taken = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

DragSeen Drag(QWidget* window, const std::vector<QPoint>& points, const QMimeData& data,
              Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
    QWindow* w = window->windowHandle();
    DragSeen seen;
    QDragEnterEvent enter(points.front(), actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(w, &enter);
    Qt::DropAction last = enter.isAccepted() ? enter.dropAction() : Qt::IgnoreAction;
    for (const QPoint& point : points) {
        QDragMoveEvent move(point, actions, &data, Qt::LeftButton, {});
        if (last != Qt::IgnoreAction && (actions & last)) {
            move.setDropAction(last);
            move.accept();
        }
        QApplication::sendEvent(w, &move);
        last = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
        seen.wouldTake.push_back(move.isAccepted());
    }
    if (last != Qt::IgnoreAction) {
        QDropEvent drop(points.back(), actions, &data, Qt::LeftButton, {});
        drop.setDropAction(last);
        QApplication::sendEvent(w, &drop);
        seen.taken = drop.isAccepted();
        seen.action = drop.dropAction();
    } else {
        QDragLeaveEvent leave;
        QApplication::sendEvent(w, &leave);
    }
    WaitFrames();
    return seen;
}

QMimeData* Files(QMimeData* data, const std::vector<std::u16string>& paths) {
    QList<QUrl> urls;
    for (const std::u16string& p : paths)
        urls << QUrl::fromLocalFile(QString::fromStdU16String(p));
    data->setUrls(urls);
    return data;
}
// The pointer says no over the scroll bar and yes over every target, and a
// drop is never a move of the user's file.
TEST_F(OpenFilesTest, PointerSaysWhereADropWouldBeTaken) {
    const Picture first = BuiltInPicture(IDB_PICTURE1);
    RunModal(dialog, [&](QWidget* window) {
        const auto at = [&](int id, double fx = 0.5) {
            const QRect r = Control<QWidget>(window, id)->geometry();
            return QPoint(r.left() + int(r.width() * fx), r.center().y());
        };
        QMimeData data;
        const DragSeen seen = Drag(window,
                                   {at(IDC_BLEND_SCROLL), at(IDC_DRAW_SURFACE, 0.1),
                                    at(IDC_BLEND_SCROLL), at(IDC_LOAD_BMP2)},
                                   *Files(&data, {red}));
        EXPECT_EQ(seen.wouldTake, (std::vector<bool>{false, true, false, true}));
        EXPECT_TRUE(seen.taken);
        EXPECT_EQ(seen.action, Qt::CopyAction) << "never a move of the user's file";
        EXPECT_TRUE(Eventually(
            [&] { return ShowsMix(Shown(HandleFromWidget(window)), first, kRed, 0.5); }));
    });
}

// A message after a drop stands over the program's window, as after a
// button, though another program's window is the active one then.
TEST_F(OpenFilesTest, MessageAfterADropBelongsToTheWindow) {
    const ScopedMessageRecorder realBoxes(nullptr);
    QWidget* owner = nullptr;
    RunModal(dialog, [&](QWidget* window) {
        // The keyboard focus goes to no window of ours, as when the file
        // manager the files come from has it.
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        ASSERT_NE(x11, nullptr);
        xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
        xcb_flush(x11->connection());
        ASSERT_TRUE(
            QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }, kWaitBoundMs));
        WhenModalShows(window, [&](QWidget* box) {
            owner = box->parentWidget();
            box->close();
        });
        QMimeData data;
        const QPoint centre = Control<QWidget>(window, IDC_DRAW_SURFACE)->geometry().center();
        EXPECT_TRUE(Drag(window, {centre}, *Files(&data, {paletted})).taken);
        (void)QTest::qWaitFor([&] { return owner != nullptr; }, kWaitBoundMs);
        EXPECT_EQ(owner, window);
    });
}

TEST_F(OpenFilesTest, OnlyLocalFilesAreTaken) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    RunModal(dialog, [&](QWidget* window) {
        const QPoint centre = Control<QWidget>(window, IDC_DRAW_SURFACE)->geometry().center();
        QMimeData web, otherHost, folder, mixed, text, moveOnly;
        web.setUrls({QUrl(QStringLiteral("https://example.org/picture.bmp"))});
        QUrl remote = QUrl::fromLocalFile(QString::fromStdU16String(red));
        remote.setHost(QStringLiteral("otherhost"));
        otherHost.setUrls({remote});
        folder.setUrls({QUrl::fromLocalFile(QDir::tempPath())});
        mixed.setUrls({QUrl::fromLocalFile(QString::fromStdU16String(red)),
                       QUrl(QStringLiteral("https://example.org/picture.bmp"))});
        text.setText(QString::fromStdU16String(red));
        Files(&moveOnly, {red});
        for (const auto& [what, data, actions] :
             {std::tuple{"web address", &web, Qt::DropActions(Qt::CopyAction)},
              std::tuple{"another host's file", &otherHost, Qt::DropActions(Qt::CopyAction)},
              std::tuple{"folder", &folder, Qt::DropActions(Qt::CopyAction)},
              std::tuple{"file and web address", &mixed, Qt::DropActions(Qt::CopyAction)},
              std::tuple{"text naming a file", &text, Qt::DropActions(Qt::CopyAction)},
              std::tuple{"move only", &moveOnly, Qt::DropActions(Qt::MoveAction)}}) {
            const DragSeen seen = Drag(window, {centre}, *data, actions);
            EXPECT_EQ(seen.wouldTake, std::vector<bool>{false}) << what;
            EXPECT_FALSE(seen.taken) << what;
        }
        EXPECT_TRUE(Eventually(
            [&] { return ShowsMix(Shown(HandleFromWidget(window)), first, second, 0.5); }));
    });
    EXPECT_TRUE(messages.empty());
}

// A list of URIs as a dragging program hands it over, byte for byte: the
// toolkit's own data would turn bytes into addresses and back.
class UriListFromAnotherProgram : public QMimeData {
  public:
    explicit UriListFromAnotherProgram(QByteArray list) : m_list(std::move(list)) {}
    QStringList formats() const override { return {QStringLiteral("text/uri-list")}; }
    bool hasFormat(const QString& type) const override { return formats().contains(type); }

  protected:
    QVariant retrieveData(const QString& type, QMetaType) const override {
        return hasFormat(type) ? QVariant(m_list) : QVariant();
    }

  private:
    QByteArray m_list;
};

// A list of URIs as file managers send it, read as bytes: this host's files
// in each spelling load, a name in another encoding than UTF-8 opens its file,
// and a list of a million entries is read only as far as its first two files.
// What cannot name a file of this host is refused while dragging, without a
// word from the toolkit.
TEST_F(OpenFilesTest, DroppedUrisNameTheirFilesByteForByte) {
    const Picture second = BuiltInPicture(IDB_PICTURE2);
    const QByteArray dir =
        QFile::encodeName(QFileInfo(QString::fromStdU16String(red)).absolutePath());
    const QByteArray latin = dir + "/\xFF\xFEred.bmp";
    {
        const std::vector<unsigned char> bytes = BmpFile::Solid(4, 4, {200, 40, 40}).Bytes();
        std::ofstream(latin.constData(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    const QByteArray redPath = QFile::encodeName(QString::fromStdU16String(red));
    const QByteArray bluePath = QFile::encodeName(QString::fromStdU16String(blue));
    QByteArray endless = "# a comment\r\nfile://" + bluePath + "\r\nfile://" + redPath + "\r\n";
    for (int i = 0; i < 1'500'000; ++i)
        endless += "https://example.org/\r\n";

    static QStringList toolkitSaid;
    toolkitSaid.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { toolkitSaid << text; });
    RunModal(dialog, [&](QWidget* window) {
        const QRect surface = Control<QWidget>(window, IDC_DRAW_SURFACE)->geometry();
        const QPoint leftHalf(surface.left() + surface.width() / 10, surface.center().y());
        const auto drag = [&](const QByteArray& list) {
            return Drag(window, {leftHalf}, UriListFromAnotherProgram(list));
        };
        const QByteArray latinUri = "file://" + dir.toPercentEncoding("/") + "/%FF%FEred.bmp\r\n";
        for (const auto& [list, expected, other] :
             {std::tuple{"file://localhost" + redPath, &kRed, "file://" + bluePath},
              std::tuple{"file://LocalHost" + bluePath, &kBlue, "file://" + redPath},
              std::tuple{"file:" + redPath, &kRed, "file://" + bluePath},
              std::tuple{latinUri, &kRed, "file://" + bluePath}}) {
            SCOPED_TRACE(list.toStdString());
            // The other colour first, so that the load is seen to change it.
            ASSERT_TRUE(drag(other).taken);
            EXPECT_TRUE(Eventually([&] {
                return !ShowsMix(Shown(HandleFromWidget(window)), *expected, second, 0.5);
            }));
            EXPECT_TRUE(drag(list).taken);
            EXPECT_TRUE(Eventually(
                [&] { return ShowsMix(Shown(HandleFromWidget(window)), *expected, second, 0.5); }));
        }
        EXPECT_TRUE(drag(endless).taken);
        EXPECT_TRUE(Eventually(
            [&] { return ShowsMix(Shown(HandleFromWidget(window)), kBlue, kRed, 0.5); }));

        for (const char* refused :
             {"file:///tmp/a%00.bmp", "file:///tmp/a%2Fb.bmp", "file:///tmp/a%G0.bmp",
              "file:///tmp/a.bmp%0", "file:///tmp/a.bmp?size=2", "file:///tmp/a.bmp#top",
              "file://otherhost/tmp/a.bmp", "file:tmp/a.bmp", "files:///tmp/a.bmp",
              "file:///tmp/a\x01.bmp"}) {
            const DragSeen seen = drag(QByteArray(refused) + "\r\nfile://" + redPath);
            EXPECT_EQ(seen.wouldTake, std::vector<bool>{false}) << refused;
            EXPECT_FALSE(seen.taken) << refused;
        }
        EXPECT_TRUE(Eventually(
            [&] { return ShowsMix(Shown(HandleFromWidget(window)), kBlue, kRed, 0.5); }));
    });
    qInstallMessageHandler(before);
    EXPECT_TRUE(toolkitSaid.filter(QStringLiteral("filename")).isEmpty())
        << toolkitSaid.join(u'\n').toStdString();
    EXPECT_TRUE(messages.empty());
}

} // namespace
