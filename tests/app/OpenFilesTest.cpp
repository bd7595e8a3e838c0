// Pictures opened without the load buttons: named on the command line, or
// dropped on the window from another program.
#include "support/BmpFile.h"
#include "support/DialogDriver.h"
#include "support/MessageLog.h"
#include "support/MixReference.h"

#include "app/BlendDlg.h"
#include "app/Resource.h"
#include "gl/ShaderProgram.h"

#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>

#include <tuple>

namespace {

const Picture kRed = SolidPicture(1, 1, {200, 40, 40});
const Picture kBlue = SolidPicture(1, 1, {40, 40, 200});
const Picture kGreen = SolidPicture(1, 1, {40, 200, 40});

class OpenFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CShaderProgram::ForgetSharedProgram();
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
        // What the pointer and the window were when each message came.
        SetMessageRecorder([this](std::u16string_view text) {
            messages.emplace_back(text);
            const QCursor* cursor = QApplication::overrideCursor();
            shapes.push_back(cursor ? cursor->shape() : -1);
            windowShown.push_back(QApplication::activeModalWidget() &&
                                  QApplication::activeModalWidget()->isVisible());
        });
    }
    void TearDown() override { SetMessageRecorder(nullptr); }

    QImage Shown(QWidget* window) { return GrabSurface(window, IDC_DRAW_SURFACE); }

    TempFiles files;
    std::u16string red, blue, green, paletted, refused, missing;
    std::vector<std::u16string> messages;
    std::vector<int> shapes;
    std::vector<bool> windowShown;
    CBlendDlg dialog;
};

// Named on the command line: loaded after the whole start-up, while the window
// shows, with the buttons' messages; no names leave start-up as it was.
TEST_F(OpenFilesTest, CommandLinePicturesLoadOnceTheWindowRuns) {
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
        {"refused by the driver", {red, refused}, kRed, Picture{}, {kUploadFailed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CShaderProgram::ForgetSharedProgram();
        messages.clear();
        shapes.clear();
        windowShown.clear();
        CBlendDlg started;
        started.OpenAtStart(c.paths);
        RunModal(started, [&](QWidget* window) {
            EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), c.left, c.right, 0.5); }));
            EXPECT_EQ(Control<QScrollBar>(window, IDC_BLEND_SCROLL)->value(), 128);
        });
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(shapes, std::vector<int>(c.messages.size(), int(Qt::WaitCursor)));
        EXPECT_EQ(windowShown, std::vector<bool>(c.messages.size(), true))
            << "a message before the window shows";
    }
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
    SetMessageRecorder(nullptr);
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

} // namespace
