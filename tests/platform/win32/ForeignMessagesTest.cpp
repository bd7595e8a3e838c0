// What any program on the desktop can post to the dialog's windows, and what
// the system itself posts there: Windows-only, as these are the system's
// messages from another program, posted here to the dialog's own windows,
// which cannot tell the difference.
#include "platform/win32/SystemApi.h"

#include "support/win32/Win32DialogDriver.h"

#include "app/Resource.h"
#include "gl/GLContext.h"
#include "platform/Dialog.h"
#include "platform/ScrollBar.h"
#include "platform/win32/Win32Handles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The main window's template with a GL surface on its drawing control,
// taking every drop and taking down what reaches its handlers.
class RecordingDialog : public CDialog {
  public:
    RecordingDialog() : CDialog(IDD_VELMORA_DIALOG) {}
    void DoDataExchange(CDataExchange* dx) override {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, IDC_BLEND_SCROLL, bar);
    }
    bool OnInitDialog() override {
        CDialog::OnInitDialog();
        context.Create(GetDlgItem(IDC_DRAW_SURFACE));
        DragAcceptFiles(true);
        return true;
    }
    bool OnDragFilesOver(POINT, std::size_t) override { return true; }
    void OnDropFiles(POINT point, const std::vector<std::u16string>& files) override {
        drops.push_back({point, files});
    }
    void OnHScroll(unsigned code, unsigned position, CScrollBar* scrollBar) override {
        scrolls.push_back({code, position, scrollBar});
    }

    struct Drop {
        POINT point;
        std::vector<std::u16string> files;
    };
    struct Scroll {
        unsigned code, position;
        CScrollBar* bar;
    };
    CGLContext context;
    CScrollBar bar;
    std::vector<Drop> drops;
    std::vector<Scroll> scrolls;
};

// The window GL draws in: a child of the drawing control, or the window kept
// over it from outside (under Wine).
SysHWND SurfaceWindow(SysHWND dialog) {
    const SysHWND control = ::GetDlgItem(dialog, IDC_DRAW_SURFACE);
    if (const SysHWND child = ::GetWindow(control, GW_CHILD))
        return child;
    SysRECT over{};
    ::GetWindowRect(control, &over);
    for (const SysHWND window : ThreadWindows()) {
        SysRECT r{};
        ::GetWindowRect(window, &r);
        if (::IsWindowVisible(window) && ::GetWindow(window, GW_OWNER) == dialog &&
            ::EqualRect(&r, &over))
            return window;
    }
    return nullptr;
}

// A drop as the system lays it out: the header, then each name ended, then
// an empty one.
HDROP DropOf(SysPOINT at, bool screen, const std::wstring& name) {
    const std::size_t size = sizeof(DROPFILES) + (name.size() + 2) * sizeof(wchar_t);
    const HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* bytes = static_cast<unsigned char*>(::GlobalLock(block));
    DROPFILES header{};
    header.pFiles = sizeof header;
    header.pt = at;
    header.fNC = screen;
    header.fWide = TRUE;
    std::memcpy(bytes, &header, sizeof header);
    std::memcpy(bytes + sizeof header, name.data(), name.size() * sizeof(wchar_t));
    ::GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

// A block whose header says what the row gives (and a point in screen
// coordinates), over names that the row leaves ended or not.
HGLOBAL BlockOf(std::size_t size, DWORD namesAt, bool namesEnd) {
    const HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* bytes = static_cast<unsigned char*>(::GlobalLock(block));
    if (size >= sizeof(DROPFILES)) {
        DROPFILES header{};
        header.pFiles = namesAt;
        header.pt = {7, 7};
        header.fNC = TRUE;
        header.fWide = TRUE;
        std::memcpy(bytes, &header, sizeof header);
        std::memset(bytes + sizeof header, 'A', size - sizeof header);
        if (namesEnd)
            std::memset(bytes + size - 4, 0, 4);
    }
    ::GlobalUnlock(block);
    return block;
}

std::vector<unsigned char> BytesOf(HGLOBAL block) {
    const auto* bytes = static_cast<const unsigned char*>(::GlobalLock(block));
    std::vector<unsigned char> copy(bytes, bytes + ::GlobalSize(block));
    ::GlobalUnlock(block);
    return copy;
}

TEST(ForeignMessages, ADropHandleThatIsNotADropIsIgnoredWhereverItIsPosted) {
    static unsigned char notABlock[64];
    struct Row {
        const char* what;
        HGLOBAL handle;
        bool ours; // allocated here, to be found still allocated afterwards
    };
    const std::vector<Row> rows = {
        {"null", nullptr, false},
        {"a number no block has", reinterpret_cast<HGLOBAL>(std::uintptr_t{0x12345678}), false},
        {"an address nothing is at", reinterpret_cast<HGLOBAL>(std::uintptr_t{0x7ff0dead0000}),
         false},
        {"memory that is no block", reinterpret_cast<HGLOBAL>(notABlock), false},
        {"a block shorter than the header", BlockOf(8, 0, false), true},
        {"a block whose names start past its end", BlockOf(64, 4096, true), true},
        {"a block whose names start inside the header", BlockOf(64, 4, true), true},
        {"a block whose names never end", BlockOf(64, sizeof(DROPFILES), false), true},
    };
    std::vector<std::vector<unsigned char>> before;
    for (const Row& row : rows)
        before.push_back(row.ours ? BytesOf(row.handle) : std::vector<unsigned char>{});
    RecordingDialog dialog;
    std::vector<std::u16string> real;
    RunModal(dialog, [&](HWND shown) {
        const SysHWND window = NativeWindow(shown);
        const SysHWND surface = SurfaceWindow(window);
        ASSERT_NE(surface, nullptr) << "no GL surface over the drawing control";
        for (const Row& row : rows)
            for (const SysHWND target : {window, surface})
                ::PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(row.handle), 0);
        // Posted after them all, a real drop is taken after them all.
        real = {u"C:\\velmora\\dropped.bmp"};
        ::PostMessageW(
            window, WM_DROPFILES,
            reinterpret_cast<WPARAM>(DropOf({10, 10}, false, L"C:\\velmora\\dropped.bmp")), 0);
        EXPECT_TRUE(WaitFor([&] { return !dialog.drops.empty(); }))
            << "the real drop never arrived";
    });
    ASSERT_EQ(dialog.drops.size(), 1u) << "a handle that is not a drop was taken for one";
    EXPECT_EQ(dialog.drops[0].files, real);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].ours) {
            // Nothing but a drop is written to or freed.
            ASSERT_EQ(::GlobalSize(rows[i].handle), before[i].size()) << rows[i].what;
            EXPECT_EQ(BytesOf(rows[i].handle), before[i]) << rows[i].what;
            ::GlobalFree(rows[i].handle);
        }
}

// A file dropped on the surface is the dialog's, at the same place in the
// dialog's client area: the drawing control's own halves judge it there.
TEST(ForeignMessages, ADropOnTheSurfaceReachesTheDialogWhereItFell) {
    RecordingDialog dialog;
    struct Expected {
        const char* what;
        SysPOINT inDialog;
    };
    std::vector<Expected> expected;
    RunModal(dialog, [&](HWND shown) {
        const SysHWND window = NativeWindow(shown);
        const SysHWND surface = SurfaceWindow(window);
        ASSERT_NE(surface, nullptr) << "no GL surface over the drawing control";
        const SysHWND control = ::GetDlgItem(window, IDC_DRAW_SURFACE);
        SysRECT area{};
        ::GetClientRect(control, &area);
        SysPOINT origin{0, 0};
        ::MapWindowPoints(control, window, &origin, 1);
        const int w = area.right, h = area.bottom;
        struct Row {
            const char* what;
            SysPOINT at; // in the surface's client area
            bool screen;
        };
        const Row rows[] = {
            {"the top left corner", {0, 0}, false},
            {"near the left and top edges", {1, 1}, false},
            {"the middle column's left neighbour", {w / 2 - 1, h / 2}, false},
            {"just right of the middle column", {w / 2, h / 2}, false},
            {"the bottom right corner", {w - 1, h - 1}, false},
            {"just right of the middle column, on the screen", {w / 2, 1}, true},
        };
        for (const Row& row : rows) {
            SysPOINT at = row.at;
            if (row.screen)
                ::ClientToScreen(surface, &at);
            expected.push_back({row.what, {origin.x + row.at.x, origin.y + row.at.y}});
            ::PostMessageW(surface, WM_DROPFILES,
                           reinterpret_cast<WPARAM>(DropOf(at, row.screen, L"C:\\a.bmp")), 0);
        }
        EXPECT_TRUE(WaitFor([&] { return dialog.drops.size() >= expected.size(); }))
            << "awaited " << expected.size() << " drops, " << dialog.drops.size() << " arrived";
    });
    ASSERT_EQ(dialog.drops.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(dialog.drops[i].point.x, expected[i].inDialog.x) << expected[i].what;
        EXPECT_EQ(dialog.drops[i].point.y, expected[i].inDialog.y) << expected[i].what;
    }
}

// A scroll message names its bar: only the dialog's own reaches the handler
// as that bar; any other window, or a number that is none, as no bar at all.
TEST(ForeignMessages, AScrollMessageOfAnotherBarNamesNoBar) {
    RecordingDialog dialog;
    const SysHWND other = ::CreateWindowExW(0, L"SCROLLBAR", L"", SBS_HORZ, 0, 0, 100, 16, nullptr,
                                            nullptr, ProgramModule(), nullptr);
    ASSERT_NE(other, nullptr);
    RunModal(dialog, [&](HWND shown) {
        const SysHWND window = NativeWindow(shown);
        const SysHWND own = ::GetDlgItem(window, IDC_BLEND_SCROLL);
        for (const SysHWND bar : {other, reinterpret_cast<SysHWND>(std::uintptr_t{0x4321}), own})
            ::PostMessageW(window, WM_HSCROLL, MAKEWPARAM(5, 65535), reinterpret_cast<LPARAM>(bar));
        EXPECT_TRUE(WaitFor([&] { return dialog.scrolls.size() >= 3; }))
            << "awaited 3 scroll notifications, " << dialog.scrolls.size() << " arrived";
    });
    ::DestroyWindow(other);
    ASSERT_EQ(dialog.scrolls.size(), 3u);
    EXPECT_EQ(dialog.scrolls[0].bar, nullptr) << "another window's bar";
    EXPECT_EQ(dialog.scrolls[1].bar, nullptr) << "a number that is no window";
    EXPECT_EQ(dialog.scrolls[2].bar, &dialog.bar) << "the dialog's own bar";
    for (const auto& scroll : dialog.scrolls) {
        EXPECT_EQ(scroll.code, 5u);
        EXPECT_EQ(scroll.position, 65535u) << "reported as it came, for the handler to judge";
    }
}

} // namespace
