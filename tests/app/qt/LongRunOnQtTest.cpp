// Menus and about boxes opened again and again leave nothing of the toolkit's
// behind; the toolkit's own count of its widgets and windows is the Qt
// implementation's alone.
#include "support/qt/QtDialogDriver.h"

#include "app/BlendDlg.h"
#include "app/Resource.h"

#include <QApplication>

#include <algorithm>

namespace {

// Menus and about boxes opened again and again leave nothing behind: the
// widgets, windows and the main window's objects after many openings are those
// after the first.
TEST(LongRun, WindowMenuAndAboutBoxLeaveNothingBehind) {
    CBlendDlg dialog;
    struct Count {
        qsizetype widgets, windows, objects;
        bool operator==(const Count&) const = default;
    };
    std::vector<Count> counts;
    RunModal(dialog, [&](QWidget* window) {
        for (int opening = 0; opening < 30; ++opening) {
            Key(window, Qt::Key_Menu);
            ASSERT_FALSE(WaitForMenu().empty());
            CloseMenu();
            WhenModalShows(window, [](QWidget* box) { Key(box, Qt::Key_Escape); });
            dialog.OnSysCommand(IDM_ABOUTBOX, 0);
            QTest::qWait(5);
            counts.push_back({QApplication::allWidgets().size(),
                              QGuiApplication::allWindows().size(),
                              window->findChildren<QObject*>().size()});
        }
    });
    ASSERT_EQ(counts.size(), 30u);
    EXPECT_TRUE(std::all_of(counts.begin(), counts.end(),
                            [&](const Count& c) { return c == counts.front(); }));
}

} // namespace
