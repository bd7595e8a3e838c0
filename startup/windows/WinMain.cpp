// The Windows program's entry point: its command line, then the one CWinApp.
//
//   velmora [OPTION...] [FIRST.bmp [SECOND.bmp]]
//
// Help and version go to the standard output the program was given, or to the
// console it was started from, or else into a message box, as a program
// started from Explorer has no console.
#include "platform/win32/SystemApi.h"

#include "platform/WinApp.h"
#include "platform/win32/MessageCaption.h"
#include "platform/win32/ProgramName.h"
#include "startup/common/CommandLineWords.h"
#include "startup/common/DriverWarmUp.h"
#include "startup/windows/CommandLinePictures.h"
#include "startup/windows/Console.h"
#include "startup/windows/TextEncoding.h"

#define VELMORA_WIDEN2(text) L##text
#define VELMORA_WIDEN(text) VELMORA_WIDEN2(text)
#define VELMORA_VERSION_WIDE VELMORA_WIDEN(VELMORA_VERSION)

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kBadUsageStatus = 2;
constexpr int kWriteErrorStatus = 1;
// Windows programs answer their users' "/?" too.
constexpr char kSystemHelp[] = "/?";

std::wstring Usage() {
    return Widened(UsageText(kSystemHelp, {}));
}

// The text where the user will see it; the exit status that goes with it.
int Report(DWORD which, std::wstring_view text, int status, UINT icon) {
    if (const HANDLE stream = StandardStream(which))
        return WriteTo(stream, text) ? status : kWriteErrorStatus;
    const std::wstring message(text);
    ::MessageBoxW(nullptr, message.c_str(), MessageCaption().c_str(), MB_OK | icon);
    return status;
}

struct Pictures {
    std::vector<std::u16string> paths;
    std::vector<std::u16string> ignored; // beyond the first two
};

// The command line as the system splits it: the pictures it names, and -1;
// or, when it asks for something else, what it asks shown, alone, and the
// status to end with.
int ReadCommandLine(Pictures& pictures) {
    int argc = 0;
    const std::unique_ptr<wchar_t*, decltype(&::LocalFree)> argv(
        ::CommandLineToArgvW(::GetCommandLineW(), &argc), &::LocalFree);
    std::vector<std::u16string> words;
    for (int i = 0; argv && i < argc; ++i)
        words.emplace_back(reinterpret_cast<const char16_t*>(argv.get()[i]));
    const CommandLineWords line = ReadCommandLineWords(words, kSystemHelp);

    switch (line.action) {
    case CommandLineWords::Action::Help:
        return Report(STD_OUTPUT_HANDLE, Usage(), 0, MB_ICONINFORMATION);
    case CommandLineWords::Action::Version:
        return Report(STD_OUTPUT_HANDLE,
                      std::wstring(kProgramNameWide.data()) + L" " + VELMORA_VERSION_WIDE L"\n", 0,
                      MB_ICONINFORMATION);
    case CommandLineWords::Action::BadOption:
        return Report(STD_ERROR_HANDLE,
                      std::wstring(kProgramNameWide.data()) + L": unknown option \"" +
                          argv.get()[line.badOption] + L"\"\n" + Usage(),
                      kBadUsageStatus, MB_ICONEXCLAMATION);
    case CommandLineWords::Action::Run:
        break;
    }
    for (const std::size_t i : line.paths)
        pictures.paths.push_back(words[i]);
    for (const std::size_t i : line.ignored)
        pictures.ignored.push_back(words[i]);
    return -1;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    Pictures pictures;
    if (const int status = ReadCommandLine(pictures); status >= 0)
        return status;
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    ReportCommandLinePictures(pictures.paths, pictures.ignored);
    app->SetFilesToOpen(pictures.paths);
    // The driver loads alongside the window's building.
    const CDriverWarmUp driver;
    app->InitInstance();
    return 0;
}
