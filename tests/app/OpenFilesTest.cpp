// Pictures opened without the load buttons: named on the command line, or
// dropped on the window from another program.
#include "app/OpenFilesFixture.h"

#include "support/FirstPresentedFrame.h"

#include "gl/ShaderProgram.h"

namespace {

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
        busy.clear();
        windowShown.clear();
        CBlendDlg started;
        watched = &started;
        started.OpenAtStart(c.paths);
        const FirstPresentedFrame firstFrame;
        RunModal(started, [&](HWND window) {
            // Never a built-in picture where a file was named: not in the
            // first frame presented, nor in any after it.
            EXPECT_TRUE(WaitFor([&] { return !firstFrame.Image().Null(); }))
                << "awaited the first frame presented; none came";
            EXPECT_TRUE(ShowsMix(firstFrame.Image(), c.left, c.right, 0.5)) << "the first frame";
            EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), c.left, c.right, 0.5); }));
            EXPECT_EQ(ScrollPosition(window, IDC_BLEND_SCROLL), 128);
            EXPECT_TRUE(WaitFor([&] { return messages.size() >= c.messages.size(); }))
                << "awaited " << c.messages.size() << " messages, saw " << messages.size();
        });
        watched = &dialog;
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(busy, std::vector<bool>(c.messages.size(), false)) << "a busy pointer";
        EXPECT_EQ(windowShown, std::vector<bool>(c.messages.size(), true))
            << "a message before the window shows";
    }
}

// The box about a named file that cannot be used is a real one, and stands
// over the program's window as a button's would.
TEST_F(OpenFilesTest, MessageAboutANamedFileStandsOverTheWindow) {
    const ScopedMessageRecorder realBoxes{nullptr};
    std::unique_ptr<MessageBoxSeen> box;
    bool ownerShown = false;
    CBlendDlg started;
    started.OpenAtStart({paletted});
    RunModal(started, [&](HWND window) {
        WhenModalShows(window, [&](HWND modal) {
            box = ReadMessageBox(modal);
            ownerShown = box && IsShown(box->owner);
            PressKey(modal, KeyName::Return);
        });
        ASSERT_TRUE(WaitFor([&] { return box != nullptr; }))
            << "awaited the message box; none showed";
        EXPECT_EQ(box->owner, window);
        EXPECT_TRUE(ownerShown) << "the box came before its window";
        EXPECT_EQ(box->text, kOnly24);
    });
}

TEST_F(OpenFilesTest, DroppedFilesLoadIntoThePictureOfWhereTheyFall) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    RunModal(dialog, [&](HWND window) {
        const RECT surface = ControlRect(window, IDC_DRAW_SURFACE);
        const auto at = [&](int id, double fx = 0.5) {
            const RECT r = ControlRect(window, id);
            return POINT{r.left + int(Width(r) * fx), Centre(r).y};
        };
        const POINT leftHalf = at(IDC_DRAW_SURFACE, 0.1), rightHalf = at(IDC_DRAW_SURFACE, 0.9);

        DropFiles(window, at(IDC_LOAD_BMP2), {red});
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, kRed, 0.5); }));
        DropFiles(window, leftHalf, {blue});
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), kBlue, kRed, 0.5); }));
        DropFiles(window, at(IDC_LOAD_BMP1), {red});
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), kRed, kRed, 0.5); }));
        DropFiles(window, rightHalf, {blue});
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), kRed, kBlue, 0.5); }));
        // Over the scroll bar a drop is not taken.
        DropFiles(window, at(IDC_BLEND_SCROLL), {green});
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), kRed, kBlue, 0.5); }));

        // The halves meet exactly in the middle: its column is the right
        // half's first, and the one to its left the left half's last.
        const int middle = surface.left + Width(surface) / 2;
        DropFiles(window, {middle, Centre(surface).y}, {green});
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), kRed, kGreen, 0.5); }))
            << "dropped on the middle column, x " << middle;
        DropFiles(window, {middle - 1, Centre(surface).y}, {blue});
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), kBlue, kGreen, 0.5); }))
            << "dropped one column left of the middle, x " << middle - 1;
        // The surface's own first column and row take a drop too.
        DropFiles(window, {surface.left, surface.top}, {red});
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), kRed, kGreen, 0.5); }))
            << "dropped on the surface's top left corner";

        // Two files at once, wherever they fall: the first is picture 1, the
        // second picture 2, seen at both ends of the mix, from pictures that
        // neither order (nor the first file alone) would leave as they are.
        DropFiles(window, rightHalf, {blue, green});
        DragThumbTo(window, IDC_BLEND_SCROLL, 0);
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), kBlue, kGreen, 0.0); }));
        DragThumbTo(window, IDC_BLEND_SCROLL, Width(ClientArea(window)));
        EXPECT_TRUE(
            Eventually([&] { return ShowsMix(Shown(window), kBlue, kGreen, 255.0 / 256.0); }));
        EXPECT_TRUE(messages.empty());

        // A failure says what the buttons would say, with the busy pointer.
        DropFiles(window, leftHalf, {paletted});
        EXPECT_TRUE(WaitFor([&] { return !messages.empty(); }));
        EXPECT_EQ(messages, std::vector{kOnly24});
        EXPECT_EQ(busy, std::vector{true});
        EXPECT_FALSE(PointerIsBusy());
    });
}

} // namespace
