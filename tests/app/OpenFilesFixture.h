// The main window opening pictures without the load buttons, with its
// messages taken down together with what the pointer and the window were
// when each came.
#pragma once

#include "support/BmpFile.h"
#include "support/DialogDriver.h"
#include "support/Messages.h"
#include "support/MixReference.h"
#include "support/Seams.h"

#include "app/BlendDlg.h"
#include "app/Resource.h"

#include <string>
#include <vector>

inline const Picture kRed = SolidPicture(1, 1, {200, 40, 40});
inline const Picture kBlue = SolidPicture(1, 1, {40, 40, 200});
inline const Picture kGreen = SolidPicture(1, 1, {40, 200, 40});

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

    static Shot Shown(HWND window) { return GrabSurface(window, IDC_DRAW_SURFACE); }

    TempFiles files;
    std::u16string red, blue, green, paletted, refused, missing;
    std::vector<std::u16string> messages;
    std::vector<bool> busy;
    std::vector<bool> windowShown;
    CBlendDlg dialog;
    // The window whose showing each message's record takes down.
    CDialog* watched = &dialog;
    ScopedMessageRecorder recorder{[this](std::u16string_view text) {
        messages.emplace_back(text);
        busy.push_back(PointerIsBusy());
        windowShown.push_back(IsShown(watched->GetSafeHwnd()));
    }};
};
