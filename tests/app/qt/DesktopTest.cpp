// What the window offers a desktop beyond its looks: names and roles for a
// screen reader, and the toolkit's texts in the session's language.
#include "support/BmpFile.h"
#include "support/Messages.h"
#include "support/MixReference.h"
#include "support/Seams.h"
#include "support/qt/QtDialogDriver.h"

#include "app/AboutDlg.h"
#include "app/BlendDlg.h"
#include "app/Resource.h"
#include "gl/ShaderProgram.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace {

class DesktopTest : public ::testing::Test {
  protected:
    CBlendDlg dialog;
};

QString Text(QAccessibleInterface* a, QAccessible::Text t) {
    return a ? a->text(t) : QString();
}

// Every control of both windows is named for a screen reader; the scroll bar
// is "Mix" with its value, and the drawing surface one picture with a short
// description; the visible texts are those of the templates.
TEST_F(DesktopTest, ScreenReadersHearANameAndRoleForEveryControl) {
    RunModal(dialog, [&](QWidget* window) {
        QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(Text(top, QAccessible::Name), "Velmora");
        EXPECT_EQ(top->role(), QAccessible::Dialog);

        QAccessibleInterface* bar =
            QAccessible::queryAccessibleInterface(Control<QWidget>(window, IDC_BLEND_SCROLL));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(Text(bar, QAccessible::Name), "Mix");
        EXPECT_EQ(bar->role(), QAccessible::ScrollBar);
        ASSERT_NE(bar->valueInterface(), nullptr);
        EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), 128);
        DragThumbTo(HandleFromWidget(window), IDC_BLEND_SCROLL, 0);
        EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), 0);

        QWidget* surfaceWidget = Control<QWidget>(window, IDC_DRAW_SURFACE);
        QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(surfaceWidget);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->role(), QAccessible::Graphic);
        EXPECT_EQ(Text(surface, QAccessible::Name), "Mixed pictures");
        EXPECT_FALSE(Text(surface, QAccessible::Description).isEmpty());
        EXPECT_EQ(surface->childCount(), 0) << "the GL window inside is no control of its own";
        EXPECT_EQ(qobject_cast<QLabel*>(surfaceWidget)->text(), "");

        // Reached from the window as a reader walks the tree: every child named.
        int named = 0;
        for (int i = 0; i < top->childCount(); ++i) {
            QAccessibleInterface* child = top->child(i);
            ASSERT_NE(child, nullptr);
            EXPECT_FALSE(Text(child, QAccessible::Name).isEmpty()) << "child " << i;
            EXPECT_NE(child->role(), QAccessible::NoRole) << "child " << i;
            named += !Text(child, QAccessible::Name).isEmpty();
        }
        EXPECT_EQ(named, 4);
        for (int id : {IDC_LOAD_BMP1, IDC_LOAD_BMP2}) {
            auto* button = Control<QPushButton>(window, id);
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
            EXPECT_EQ(a->role(), QAccessible::Button);
            EXPECT_EQ(Text(a, QAccessible::Name), button->text());
            EXPECT_FALSE(Text(a, QAccessible::Description).isEmpty());
        }

        // The about box: its icon, texts and button.
        WhenModalShows(window, [&](QWidget* about) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(about);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(Text(a, QAccessible::Name), "About Velmora");
            ASSERT_EQ(a->childCount(), 4);
            for (int i = 0; i < a->childCount(); ++i)
                EXPECT_FALSE(Text(a->child(i), QAccessible::Name).isEmpty()) << "about child " << i;
        });
        dialog.OnSysCommand(IDM_ABOUTBOX, 0);
    });
}

// A screen reader's value outside the range is taken as the nearest end: the
// value, the thumb and the picture all agree on it. (That every move is
// announced on the accessibility bus is the accessibility check's to see.)
TEST_F(DesktopTest, ScreenReaderValuesOutsideTheRangeAreClamped) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    RunModal(dialog, [&](QWidget* window) {
        auto* bar = Control<QScrollBar>(window, IDC_BLEND_SCROLL);
        QAccessibleValueInterface* value =
            QAccessible::queryAccessibleInterface(bar)->valueInterface();
        ASSERT_NE(value, nullptr);
        struct Case {
            int set, taken;
            double mix;
        };
        for (const Case c : {Case{-5, 0, 0.0}, Case{300, 255, 255.0 / 256.0},
                             Case{std::numeric_limits<int>::min(), 0, 0.0},
                             Case{std::numeric_limits<int>::max(), 255, 255.0 / 256.0}}) {
            SCOPED_TRACE(c.set);
            value->setCurrentValue(c.set);
            EXPECT_EQ(value->currentValue().toInt(), c.taken);
            EXPECT_EQ(bar->value(), c.taken);
            EXPECT_EQ(bar->sliderPosition(), c.taken);
            EXPECT_TRUE(Eventually([&] {
                return ShowsMix(GrabSurface(HandleFromWidget(window), IDC_DRAW_SURFACE), first,
                                second, c.mix);
            }));
        }
    });
}

// The toolkit's words in the session's language: the open dialog's buttons,
// the message box's text as the program gives it, the window menu's Close.
TEST_F(DesktopTest, ToolkitTextsFollowTheSessionLanguage) {
    struct Words {
        const char* open;
        const char* cancel;
        const char* close;
    };
    const char* lang = std::getenv("LC_ALL");
    if (!lang || !*lang)
        lang = std::getenv("LANG");
    const bool german = lang && std::strncmp(lang, "de", 2) == 0;
    const Words expected =
        german ? Words{"&Öffnen", "Abbrechen", "Schl&ießen"} : Words{"&Open", "Cancel", "&Close"};

    TempFiles files;
    BmpFile palette;
    palette.bitCount = 8;
    const std::u16string paletted = files.Write("palette.bmp", palette.Bytes());
    // The real dialog first, then an answer in its place.
    std::optional<ScopedFileDialog> answer;
    QStringList buttons;
    QString message, menuClose;
    RunModal(dialog, [&](QWidget* window) {
        // The real open dialog.
        WhenModalShows(window, [&](QWidget* modal) {
            auto* open = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(open, nullptr);
            for (QAbstractButton* b : open->findChild<QDialogButtonBox*>()->buttons())
                buttons << b->text();
            open->reject();
        });
        Click(window, Control<QPushButton>(window, IDC_LOAD_BMP1));

        // A real message box, its text the program's own.
        answer.emplace(
            [&](const CFileDialog::Request&) { return std::optional<std::u16string>(paletted); });
        WhenModalShows(window, [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            message = box->text();
            box->accept();
        });
        Click(window, Control<QPushButton>(window, IDC_LOAD_BMP1));

        Key(window, Qt::Key_Menu);
        const std::vector<std::u16string> entries = WaitForMenu();
        if (!entries.empty())
            menuClose = QString::fromStdU16String(entries.front());
        CloseMenu();
    });
    buttons.sort();
    QStringList want{QString::fromUtf8(expected.open), QString::fromUtf8(expected.cancel)};
    want.sort();
    EXPECT_EQ(buttons.join(u',').toStdString(), want.join(u',').toStdString()) << lang;
    EXPECT_EQ(message.toStdString(), Narrow(kOnly24));
    EXPECT_EQ(menuClose.toStdString(), expected.close);
}

} // namespace
