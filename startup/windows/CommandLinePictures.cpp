#include "startup/windows/CommandLinePictures.h"

#include "startup/windows/Console.h"
#include "startup/windows/TextEncoding.h"

#include "image/BmpReader.h"
#include "platform/win32/ProgramName.h"
#include "startup/common/CommandLineWords.h"

#include <cwchar>

namespace {

// Whether a character may reach a console as it is: no C0 or C1 control, no DEL.
bool Harmless(char16_t c) {
    return (c >= 0x20 && c < 0x7F) || c >= 0xA0;
}

// The name with every control character in it as \xHH. The backslashes
// stay: they are the system's separators.
std::wstring Escaped(const std::u16string& path) {
    std::wstring out;
    for (const char16_t c : path) {
        if (Harmless(c)) {
            out += static_cast<wchar_t>(c);
        } else {
            wchar_t escaped[8];
            std::swprintf(escaped, sizeof escaped / sizeof *escaped, L"\\x%02X",
                          static_cast<unsigned>(c));
            out += escaped;
        }
    }
    return out;
}

std::wstring Quoted(const std::u16string& path) {
    return L"'" + Escaped(path) + L"'";
}

// Why the file cannot be a picture, by the reader's own checks, or empty
// when it may be one. The system's words come in the code page of its
// narrow calls.
std::wstring Unusable(const std::u16string& path) {
    std::string systemWords;
    const CBmpReader::FileCheck check = CBmpReader::CheckFile(path, systemWords);
    return Widened(
        UnusablePictureReason(check, Utf8(Quoted(path)), Utf8(Widened(systemWords, CP_ACP))),
        CP_UTF8);
}

} // namespace

void ReportCommandLinePictures(const std::vector<std::u16string>& paths,
                               const std::vector<std::u16string>& ignored) {
    std::wstring lines;
    for (const std::u16string& path : paths)
        if (const std::wstring why = Unusable(path); !why.empty())
            lines += std::wstring(kProgramNameWide.data()) + L": " + why + L"\n";
    if (!ignored.empty()) {
        std::vector<std::string> names;
        for (const std::u16string& name : ignored)
            names.push_back(Utf8(Escaped(name)));
        lines += Widened(IgnoredPathsLine(names), CP_UTF8);
    }
    if (lines.empty())
        return;
    if (const HANDLE stream = StandardStream(STD_ERROR_HANDLE))
        WriteTo(stream, lines);
    ReleaseParentConsole();
}
