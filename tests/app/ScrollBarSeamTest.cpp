// The scroll bar as the seam promises it on every implementation: one object
// stands for the control, and the control's reports reach the dialog with
// that object.
#include "support/DialogDriver.h"

#include "app/Resource.h"
#include "platform/Dialog.h"
#include "platform/ScrollBar.h"

#include <vector>

namespace {

// The main window's template, with the program's own scroll bar member.
class ScrollBarOwner : public CDialog {
  public:
    ScrollBarOwner() : CDialog(IDD_VELMORA_DIALOG) {}
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_BLEND_SCROLL, bar); }
    void OnHScroll(unsigned code, unsigned position, CScrollBar* scrollBar) override {
        reported.push_back(scrollBar);
        CDialog::OnHScroll(code, position, scrollBar);
    }
    CScrollBar bar;
    std::vector<CScrollBar*> reported;
};

TEST(ScrollBarSeam, ReportsComeWithTheObjectAttachedToTheControl) {
    ScrollBarOwner owner;
    RunModal(owner, [&](HWND window) {
        ASSERT_EQ(owner.bar.GetSafeHwnd(), ControlWindow(window, IDC_BLEND_SCROLL));
        DragThumbTo(window, IDC_BLEND_SCROLL, 0);
        Click(window, Centre(ScrollPartRect(window, IDC_BLEND_SCROLL, ScrollPart::RightArrow)));
        ASSERT_TRUE(WaitFor([&] { return owner.reported.size() >= 2; }))
            << "awaited the scroll bar's reports; saw " << owner.reported.size();
        for (CScrollBar* reported : owner.reported)
            EXPECT_EQ(reported, &owner.bar);

        // Detached, its reports come with no object.
        owner.reported.clear();
        owner.bar.Detach();
        Click(window, Centre(ScrollPartRect(window, IDC_BLEND_SCROLL, ScrollPart::RightArrow)));
        ASSERT_TRUE(WaitFor([&] { return !owner.reported.empty(); }));
        for (CScrollBar* reported : owner.reported)
            EXPECT_EQ(reported, nullptr);
        EXPECT_TRUE(owner.bar.Attach(ControlWindow(window, IDC_BLEND_SCROLL)));
    });
}

TEST(ScrollBarSeam, AttachAnswersFalseAndChangesNothingWhereItCannotStandForTheControl) {
    ScrollBarOwner owner;
    RunModal(owner, [&](HWND window) {
        const HWND control = ControlWindow(window, IDC_BLEND_SCROLL);
        CScrollBar other;
        EXPECT_FALSE(owner.bar.Attach(control)) << "attached a second time";
        EXPECT_FALSE(other.Attach(control)) << "another object for the same control";
        EXPECT_FALSE(other.Attach(ControlWindow(window, IDC_LOAD_BMP1))) << "a push button";
        EXPECT_FALSE(other.Attach(nullptr));
        EXPECT_EQ(owner.bar.GetSafeHwnd(), control);
        EXPECT_EQ(other.GetSafeHwnd(), nullptr);
        EXPECT_EQ(owner.bar.Detach(), control);
        EXPECT_TRUE(other.Attach(control)) << "once the first object let go";
    });
}

} // namespace
