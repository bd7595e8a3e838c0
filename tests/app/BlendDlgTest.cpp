// The main window as a user meets it, on every implementation of the
// platform layer: the mix, the thumb, the buttons, the keyboard, the window
// menu and the about box, driven by real input and judged by what the
// drawing surface shows.
#include "app/BlendDlgFixture.h"

#include "support/Messages.h"
#include "support/MixReference.h"

#include "gl/GLProcTable.h"
#include "gl/ShaderProgram.h"
#include "platform/Icon.h"
#include "platform/Resource.h"
#include "platform/ScrollBar.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST_F(BlendDlgTest, StartsWithBuiltInPicturesHalfAndHalf) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    const int result = RunModal(dialog, [&](HWND window) {
        EXPECT_EQ(WindowTitle(window), u"Velmora");
        EXPECT_EQ(FocusedControl(window), IDC_LOAD_BMP1);
        EXPECT_TRUE(IsDefaultButton(window, IDC_LOAD_BMP1));
        EXPECT_FALSE(IsDefaultButton(window, IDC_LOAD_BMP2));

        // The template's proportions: 484 x 313 units, controls where it puts them.
        const RECT client = ClientArea(window);
        const double ux = Width(client) / 484.0, uy = Height(client) / 313.0;
        struct Expected {
            int id, x, y, w, h;
        };
        for (const Expected e :
             {Expected{IDC_LOAD_BMP1, 7, 292, 50, 14}, Expected{IDC_LOAD_BMP2, 427, 292, 50, 14},
              Expected{IDC_DRAW_SURFACE, 7, 7, 470, 282},
              Expected{IDC_BLEND_SCROLL, 62, 292, 360, 11}}) {
            const RECT g = ControlRect(window, e.id);
            EXPECT_NEAR(g.left, e.x * ux, 2) << e.id;
            EXPECT_NEAR(g.top, e.y * uy, 2) << e.id;
            EXPECT_NEAR(Width(g), e.w * ux, 2) << e.id;
            EXPECT_NEAR(Height(g), e.h * uy, 2) << e.id;
        }
        EXPECT_EQ(ControlText(window, IDC_LOAD_BMP1), u"Load BMP1");
        EXPECT_EQ(ControlText(window, IDC_LOAD_BMP2), u"Load BMP2");
        EXPECT_EQ(ScrollPosition(window, IDC_BLEND_SCROLL), 128);
        EXPECT_EQ(ScrollMaximum(window, IDC_BLEND_SCROLL), 255);

        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }));
        const Shot shown = Shown(window);
        const RECT surface = ControlRect(window, IDC_DRAW_SURFACE);
        const int scale = SurfaceScale(window, IDC_DRAW_SURFACE);
        EXPECT_EQ(shown.width, Width(surface) * scale);
        EXPECT_EQ(shown.height, Height(surface) * scale);
        PressKey(window, KeyName::Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(log.texts.empty());
}

// Before the first frame the current coordinate is the one the quad's last
// record leaves, so that the first frame maps the corners as every later one.
class FirstTickDlg : public CBlendDlg {
  public:
    void OnTimer(std::uintptr_t id) override {
        if (!seen) {
            glGetFloatv(GL_CURRENT_TEXTURE_COORDS, before.data());
            seen = true;
        }
        CBlendDlg::OnTimer(id);
    }
    std::array<GLfloat, 4> before{-1, -1, -1, -1};
    bool seen = false;
};

TEST_F(BlendDlgTest, FirstFrameMapsTheCornersAsEveryLaterOne) {
    FirstTickDlg first;
    RunModal(first, [&](HWND) { EXPECT_TRUE(WaitFor([&] { return first.seen; })); });
    EXPECT_EQ(first.before[0], 0.0f);
    EXPECT_EQ(first.before[1], 1.0f);
}

// The first frame is presented as soon as the drawing surface is on screen,
// not at the next tick: with ticks 10 s apart, the mix shows at once.
TEST_F(BlendDlgTest, FirstFrameShowsWhenTheSurfaceDoesNotAtTheNextTick) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    SlowTickDlg slow;
    RunModal(slow, [&](HWND window) {
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }, 8000));
    });
    EXPECT_EQ(slow.exposedAtTick, std::vector<bool>{true});
}

// The frame timer: a tick every 16 ms. A busy machine delays ticks, and a
// late one may come close after the one before, so no single gap proves
// anything; but a 16 ms timer keeps giving gaps of about 16 ms (12 to 24) among
// the others, which a slower timer does not.
class TickGapsDlg : public CBlendDlg {
  public:
    void OnTimer(std::uintptr_t id) override {
        const auto now = std::chrono::steady_clock::now();
        if (last)
            gapsMs.push_back(std::chrono::duration<double, std::milli>(now - *last).count());
        last = now;
        CBlendDlg::OnTimer(id);
    }
    int AboutAPeriod() const {
        return static_cast<int>(std::count_if(gapsMs.begin(), gapsMs.end(),
                                              [](double gap) { return gap >= 12 && gap <= 24; }));
    }
    std::optional<std::chrono::steady_clock::time_point> last;
    std::vector<double> gapsMs;
};

TEST_F(BlendDlgTest, RunningWindowDrawsAFrameEvery16Ms) {
    constexpr int kGapsWanted = 10;
    TickGapsDlg timed;
    RunModal(timed, [&](HWND) {
        const bool seen = WaitFor([&] { return timed.AboutAPeriod() >= kGapsWanted; });
        std::string gaps;
        for (std::size_t i = 0; i < std::min<std::size_t>(timed.gapsMs.size(), 40); ++i)
            gaps += std::to_string(static_cast<int>(timed.gapsMs[i])) + " ";
        EXPECT_TRUE(seen) << "awaited " << kGapsWanted << " gaps of 12 to 24 ms between ticks; saw "
                          << timed.AboutAPeriod() << " among " << timed.gapsMs.size()
                          << ", the first (ms): " << gaps;
    });
}

// Off screen (as a minimized window is), the window draws nothing; back on
// screen it draws at once, without waiting a whole period.
TEST_F(BlendDlgTest, HiddenWindowDrawsNothingAndDrawsAtOnceWhenBack) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    SlowTickDlg slow;
    RunModal(slow, [&](HWND window) {
        ASSERT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }, 8000));
        const auto ticksBefore = slow.exposedAtTick.size();

        // The 16 ms timer, counted while the window is off screen.
        slow.SetTimer(0, 16, nullptr);
        TakeOffScreen(window);
        ASSERT_TRUE(WaitFor([&] { return !SurfaceOnScreen(window, IDC_DRAW_SURFACE); }));
        const auto hidden = slow.exposedAtTick.size();
        Pump(300);
        EXPECT_EQ(slow.exposedAtTick.size(), hidden) << "ticks delivered while off screen";

        // Back, with ticks 10 s apart again: the frame comes at once.
        slow.SetTimer(0, 10000, nullptr);
        BringBackOnScreen(window);
        ASSERT_TRUE(WaitFor([&] { return SurfaceOnScreen(window, IDC_DRAW_SURFACE); }));
        EXPECT_TRUE(WaitFor([&] { return slow.exposedAtTick.size() > hidden; }, 8000));
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }, 8000));
        EXPECT_GE(hidden, ticksBefore);
    });
}

TEST_F(BlendDlgTest, OnlyTheThumbChangesTheMix) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    RunModal(dialog, [&](HWND window) {
        ASSERT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }));
        const Shot start = Shown(window);

        // Arrows and channel with every button and modifier a style may turn
        // into a jump of the thumb, and the wheel: neither thumb nor picture moves.
        for (ScrollPart part : {ScrollPart::LeftArrow, ScrollPart::RightArrow,
                                ScrollPart::PageRight, ScrollPart::PageLeft})
            for (Mouse button : {Mouse::Left, Mouse::Middle, Mouse::Right})
                for (unsigned modifiers : {kNoModifier, kShift, kControl, kAlt}) {
                    // Near the far ends of the channel, where a jump would show most.
                    const RECT r = ScrollPartRect(window, IDC_BLEND_SCROLL, part);
                    const POINT at = part == ScrollPart::PageLeft ? POINT{r.left + 2, Centre(r).y}
                                     : part == ScrollPart::PageRight
                                         ? POINT{r.right - 3, Centre(r).y}
                                         : Centre(r);
                    Click(window, at, button, modifiers);
                    // The slider has no window menu; one left open would take the next clicks.
                    EXPECT_FALSE(MenuShown()) << "part " << int(part) << " button " << int(button);
                    if (MenuShown())
                        CloseMenu();
                    EXPECT_EQ(ScrollPosition(window, IDC_BLEND_SCROLL), 128)
                        << "part " << int(part) << " button " << int(button) << " modifiers "
                        << modifiers;
                    EXPECT_EQ(ThumbPosition(window, IDC_BLEND_SCROLL), 128)
                        << "part " << int(part) << " button " << int(button) << " modifiers "
                        << modifiers;
                }
        Wheel(window, Centre(ControlRect(window, IDC_BLEND_SCROLL)), -1);
        EXPECT_EQ(ScrollPosition(window, IDC_BLEND_SCROLL), 128);
        WaitFrames();
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }));
        EXPECT_EQ(Shown(window), start);

        // Mid-drag, the button still held: thumb and picture have moved already.
        {
            // To the bar's own left end: a Windows bar puts the thumb back
            // where the drag began once the pointer leaves its reach.
            const POINT from = Centre(ScrollPartRect(window, IDC_BLEND_SCROLL, ScrollPart::Thumb));
            const int end = ScrollPartRect(window, IDC_BLEND_SCROLL, ScrollPart::LeftArrow).left;
            Press(window, from);
            for (int step = 1; step <= 8; ++step)
                MoveTo(window, {from.x - (from.x - end) * step / 8, from.y});
            EXPECT_TRUE(WaitFor([&] { return ScrollPosition(window, IDC_BLEND_SCROLL) == 0; }))
                << "held, the position is " << ScrollPosition(window, IDC_BLEND_SCROLL);
            EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.0); }))
                << "held";
            Release(window, {end, from.y});
        }
        EXPECT_EQ(ScrollPosition(window, IDC_BLEND_SCROLL), 0);

        DragThumbTo(window, IDC_BLEND_SCROLL, Width(ClientArea(window)));
        EXPECT_EQ(ScrollPosition(window, IDC_BLEND_SCROLL), 255);
        WaitFrames();
        EXPECT_TRUE(
            Eventually([&] { return ShowsMix(Shown(window), first, second, 255.0 / 256.0); }));
    });
}

// The factor itself, exactly: the pixels' tolerance cannot tell 255/256 from
// 1, nor pos/256 from pos/255. At start and at both ends of a mouse drag.
TEST_F(BlendDlgTest, MixFactorIsThePositionOver256) {
    RunModal(dialog, [&](HWND window) {
        EXPECT_TRUE(Eventually(FactorDrawnIs(0.5f))) << "at start";
        DragThumbTo(window, IDC_BLEND_SCROLL, Width(ClientArea(window)));
        EXPECT_TRUE(Eventually(FactorDrawnIs(255.0f / 256.0f))) << "dragged to the far right";
        DragThumbTo(window, IDC_BLEND_SCROLL, 0);
        EXPECT_TRUE(Eventually(FactorDrawnIs(0.0f))) << "dragged to the far left";
    });
}

// The thumb's smallest step: from the left end, a drag by the distance one
// position takes on the track (the channel less the thumb, over 255
// positions; a position is more than a pixel wide, so a rounded estimate
// still lands on it) sets position 1, drawn as 1/256.
TEST_F(BlendDlgTest, ThumbMovesTheMixByItsSmallestStep) {
    RunModal(dialog, [&](HWND window) {
        DragThumbTo(window, IDC_BLEND_SCROLL, 0);
        ASSERT_EQ(ScrollPosition(window, IDC_BLEND_SCROLL), 0);
        const RECT thumb = ScrollPartRect(window, IDC_BLEND_SCROLL, ScrollPart::Thumb);
        const RECT channel = ScrollPartRect(window, IDC_BLEND_SCROLL, ScrollPart::PageRight);
        const int track = channel.right - thumb.right;
        const int step = (track + 127) / 255;
        ASSERT_GT(step, 0) << "a track of " << track << " pixels";
        const POINT from = Centre(thumb);
        Press(window, from);
        MoveTo(window, {from.x + step, from.y});
        Release(window, {from.x + step, from.y});
        EXPECT_TRUE(WaitFor([&] { return ScrollPosition(window, IDC_BLEND_SCROLL) == 1; }))
            << "a drag of " << step << " pixels set " << ScrollPosition(window, IDC_BLEND_SCROLL);
        EXPECT_TRUE(Eventually(FactorDrawnIs(1.0f / 256.0f)));
    });
}

// Each arrow click on the bar reaches the window's handler as the next
// notification of a table instead: what any program can send the window (a
// thumb position past the bar's range, another bar's or none), delivered on
// the path the bar's own notifications take.
class ForgedScrollDlg : public CBlendDlg {
  public:
    struct Forged {
        unsigned code, position;
        bool ownBar;
    };
    void OnHScroll(unsigned code, unsigned position, CScrollBar* scrollBar) override {
        if (code != SB_LINELEFT || forged.empty()) {
            CBlendDlg::OnHScroll(code, position, scrollBar);
            return;
        }
        const Forged next = forged.front();
        forged.pop_front();
        CBlendDlg::OnHScroll(next.code, next.position, next.ownBar ? scrollBar : &notAttached);
    }
    std::deque<Forged> forged;
    CScrollBar notAttached;
};

// The thumb stays within the bar's range 0..255 whatever position is
// reported, so that the factor never goes past 255/256; only the program's
// own bar moves the mix.
TEST_F(BlendDlgTest, ScrollNotificationsMoveTheMixOnlyFromTheOwnBarWithinItsRange) {
    ForgedScrollDlg forging;
    RunModal(forging, [&](HWND window) {
        const POINT arrow = Centre(ScrollPartRect(window, IDC_BLEND_SCROLL, ScrollPart::LeftArrow));
        struct Row {
            ForgedScrollDlg::Forged forged;
            int kept;
        };
        for (const Row& row :
             {Row{{SB_THUMBTRACK, 300, true}, 255}, Row{{SB_THUMBPOSITION, 200, true}, 200},
              Row{{SB_THUMBPOSITION, 65535, true}, 255}, Row{{SB_THUMBPOSITION, 128, true}, 128},
              Row{{SB_THUMBPOSITION, 10, false}, 128}, Row{{SB_THUMBTRACK, 300, false}, 128}}) {
            const std::string what = std::to_string(row.forged.code) + " at " +
                                     std::to_string(row.forged.position) +
                                     (row.forged.ownBar ? " from the own bar" : " from another");
            forging.forged.push_back(row.forged);
            Click(window, arrow);
            EXPECT_TRUE(WaitFor([&] { return forging.forged.empty(); }))
                << what << ": the click reached no handler";
            EXPECT_EQ(ScrollPosition(window, IDC_BLEND_SCROLL), row.kept) << what;
            const float factor = static_cast<float>(row.kept) / 256.0f;
            EXPECT_TRUE(Eventually([&]() -> ::testing::AssertionResult {
                if (DrawnFactor() == factor)
                    return ::testing::AssertionSuccess();
                return ::testing::AssertionFailure()
                       << "awaited the factor " << factor << ", the driver holds " << DrawnFactor();
            })) << what;
        }
    });
}

// The codes the scroll bar reports, as the window's handler receives them.
class ScrollCodesDlg : public CBlendDlg {
  public:
    void OnHScroll(unsigned code, unsigned position, CScrollBar* scrollBar) override {
        codes.push_back(code);
        CBlendDlg::OnHScroll(code, position, scrollBar);
    }
    bool ThumbCodes() const {
        return std::any_of(codes.begin(), codes.end(), [](unsigned code) {
            return code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
        });
    }
    std::vector<unsigned> codes;
};

// Only the left button drags the thumb: a press with any other button, on the
// thumb or in the channel, then a move and a release, moves neither the thumb
// nor the picture, and reports no thumb code.
TEST_F(BlendDlgTest, OnlyTheLeftButtonDragsTheThumb) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    ScrollCodesDlg codes;
    RunModal(codes, [&](HWND window) {
        for (ScrollPart part : {ScrollPart::Thumb, ScrollPart::PageLeft, ScrollPart::PageRight})
            for (Mouse button : {Mouse::Middle, Mouse::Right}) {
                codes.codes.clear();
                const POINT from = Centre(ScrollPartRect(window, IDC_BLEND_SCROLL, part));
                Press(window, from, button);
                for (int step = 1; step <= 8; ++step)
                    MoveTo(window, {from.x - from.x * step / 8, from.y});
                Release(window, {0, from.y}, button);
                EXPECT_FALSE(MenuShown()) << "part " << int(part) << " button " << int(button);
                if (MenuShown())
                    CloseMenu();
                Pump(20);
                EXPECT_EQ(ScrollPosition(window, IDC_BLEND_SCROLL), 128)
                    << "part " << int(part) << " button " << int(button);
                EXPECT_EQ(ThumbPosition(window, IDC_BLEND_SCROLL), 128)
                    << "part " << int(part) << " button " << int(button);
                EXPECT_FALSE(codes.ThumbCodes())
                    << "part " << int(part) << " button " << int(button);
            }
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }));

        codes.codes.clear();
        DragThumbTo(window, IDC_BLEND_SCROLL, 0);
        EXPECT_TRUE(codes.ThumbCodes());
        EXPECT_EQ(ScrollPosition(window, IDC_BLEND_SCROLL), 0);
    });
}

// Teardown deletes both pictures' textures while the window's context is
// still current on its surface: a context sharing its objects, which outlives
// the window, sees them gone.
TEST_F(BlendDlgTest, TeardownDeletesBothTexturesInTheLiveContext) {
    std::unique_ptr<SharedContextWitness> witness;
    GLint names[2] = {0, 0};
    {
        CBlendDlg ending;
        RunModal(ending, [&](HWND) {
            WaitFrames();
            // The tick binds image 2 on unit 0 and image 1 on unit 1.
            for (int unit = 0; unit < 2; ++unit) {
                GetProcTable().ActiveTexture(GL_TEXTURE0 + unit);
                glGetIntegerv(GL_TEXTURE_BINDING_2D, &names[unit]);
            }
            witness = WitnessCurrentContext();
        });
    }
    ASSERT_NE(witness, nullptr) << "no context was current in the running window";
    ASSERT_TRUE(witness->MakeCurrent());
    for (GLint name : names) {
        ASSERT_NE(name, 0);
        EXPECT_FALSE(glIsTexture(static_cast<GLuint>(name))) << "texture " << name << " left";
    }
    witness->DoneCurrent();
}

TEST_F(BlendDlgTest, LoadButtonsReplaceTheirPicture) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    const Picture red = SolidPicture(6, 4, {220, 30, 30}), blue = SolidPicture(6, 4, {20, 40, 200});
    RunModal(dialog, [&](HWND window) {
        Load(window, IDC_LOAD_BMP1, std::nullopt);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].fileName, u"*.bmp");
        ASSERT_EQ(requests[0].fileTypes.size(), 1u);
        EXPECT_EQ(requests[0].fileTypes[0].description, u"*.bmp");
        EXPECT_EQ(requests[0].fileTypes[0].pattern, u"*.bmp");
        EXPECT_EQ(requests[0].flags, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }))
            << "cancel changes nothing";

        Load(window, IDC_LOAD_BMP1, SolidFile("red.bmp", {220, 30, 30}));
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), red, second, 0.5); }));
        Load(window, IDC_LOAD_BMP2, SolidFile("blue.bmp", {20, 40, 200}));
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), red, blue, 0.5); }));

        DragThumbTo(window, IDC_BLEND_SCROLL, 0);
        Load(window, IDC_LOAD_BMP1, SolidFile("first.bmp", {10, 200, 90}));
        EXPECT_TRUE(Eventually([&] {
            return ShowsMix(Shown(window), SolidPicture(1, 1, {10, 200, 90}), blue, 0.0);
        }));
    });
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(BlendDlgTest, BadFilesSayWhatWentWrong) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    RunModal(dialog, [&](HWND window) {
        BmpFile palette;
        palette.bitCount = 8;
        Load(window, IDC_LOAD_BMP2, files.Write("palette.bmp", palette.Bytes()));
        EXPECT_EQ(log.texts, std::vector{kOnly24});
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }))
            << "the old picture stays";

        log.texts.clear();
        Load(window, IDC_LOAD_BMP2, files.Write("notes.bmp", {'n', 'o', 't', 'e', 's'}));
        EXPECT_TRUE(log.texts.empty());
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }));

        BmpFile topDown;
        topDown.height = -2;
        topDown.pixels = BmpFile::CountingRows(3, 2);
        Load(window, IDC_LOAD_BMP2, files.Write("top-down.bmp", topDown.Bytes()));
        EXPECT_EQ(log.texts, std::vector{kUploadFailed});
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, Picture{}, 0.5); }))
            << "that side turns black";
    });
}

// A message is a real box over the window, with the warning icon and OK.
TEST_F(BlendDlgTest, MessageBoxShowsTheWarningIcon) {
    const ScopedMessageRecorder realBoxes{nullptr};
    BmpFile palette;
    palette.bitCount = 8;
    const std::u16string path = files.Write("palette.bmp", palette.Bytes());
    bool seen = false;
    RunModal(dialog, [&](HWND window) {
        WhenModalShows(window, [&](HWND modal) {
            const std::unique_ptr<MessageBoxSeen> box = ReadMessageBox(modal);
            ASSERT_NE(box, nullptr) << "a modal window that is no message box";
            seen = true;
            EXPECT_EQ(box->text, kOnly24);
            EXPECT_TRUE(box->warningIcon);
            EXPECT_TRUE(box->okOnly);
            EXPECT_EQ(box->owner, window);
        });
        Load(window, IDC_LOAD_BMP2, path);
    });
    EXPECT_TRUE(seen) << "no message box showed";
}

TEST_F(BlendDlgTest, PointerIsBusyWhileAFileLoads) {
    std::vector<bool> busy;
    const ScopedMessageRecorder pointer(
        [&](std::u16string_view) { busy.push_back(PointerIsBusy()); });
    RunModal(dialog, [&](HWND window) {
        BmpFile topDown;
        topDown.height = -2;
        topDown.pixels = BmpFile::CountingRows(3, 2);
        Load(window, IDC_LOAD_BMP1, files.Write("top-down.bmp", topDown.Bytes()));
        EXPECT_FALSE(PointerIsBusy()) << "back to normal afterwards";
    });
    EXPECT_EQ(busy, std::vector{true});
}

TEST_F(BlendDlgTest, SameFileOnBothSidesShowsAtEveryPosition) {
    const Picture green = SolidPicture(1, 1, {40, 180, 60});
    RunModal(dialog, [&](HWND window) {
        const std::u16string path = SolidFile("green.bmp", {40, 180, 60});
        Load(window, IDC_LOAD_BMP1, path);
        Load(window, IDC_LOAD_BMP2, path);
        const int width = Width(ClientArea(window));
        for (int x : {0, width / 3, width}) {
            DragThumbTo(window, IDC_BLEND_SCROLL, x);
            WaitFrames();
            EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), green, green, 0.0, 2); }))
                << "thumb at " << x;
        }
    });
}

TEST_F(BlendDlgTest, UnreadableBuiltInPictureLeavesEveryFrameBlack) {
    const ScopedResources unreadable([](std::string_view type, int id, ResourceBytes& out) {
        out = {};
        return type == RT_BITMAP && id == IDB_PICTURE2;
    });
    RunModal(dialog, [&](HWND window) {
        WaitFrames();
        EXPECT_TRUE(AllBlack(Shown(window)));
    });
    EXPECT_TRUE(log.texts.empty());
}

// A built-in picture the driver refuses (sides whose signs cancel in the byte
// count read, and no driver takes): start-up says so and goes on, and that side
// is black in the mix.
std::vector<unsigned char> g_refusedBitmap;
TEST_F(BlendDlgTest, BuiltInPictureThatCannotBeUploadedTurnsItsSideBlack) {
    BmpFile f;
    f.width = -4;
    f.height = -2;
    f.pixels = BmpFile::CountingRows(4, 2);
    const std::vector<unsigned char> bytes = f.Bytes();
    g_refusedBitmap.assign(bytes.begin() + 14, bytes.end());
    const ScopedResources refused([](std::string_view type, int id, ResourceBytes& out) {
        out = {g_refusedBitmap.data(), g_refusedBitmap.size()};
        return type == RT_BITMAP && id == IDB_PICTURE2;
    });
    const Picture first = BuiltInPicture(IDB_PICTURE1);
    RunModal(dialog, [&](HWND window) {
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, Picture{}, 0.5); }));
    });
    EXPECT_EQ(log.texts, std::vector{kUploadFailed});
}

// The window menu as the system's users open it holds Close and, after a
// separator, the about entry, which opens the about box modally; a system
// command with the low bits set opens it too, and Escape and the close box
// end it.
TEST_F(BlendDlgTest, WindowMenuOpensTheAboutBox) {
    RunModal(dialog, [&](HWND window) {
        OpenWindowMenu(window);
        const std::vector<std::u16string> entries = WaitForMenu();
        ASSERT_GE(entries.size(), 3u) << "no window menu, or one of fewer than three entries";
        EXPECT_EQ(entries[entries.size() - 2], u"") << "a separator before the about entry";
        EXPECT_EQ(entries.back(), u"&About Velmora...");
        EXPECT_NE(std::find_if(entries.begin(), entries.end(),
                               [](const std::u16string& e) { return e.starts_with(u"&Close"); }),
                  entries.end())
            << "no Close";

        int opened = 0;
        WhenModalShows(window, [&](HWND box) {
            ++opened;
            EXPECT_EQ(WindowTitle(box), u"About Velmora");
            const std::vector<std::u16string> texts = StaticTexts(box);
            EXPECT_NE(std::find(texts.begin(), texts.end(), u"Velmora, Version 1.0"), texts.end());
            ClickControl(box, kIdOk);
        });
        ChooseMenuEntry(u"&About Velmora...");
        EXPECT_TRUE(WaitFor([&] { return opened == 1; }));
        EXPECT_TRUE(IsShown(window));

        for (int how = 0; how < 2; ++how) {
            WhenModalShows(window, [&, how](HWND box) {
                ++opened;
                EXPECT_EQ(WindowTitle(box), u"About Velmora");
                if (how == 0)
                    PressKey(box, KeyName::Escape);
                else
                    CloseBox(box);
            });
            dialog.OnSysCommand(0x0013, 0);
            EXPECT_TRUE(IsShown(window));
        }
        EXPECT_EQ(opened, 3);
    });
}

TEST_F(BlendDlgTest, EnterClicksTheFocusedButtonAndCloseBoxCancels) {
    const int result = RunModal(dialog, [&](HWND window) {
        PressKey(window, KeyName::Return);
        EXPECT_TRUE(WaitFor([&] { return requests.size() == 1u; }))
            << "Enter on the focused Load BMP1";
        PressKey(window, KeyName::KeypadEnter);
        EXPECT_TRUE(WaitFor([&] { return requests.size() == 2u; }))
            << "the keypad's Enter on the focused Load BMP1";
        EXPECT_TRUE(IsShown(window));
        PressKey(window, KeyName::Tab);
        EXPECT_EQ(FocusedControl(window), IDC_LOAD_BMP2);
        PressKey(window, KeyName::Space);
        EXPECT_TRUE(WaitFor([&] { return requests.size() == 3u; }));
        CloseBox(window);
    });
    EXPECT_EQ(result, IDCANCEL);
}

} // namespace
