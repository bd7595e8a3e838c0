// Pictures opened without the load buttons: named on the command line, or
// dropped on the window from another program.
#include "support/BmpFile.h"
#include "support/DialogDriver.h"
#include "support/FirstPresentedFrame.h"
#include "support/Messages.h"
#include "support/MixReference.h"
#include "support/Seams.h"

#include "app/BlendDlg.h"
#include "app/Resource.h"
#include "gl/ShaderProgram.h"

#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#include <fstream>
#include <tuple>

namespace {

const Picture kRed = SolidPicture(1, 1, {200, 40, 40});
const Picture kBlue = SolidPicture(1, 1, {40, 40, 200});
const Picture kGreen = SolidPicture(1, 1, {40, 200, 40});

class OpenFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        red = files.Write("red.bmp", BmpFile::Solid(4, 4, {200, 40, 40}).Bytes());
        blue = files.Write("blue.bmp", BmpFile::Solid(4, 4, {40, 40, 200}).Bytes());
        green = files.Write("green.bmp", BmpFile::Solid(4, 4, {40, 200, 40}).Bytes());
        BmpFile palette;
        palette.bitCount = 8;
        paletted = files.Write("palette.bmp", palette.Bytes());
        BmpFile topDown;
        topDown.height = -2;
        topDown.pixels = BmpFile::CountingRows(3, 2);
        refused = files.Write("top-down.bmp", topDown.Bytes());
        missing = files.Path("missing.bmp");
    }

    QImage Shown(QWidget* window) { return GrabSurface(window, IDC_DRAW_SURFACE); }

    TempFiles files;
    std::u16string red, blue, green, paletted, refused, missing;
    std::vector<std::u16string> messages;
    std::vector<int> shapes;
    std::vector<bool> windowShown;
    // What the pointer and the window were when each message came.
    ScopedMessageRecorder recorder{[this](std::u16string_view text) {
        messages.emplace_back(text);
        const QCursor* cursor = QApplication::overrideCursor();
        shapes.push_back(cursor ? cursor->shape() : -1);
        windowShown.push_back(QApplication::activeModalWidget() &&
                              QApplication::activeModalWidget()->isVisible());
    }};
    CBlendDlg dialog;
};

// Named on the command line: shown from the first frame presented on, a side
// whose file cannot be used keeping its built-in picture; the buttons'
// messages come once the window shows, with no busy pointer. No names leave
// start-up as it was.
TEST_F(OpenFilesTest, CommandLinePicturesShowFromTheFirstFrame) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    struct Case {
        const char* what;
        std::vector<std::u16string> paths;
        Picture left, right;
        std::vector<std::u16string> messages;
    };
    const std::vector<Case> cases = {
        {"none", {}, first, second, {}},
        {"one", {red}, kRed, second, {}},
        {"two", {red, blue}, kRed, kBlue, {}},
        {"a missing file", {missing, blue}, first, kBlue, {}},
        {"not 24-bit", {paletted}, first, second, {kOnly24}},
        {"not 24-bit, then one that is", {paletted, blue}, first, kBlue, {kOnly24}},
        {"refused by the driver", {red, refused}, kRed, Picture{}, {kUploadFailed}},
        {"both unusable", {paletted, refused}, first, Picture{}, {kOnly24, kUploadFailed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case's window opens a context of its own.
        CShaderProgram::ForgetSharedProgram();
        messages.clear();
        shapes.clear();
        windowShown.clear();
        CBlendDlg started;
        started.OpenAtStart(c.paths);
        const FirstPresentedFrame firstFrame;
        RunModal(started, [&](QWidget* window) {
            // Never a built-in picture where a file was named: not in the
            // first frame presented, nor in any after it.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !firstFrame.Image().isNull(); }, 20000))
                << "awaited the first frame presented; none came";
            EXPECT_TRUE(ShowsMix(firstFrame.Image(), c.left, c.right, 0.5)) << "the first frame";
            EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), c.left, c.right, 0.5); }));
            EXPECT_EQ(Control<QScrollBar>(window, IDC_BLEND_SCROLL)->value(), 128);
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return messages.size() >= c.messages.size(); }, 20000))
                << "awaited " << c.messages.size() << " messages, saw " << messages.size();
        });
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(shapes, std::vector<int>(c.messages.size(), -1)) << "a busy pointer";
        EXPECT_EQ(windowShown, std::vector<bool>(c.messages.size(), true))
            << "a message before the window shows";
    }
}

// The box about a named file that cannot be used is a real one, and stands
// over the program's window as a button's would.
TEST_F(OpenFilesTest, MessageAboutANamedFileStandsOverTheWindow) {
    const ScopedMessageRecorder realBoxes{nullptr};
    QString said;
    QWidget* owner = nullptr;
    bool ownerShown = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        said = box->text();
        owner = box->parentWidget();
        ownerShown = owner && owner->isVisible();
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start();
    CBlendDlg started;
    started.OpenAtStart({paletted});
    RunModal(started, [&](QWidget* window) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return owner != nullptr; }, 20000))
            << "awaited the message box; none showed";
        EXPECT_EQ(owner, window);
        EXPECT_TRUE(ownerShown) << "the box came before its window";
        EXPECT_EQ(said.toStdU16String(), kOnly24);
    });
}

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

TEST_F(OpenFilesTest, DroppedFilesLoadIntoThePictureOfWhereTheyFall) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    RunModal(dialog, [&](QWidget* window) {
        const auto at = [&](int id, double fx = 0.5) {
            const QRect r = Control<QWidget>(window, id)->geometry();
            return QPoint(r.left() + int(r.width() * fx), r.center().y());
        };
        const QPoint leftHalf = at(IDC_DRAW_SURFACE, 0.1), rightHalf = at(IDC_DRAW_SURFACE, 0.9);
        const QPoint bar = at(IDC_BLEND_SCROLL), button1 = at(IDC_LOAD_BMP1),
                     button2 = at(IDC_LOAD_BMP2);
        QMimeData data;

        // The pointer says no over the scroll bar and yes over every target.
        DragSeen seen = Drag(window, {bar, leftHalf, bar, button2}, *Files(&data, {red}));
        EXPECT_EQ(seen.wouldTake, (std::vector<bool>{false, true, false, true}));
        EXPECT_TRUE(seen.taken);
        EXPECT_EQ(seen.action, Qt::CopyAction) << "never a move of the user's file";
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, kRed, 0.5); }));

        EXPECT_TRUE(Drag(window, {leftHalf}, *Files(&data, {blue})).taken);
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), kBlue, kRed, 0.5); }));
        EXPECT_TRUE(Drag(window, {button1}, *Files(&data, {red})).taken);
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), kRed, kRed, 0.5); }));
        EXPECT_TRUE(Drag(window, {rightHalf}, *Files(&data, {blue})).taken);
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), kRed, kBlue, 0.5); }));

        // The halves meet exactly in the middle: its column is the right
        // half's first, and the one to its left the left half's last.
        const QRect surface = Control<QWidget>(window, IDC_DRAW_SURFACE)->geometry();
        const int middle = surface.left() + surface.width() / 2;
        EXPECT_TRUE(
            Drag(window, {QPoint(middle, surface.center().y())}, *Files(&data, {green})).taken);
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), kRed, kGreen, 0.5); }))
            << "dropped on the middle column, x " << middle;
        EXPECT_TRUE(
            Drag(window, {QPoint(middle - 1, surface.center().y())}, *Files(&data, {blue})).taken);
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), kBlue, kGreen, 0.5); }))
            << "dropped one column left of the middle, x " << middle - 1;

        // Two files at once, wherever they fall: the first is picture 1, the
        // second picture 2, seen at both ends of the mix, from pictures that
        // neither order (nor the first file alone) would leave as they are.
        EXPECT_TRUE(Drag(window, {rightHalf}, *Files(&data, {blue, green})).taken);
        QScrollBar* mix = Control<QScrollBar>(window, IDC_BLEND_SCROLL);
        DragThumbTo(window, mix, 0);
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), kBlue, kGreen, 0.0); }));
        DragThumbTo(window, mix, window->width());
        EXPECT_TRUE(
            Eventually([&] { return ShowsMix(Shown(window), kBlue, kGreen, 255.0 / 256.0); }));
        EXPECT_TRUE(messages.empty());

        // A failure says what the buttons would say, with the busy pointer.
        EXPECT_TRUE(Drag(window, {leftHalf}, *Files(&data, {paletted})).taken);
        EXPECT_EQ(messages, std::vector{kOnly24});
        EXPECT_EQ(shapes, std::vector{int(Qt::WaitCursor)});
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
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
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }));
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
            EXPECT_TRUE(
                Eventually([&] { return !ShowsMix(Shown(window), *expected, second, 0.5); }));
            EXPECT_TRUE(drag(list).taken);
            EXPECT_TRUE(
                Eventually([&] { return ShowsMix(Shown(window), *expected, second, 0.5); }));
        }
        EXPECT_TRUE(drag(endless).taken);
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), kBlue, kRed, 0.5); }));

        for (const char* refused :
             {"file:///tmp/a%00.bmp", "file:///tmp/a%2Fb.bmp", "file:///tmp/a%G0.bmp",
              "file:///tmp/a.bmp%0", "file:///tmp/a.bmp?size=2", "file:///tmp/a.bmp#top",
              "file://otherhost/tmp/a.bmp", "file:tmp/a.bmp", "files:///tmp/a.bmp",
              "file:///tmp/a\x01.bmp"}) {
            const DragSeen seen = drag(QByteArray(refused) + "\r\nfile://" + redPath);
            EXPECT_EQ(seen.wouldTake, std::vector<bool>{false}) << refused;
            EXPECT_FALSE(seen.taken) << refused;
        }
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), kBlue, kRed, 0.5); }));
    });
    qInstallMessageHandler(before);
    EXPECT_TRUE(toolkitSaid.filter(QStringLiteral("filename")).isEmpty())
        << toolkitSaid.join(u'\n').toStdString();
    EXPECT_TRUE(messages.empty());
}

} // namespace
