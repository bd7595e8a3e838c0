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
#include "startup/windows/CommandLineFiles.h"
#include "startup/windows/Console.h"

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
constexpr std::size_t kPictures = 2;

constexpr wchar_t kUsage[] =
    L"Usage: velmora [OPTION...] [FIRST.bmp [SECOND.bmp]]\n"
    L"Shows two pictures mixed into one; the slider under them sets the mix.\n"
    L"FIRST.bmp and SECOND.bmp replace the first and the second built-in picture.\n"
    L"\n"
    L"  -h, --help, /?  show this help and exit\n"
    L"      --version   show the version and exit\n"
    L"      --          take whatever follows as a path\n";

enum class Action { Run, Help, Version, BadOption };

struct CommandLine {
    Action action = Action::Run;
    std::vector<std::u16string> paths;
    std::wstring badOption;
};

CommandLine Parse(int argc, wchar_t** argv) {
    CommandLine line;
    bool pathsOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view arg = argv[i];
        if (!pathsOnly) {
            if (arg == L"--") {
                pathsOnly = true;
                continue;
            }
            if (arg == L"-h" || arg == L"--help" || arg == L"/?") {
                line.action = Action::Help;
                return line;
            }
            if (arg == L"--version") {
                line.action = Action::Version;
                return line;
            }
            if (arg.size() > 1 && arg[0] == L'-') {
                line.action = Action::BadOption;
                line.badOption = arg;
                return line;
            }
        }
        // Only the first two are pictures; Explorer may hand over more.
        if (line.paths.size() < kPictures)
            line.paths.emplace_back(reinterpret_cast<const char16_t*>(arg.data()), arg.size());
    }
    return line;
}

// The text where the user will see it; the exit status that goes with it.
int Report(DWORD which, std::wstring_view text, int status, UINT icon) {
    if (const HANDLE stream = StandardStream(which))
        return WriteTo(stream, text) ? status : kWriteErrorStatus;
    const std::wstring message(text);
    ::MessageBoxW(nullptr, message.c_str(), MessageCaption().c_str(), MB_OK | icon);
    return status;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The command line as the system splits it.
    int argc = 0;
    const std::unique_ptr<wchar_t*, decltype(&::LocalFree)> argv(
        ::CommandLineToArgvW(::GetCommandLineW(), &argc), &::LocalFree);
    const CommandLine line = argv ? Parse(argc, argv.get()) : CommandLine{};

    // What it asks to have shown, alone.
    switch (line.action) {
    case Action::Help:
        return Report(STD_OUTPUT_HANDLE, kUsage, 0, MB_ICONINFORMATION);
    case Action::Version:
        return Report(STD_OUTPUT_HANDLE,
                      std::wstring(kProgramNameWide.data()) + L" " + VELMORA_VERSION_WIDE L"\n", 0,
                      MB_ICONINFORMATION);
    case Action::BadOption:
        return Report(STD_ERROR_HANDLE,
                      std::wstring(kProgramNameWide.data()) + L": unknown option \"" +
                          line.badOption + L"\"\n" + kUsage,
                      kBadUsageStatus, MB_ICONEXCLAMATION);
    case Action::Run:
        break;
    }

    // The application object, with the pictures to open; false ends the program.
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    ReportUnusablePictures(line.paths);
    app->SetFilesToOpen(line.paths);
    app->InitInstance();
    return 0;
}
