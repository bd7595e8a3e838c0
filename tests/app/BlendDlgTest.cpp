#include "support/BmpFile.h"
#include "support/DialogDriver.h"
#include "support/Messages.h"
#include "support/MixReference.h"
#include "support/Seams.h"

#include "app/BlendDlg.h"
#include "app/Resource.h"
#include "gl/GLProcTable.h"
#include "gl/ShaderProgram.h"
#include "platform/FileDialog.h"
#include "platform/Icon.h"
#include "platform/Resource.h"

#include <GL/gl.h>
#include <QAbstractItemView>
#include <QAccessible>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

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

// The factor the shader mixes with, as the driver holds it for the window's
// current context; -1 when it cannot be read.
float DrawnFactor() {
    using GetLocation = GLint (*)(GLuint, const char*);
    using GetFloats = void (*)(GLuint, GLint, GLfloat*);
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return -1;
    const auto location =
        reinterpret_cast<GetLocation>(context->getProcAddress("glGetUniformLocation"));
    const auto floats = reinterpret_cast<GetFloats>(context->getProcAddress("glGetUniformfv"));
    const GLuint program = CShaderProgram::ProgramHandle();
    if (!location || !floats || program == 0)
        return -1;
    GLfloat value = -1;
    floats(program, location(program, "fInterpValue"), &value);
    return value;
}

class BlendDlgTest : public ::testing::Test {
  protected:
    std::u16string SolidFile(const std::string& name, std::array<int, 3> rgb, int w = 6,
                             int h = 4) {
        return files.Write(name, BmpFile::Solid(w, h, rgb).Bytes());
    }

    // Chooses a file with a load button; no path stands for Cancel.
    void Load(QWidget* window, int button, std::optional<std::u16string> path) {
        answers.push_back(path);
        Click(window, Control<QPushButton>(window, button));
        WaitFrames();
    }

    QImage Shown(QWidget* window) { return GrabSurface(window, IDC_DRAW_SURFACE); }
    QScrollBar* Bar(QWidget* window) { return Control<QScrollBar>(window, IDC_BLEND_SCROLL); }

    MessageLog log;
    TempFiles files;
    std::deque<std::optional<std::u16string>> answers;
    std::vector<CFileDialog::Request> requests;
    // The open dialog answers from the queue, taking down what it was asked.
    ScopedFileDialog dialogs{[this](const CFileDialog::Request& request) {
        requests.push_back(request);
        std::optional<std::u16string> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        return answer;
    }};
    CBlendDlg dialog;
};

TEST_F(BlendDlgTest, StartsWithBuiltInPicturesHalfAndHalf) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    const int result = RunModal(dialog, [&](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), "Velmora");
        EXPECT_EQ(window->focusWidget(), Control<QPushButton>(window, IDC_LOAD_BMP1));
        EXPECT_TRUE(Control<QPushButton>(window, IDC_LOAD_BMP1)->isDefault());
        EXPECT_FALSE(Control<QPushButton>(window, IDC_LOAD_BMP2)->isDefault());

        // The template's proportions: 484 x 313 units, controls where it puts them.
        const double ux = window->width() / 484.0, uy = window->height() / 313.0;
        struct Expected {
            int id, x, y, w, h;
        };
        for (const Expected e :
             {Expected{IDC_LOAD_BMP1, 7, 292, 50, 14}, Expected{IDC_LOAD_BMP2, 427, 292, 50, 14},
              Expected{IDC_DRAW_SURFACE, 7, 7, 470, 282},
              Expected{IDC_BLEND_SCROLL, 62, 292, 360, 11}}) {
            const QRect g = Control<QWidget>(window, e.id)->geometry();
            EXPECT_NEAR(g.x(), e.x * ux, 2) << e.id;
            EXPECT_NEAR(g.y(), e.y * uy, 2) << e.id;
            EXPECT_NEAR(g.width(), e.w * ux, 2) << e.id;
            EXPECT_NEAR(g.height(), e.h * uy, 2) << e.id;
        }
        EXPECT_EQ(Control<QPushButton>(window, IDC_LOAD_BMP1)->text(), "Load BMP1");
        EXPECT_EQ(Control<QPushButton>(window, IDC_LOAD_BMP2)->text(), "Load BMP2");
        EXPECT_EQ(Bar(window)->value(), 128);
        EXPECT_EQ(Bar(window)->maximum(), 255);

        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }));
        EXPECT_EQ(Shown(window).size(), Control<QWidget>(window, IDC_DRAW_SURFACE)->size());
        Key(window, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(log.texts.empty());
}

// Before the first tick the current coordinate is the one the quad's last
// record leaves, so that the first frame maps the corners as every later one.
TEST_F(BlendDlgTest, FirstFrameMapsTheCornersAsEveryLaterOne) {
    std::array<GLfloat, 4> before{-1, -1, -1, -1};
    // Queued ahead of the dialog's loop, so that it runs before any tick.
    QTimer::singleShot(0, [&] { glGetFloatv(GL_CURRENT_TEXTURE_COORDS, before.data()); });
    RunModal(dialog, [&](QWidget*) {});
    EXPECT_EQ(before[0], 0.0f);
    EXPECT_EQ(before[1], 1.0f);
}

// The first frame is presented as soon as the drawing surface is on screen,
// not at the next tick: with ticks 10 s apart, the mix shows at once.
class SlowTickDlg : public CBlendDlg {
  public:
    bool OnInitDialog() override {
        const bool result = CBlendDlg::OnInitDialog();
        SetTimer(0, 10000, nullptr);
        return result;
    }
    void OnTimer(std::uintptr_t id) override {
        QWindow* gl = GLSurfaceOf(WidgetFromHandle(GetDlgItem(IDC_DRAW_SURFACE)));
        exposedAtTick.push_back(gl && gl->isExposed());
        CBlendDlg::OnTimer(id);
    }
    std::vector<bool> exposedAtTick;
};

TEST_F(BlendDlgTest, FirstFrameShowsWhenTheSurfaceDoesNotAtTheNextTick) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    SlowTickDlg slow;
    RunModal(slow, [&](QWidget* window) {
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
        if (clock.isValid())
            gapsMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        clock.start();
        CBlendDlg::OnTimer(id);
    }
    int AboutAPeriod() const {
        return static_cast<int>(std::count_if(gapsMs.begin(), gapsMs.end(),
                                              [](double gap) { return gap >= 12 && gap <= 24; }));
    }
    QElapsedTimer clock;
    std::vector<double> gapsMs;
};

TEST_F(BlendDlgTest, RunningWindowDrawsAFrameEvery16Ms) {
    constexpr int kGapsWanted = 10;
    TickGapsDlg timed;
    RunModal(timed, [&](QWidget*) {
        const bool seen =
            QTest::qWaitFor([&] { return timed.AboutAPeriod() >= kGapsWanted; }, kWaitBoundMs);
        std::string gaps;
        for (std::size_t i = 0; i < std::min<std::size_t>(timed.gapsMs.size(), 40); ++i)
            gaps += std::to_string(static_cast<int>(timed.gapsMs[i])) + " ";
        EXPECT_TRUE(seen) << "awaited " << kGapsWanted << " gaps of 12 to 24 ms between ticks; saw "
                          << timed.AboutAPeriod() << " among " << timed.gapsMs.size()
                          << ", the first (ms): " << gaps;
    });
}

// Off screen (unmapped, as a minimized window is), the window draws nothing;
// back on screen it draws at once, without waiting a whole period.
TEST_F(BlendDlgTest, HiddenWindowDrawsNothingAndDrawsAtOnceWhenBack) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    SlowTickDlg slow;
    RunModal(slow, [&](QWidget* window) {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        ASSERT_NE(x11, nullptr);
        ASSERT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }, 8000));
        const auto ticksBefore = slow.exposedAtTick.size();

        // The 16 ms timer, counted while the window is unmapped.
        slow.SetTimer(0, 16, nullptr);
        xcb_unmap_window(x11->connection(), static_cast<xcb_window_t>(window->winId()));
        xcb_flush(x11->connection());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->windowHandle()->isExposed(); }, 20000));
        const auto hidden = slow.exposedAtTick.size();
        QTest::qWait(300);
        EXPECT_EQ(slow.exposedAtTick.size(), hidden) << "ticks delivered while off screen";

        // Back, with ticks 10 s apart again: the frame comes at once.
        slow.SetTimer(0, 10000, nullptr);
        xcb_map_window(x11->connection(), static_cast<xcb_window_t>(window->winId()));
        xcb_flush(x11->connection());
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->windowHandle()->isExposed(); }, 20000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return slow.exposedAtTick.size() > hidden; }, 8000));
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }, 8000));
        EXPECT_GE(hidden, ticksBefore);
    });
}

// After the first frame the surface has no background for the window system
// to erase it to: a window moved off it leaves what was there until the next
// frame, never a black flash. Ticks 10 s apart keep that next frame away.
TEST_F(BlendDlgTest, UncoveredSurfaceNeverFlashesBlack) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    SlowTickDlg slow;
    RunModal(slow, [&](QWidget* window) {
        ASSERT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }, 8000));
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
            const QImage shown = Shown(window);
            return !shown.isNull() && shown.pixelColor(shown.rect().center()) == Qt::white;
        };
        ASSERT_TRUE(QTest::qWaitFor(covered, 8000)) << "the cover never showed over the surface";
        const auto ticks = slow.exposedAtTick.size();
        // The grab's request follows the unmap on the same connection: what it
        // reads is what the server left once the cover went.
        cover.hide();
        EXPECT_FALSE(AllBlack(Shown(window))) << "the uncovered surface was erased to black";
        EXPECT_EQ(slow.exposedAtTick.size(), ticks) << "a tick came between";
    });
}

TEST_F(BlendDlgTest, OnlyTheThumbChangesTheMix) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    RunModal(dialog, [&](QWidget* window) {
        QScrollBar* bar = Bar(window);
        ASSERT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }));
        const QImage start = Shown(window);

        // Arrows and channel with every button and modifier a style may turn
        // into a jump of the thumb, and the wheel: neither thumb nor picture moves.
        for (QStyle::SubControl part : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine,
                                        QStyle::SC_ScrollBarAddPage, QStyle::SC_ScrollBarSubPage})
            for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton})
                for (Qt::KeyboardModifiers modifiers :
                     {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier},
                      Qt::KeyboardModifiers{Qt::ControlModifier},
                      Qt::KeyboardModifiers{Qt::AltModifier}}) {
                    // Near the far ends of the channel, where a jump would show most.
                    const QRect r = ScrollPart(window, bar, part);
                    const QPoint at = part == QStyle::SC_ScrollBarSubPage
                                          ? QPoint(r.left() + 2, r.center().y())
                                      : part == QStyle::SC_ScrollBarAddPage
                                          ? QPoint(r.right() - 2, r.center().y())
                                          : r.center();
                    QTest::mouseClick(window->windowHandle(), button, modifiers, at);
                    EXPECT_EQ(bar->value(), 128)
                        << "part " << part << " button " << button << " modifiers " << modifiers;
                    EXPECT_EQ(bar->sliderPosition(), 128)
                        << "part " << part << " button " << button << " modifiers " << modifiers;
                }
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        QWheelEvent wheel(QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120),
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
        EXPECT_EQ(bar->value(), 128);
        WaitFrames();
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }));
        EXPECT_EQ(Shown(window), start);

        // Mid-drag, the button still held: thumb and picture have moved already.
        {
            QWindow* w = window->windowHandle();
            const QPoint from = ScrollPart(window, bar, QStyle::SC_ScrollBarSlider).center();
            QTest::mousePress(w, Qt::LeftButton, {}, from);
            for (int step = 1; step <= 8; ++step)
                QTest::mouseMove(w, QPoint(from.x() - from.x() * step / 8, from.y()), 5);
            EXPECT_EQ(bar->value(), 0);
            EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.0); }))
                << "held";
            QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(0, from.y()));
        }
        EXPECT_EQ(bar->value(), 0);

        DragThumbTo(window, bar, window->width());
        EXPECT_EQ(bar->value(), 255);
        WaitFrames();
        EXPECT_TRUE(
            Eventually([&] { return ShowsMix(Shown(window), first, second, 255.0 / 256.0); }));
    });
}

// The factor itself, exactly: the pixels' tolerance cannot tell 255/256 from
// 1, nor pos/256 from pos/255. At start, at both ends of a mouse drag, and at
// the positions a screen reader can set one by one.
TEST_F(BlendDlgTest, MixFactorIsThePositionOver256) {
    RunModal(dialog, [&](QWidget* window) {
        QScrollBar* bar = Bar(window);
        const auto drawnIs = [](float factor) {
            return [factor]() -> ::testing::AssertionResult {
                const float drawn = DrawnFactor();
                if (drawn == factor)
                    return ::testing::AssertionSuccess();
                return ::testing::AssertionFailure()
                       << "awaited the factor " << factor << ", the driver holds " << drawn;
            };
        };
        EXPECT_TRUE(Eventually(drawnIs(0.5f))) << "at start";
        DragThumbTo(window, bar, window->width());
        EXPECT_TRUE(Eventually(drawnIs(255.0f / 256.0f))) << "dragged to the far right";
        DragThumbTo(window, bar, 0);
        EXPECT_TRUE(Eventually(drawnIs(0.0f))) << "dragged to the far left";
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(bar);
        ASSERT_NE(reader, nullptr);
        ASSERT_NE(reader->valueInterface(), nullptr);
        for (int position : {1, 255, 127}) {
            reader->valueInterface()->setCurrentValue(position);
            EXPECT_EQ(bar->value(), position);
            EXPECT_TRUE(Eventually(drawnIs(float(position) / 256.0f))) << "set to " << position;
        }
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
    RunModal(forging, [&](QWidget* window) {
        QScrollBar* bar = Bar(window);
        const QPoint arrow = ScrollPart(window, bar, QStyle::SC_ScrollBarSubLine).center();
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
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, arrow);
            EXPECT_TRUE(forging.forged.empty()) << what << ": the click reached no handler";
            EXPECT_EQ(bar->value(), row.kept) << what;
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
    RunModal(codes, [&](QWidget* window) {
        QScrollBar* bar = Bar(window);
        QWindow* w = window->windowHandle();
        for (QStyle::SubControl part :
             {QStyle::SC_ScrollBarSlider, QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage})
            for (Qt::MouseButton button : {Qt::MiddleButton, Qt::RightButton}) {
                codes.codes.clear();
                const QPoint from = ScrollPart(window, bar, part).center();
                QTest::mousePress(w, button, {}, from);
                for (int step = 1; step <= 8; ++step)
                    QTest::mouseMove(w, QPoint(from.x() - from.x() * step / 8, from.y()), 5);
                QTest::mouseRelease(w, button, {}, QPoint(0, from.y()));
                QTest::qWait(20);
                EXPECT_EQ(bar->value(), 128) << "part " << part << " button " << button;
                EXPECT_EQ(bar->sliderPosition(), 128) << "part " << part << " button " << button;
                EXPECT_FALSE(codes.ThumbCodes()) << "part " << part << " button " << button;
            }
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }));

        codes.codes.clear();
        DragThumbTo(window, bar, 0);
        EXPECT_TRUE(codes.ThumbCodes());
        EXPECT_EQ(bar->value(), 0);
    });
}

// Teardown deletes both pictures' textures while the window's context is
// still current on its surface: a context sharing its objects, which outlives
// the window, sees them gone.
TEST_F(BlendDlgTest, TeardownDeletesBothTexturesInTheLiveContext) {
    QOpenGLContext witness;
    QOffscreenSurface offscreen;
    GLint names[2] = {0, 0};
    {
        CBlendDlg ending;
        RunModal(ending, [&](QWidget*) {
            WaitFrames();
            QOpenGLContext* context = QOpenGLContext::currentContext();
            ASSERT_NE(context, nullptr);
            // The tick binds image 2 on unit 0 and image 1 on unit 1.
            for (int unit = 0; unit < 2; ++unit) {
                GetProcTable().ActiveTexture(GL_TEXTURE0 + unit);
                glGetIntegerv(GL_TEXTURE_BINDING_2D, &names[unit]);
            }
            witness.setFormat(context->format());
            witness.setShareContext(context);
            ASSERT_TRUE(witness.create());
            offscreen.setFormat(context->format());
            offscreen.create();
        });
    }
    ASSERT_TRUE(witness.isValid());
    ASSERT_TRUE(witness.makeCurrent(&offscreen));
    for (GLint name : names) {
        ASSERT_NE(name, 0);
        EXPECT_FALSE(glIsTexture(static_cast<GLuint>(name))) << "texture " << name << " left";
    }
    witness.doneCurrent();
}

TEST_F(BlendDlgTest, LoadButtonsReplaceTheirPicture) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    const Picture red = SolidPicture(6, 4, {220, 30, 30}), blue = SolidPicture(6, 4, {20, 40, 200});
    RunModal(dialog, [&](QWidget* window) {
        Load(window, IDC_LOAD_BMP1, std::nullopt);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].fileName, u"*.bmp");
        EXPECT_EQ(requests[0].nameFilters, u"*.bmp");
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }))
            << "cancel changes nothing";

        Load(window, IDC_LOAD_BMP1, SolidFile("red.bmp", {220, 30, 30}));
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), red, second, 0.5); }));
        Load(window, IDC_LOAD_BMP2, SolidFile("blue.bmp", {20, 40, 200}));
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), red, blue, 0.5); }));

        DragThumbTo(window, Bar(window), 0);
        Load(window, IDC_LOAD_BMP1, SolidFile("first.bmp", {10, 200, 90}));
        EXPECT_TRUE(Eventually([&] {
            return ShowsMix(Shown(window), SolidPicture(1, 1, {10, 200, 90}), blue, 0.0);
        }));
    });
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(BlendDlgTest, BadFilesSayWhatWentWrong) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    RunModal(dialog, [&](QWidget* window) {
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
    RunModal(dialog, [&](QWidget* window) {
        WhenModalShows(window, [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << "a modal window that is no message box";
            seen = true;
            EXPECT_EQ(box->text().toStdU16String(), kOnly24);
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            EXPECT_FALSE(box->iconPixmap().isNull());
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            EXPECT_EQ(box->parentWidget(), window);
            box->close();
        });
        Load(window, IDC_LOAD_BMP2, path);
    });
    EXPECT_TRUE(seen) << "no message box showed";
}

TEST_F(BlendDlgTest, PointerIsBusyWhileAFileLoads) {
    std::vector<int> shapes;
    const ScopedMessageRecorder pointer([&](std::u16string_view) {
        const QCursor* cursor = QApplication::overrideCursor();
        shapes.push_back(cursor ? cursor->shape() : -1);
    });
    RunModal(dialog, [&](QWidget* window) {
        BmpFile topDown;
        topDown.height = -2;
        topDown.pixels = BmpFile::CountingRows(3, 2);
        Load(window, IDC_LOAD_BMP1, files.Write("top-down.bmp", topDown.Bytes()));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "back to normal afterwards";
    });
    EXPECT_EQ(shapes, std::vector{int(Qt::WaitCursor)});
}

TEST_F(BlendDlgTest, SameFileOnBothSidesShowsAtEveryPosition) {
    const Picture green = SolidPicture(1, 1, {40, 180, 60});
    RunModal(dialog, [&](QWidget* window) {
        const std::u16string path = SolidFile("green.bmp", {40, 180, 60});
        Load(window, IDC_LOAD_BMP1, path);
        Load(window, IDC_LOAD_BMP2, path);
        for (int x : {0, window->width() / 3, window->width()}) {
            DragThumbTo(window, Bar(window), x);
            WaitFrames();
            EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), green, green, 0.0, 2); }))
                << "thumb at " << x;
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
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), orange, second, 0.5); }));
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
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }));
        DragThumbTo(window, Bar(window), 0);
        EXPECT_EQ(Bar(window)->value(), 0);
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.0); }));
    });
    EXPECT_EQ(listed, 1) << "the FIFO listed beside the picture, or the listing never came";
    EXPECT_TRUE(log.texts.empty());
}

TEST_F(BlendDlgTest, UnreadableBuiltInPictureLeavesEveryFrameBlack) {
    const ScopedResources unreadable([](std::string_view type, int id, ResourceBytes& out) {
        out = {};
        return type == RT_BITMAP && id == IDB_PICTURE2;
    });
    RunModal(dialog, [&](QWidget* window) {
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
    RunModal(dialog, [&](QWidget* window) {
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, Picture{}, 0.5); }));
    });
    EXPECT_EQ(log.texts, std::vector{kUploadFailed});
}

TEST_F(BlendDlgTest, WindowMenuOpensTheAboutBox) {
    RunModal(dialog, [&](QWidget* window) {
        // Right-click on the drawing surface.
        QWidget* surface = Control<QWidget>(window, IDC_DRAW_SURFACE);
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, CentreIn(window, surface));
        QMenu* menu = WaitForMenu();
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = menu->actions();
        ASSERT_GE(actions.size(), 3);
        EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
        QAction* about = actions.last();
        EXPECT_EQ(about->text(), "&About Velmora...");
        EXPECT_EQ(actions.first()->text(), "&Close");

        // Choose the entry by its access key; the about box comes up modal.
        int opened = 0;
        WhenModalShows(window, [&](QWidget* box) {
            ++opened;
            EXPECT_EQ(box->windowTitle(), "About Velmora");
            QStringList texts;
            for (QLabel* label : box->findChildren<QLabel*>())
                texts << label->text();
            EXPECT_TRUE(texts.contains("Velmora, Version 1.0"));
            Click(box, box->findChild<QPushButton*>(QStringLiteral("1")));
        });
        QTest::keyClick(menu, Qt::Key_A);
        EXPECT_TRUE(window->isVisible());

        // A system command with the low bits set opens it too; Escape and the
        // close box end it.
        for (int how = 0; how < 2; ++how) {
            WhenModalShows(window, [&, how](QWidget* box) {
                ++opened;
                EXPECT_EQ(box->windowTitle(), "About Velmora");
                if (how == 0)
                    Key(box, Qt::Key_Escape);
                else
                    box->close();
            });
            dialog.OnSysCommand(0x0013, 0);
            EXPECT_TRUE(window->isVisible());
        }
        EXPECT_EQ(opened, 3);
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

TEST_F(BlendDlgTest, KeyboardOpensTheWindowMenu) {
    RunModal(dialog, [&](QWidget* window) {
        for (auto [key, modifiers] :
             {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers{}}, {Qt::Key_F10, Qt::ShiftModifier}}) {
            Key(window, key, modifiers);
            QMenu* menu = WaitForMenu();
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->actions().last()->text(), "&About Velmora...");
            menu->close();
            QTest::qWait(20);
        }
        // A right-click on a button shows no menu.
        Click(window, Control<QPushButton>(window, IDC_LOAD_BMP2), Qt::RightButton);
        QTest::qWait(50);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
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

TEST_F(BlendDlgTest, EnterClicksTheFocusedButtonAndCloseBoxCancels) {
    const int result = RunModal(dialog, [&](QWidget* window) {
        Key(window, Qt::Key_Return);
        EXPECT_EQ(requests.size(), 1u) << "Enter on the focused Load BMP1";
        Key(window, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(requests.size(), 2u) << "the keypad's Enter on the focused Load BMP1";
        EXPECT_TRUE(window->isVisible());
        Key(window, Qt::Key_Tab);
        EXPECT_EQ(window->focusWidget(), Control<QPushButton>(window, IDC_LOAD_BMP2));
        Key(window, Qt::Key_Space);
        EXPECT_EQ(requests.size(), 3u);
        window->close();
    });
    EXPECT_EQ(result, IDCANCEL);
}

} // namespace
