#include "startup/windows/CommandLineFiles.h"

#include "startup/windows/Console.h"

#include "image/BmpReader.h"
#include "platform/win32/ProgramName.h"

#include <cwchar>

namespace {

// Whether a character may reach a console as it is: no C0 or C1 control, no DEL.
bool Harmless(char16_t c) {
    return (c >= 0x20 && c < 0x7F) || c >= 0xA0;
}

// The path between quotes, every control character in it as \xHH. The
// backslashes stay: they are the system's separators.
std::wstring Quoted(const std::u16string& path) {
    std::wstring quoted = L"'";
    for (const char16_t c : path) {
        if (Harmless(c)) {
            quoted += static_cast<wchar_t>(c);
        } else {
            wchar_t escaped[8];
            std::swprintf(escaped, sizeof escaped / sizeof *escaped, L"\\x%02X",
                          static_cast<unsigned>(c));
            quoted += escaped;
        }
    }
    return quoted + L"'";
}

// The system's words, which come in the code page of its narrow calls.
std::wstring Widened(const std::string& words) {
    const int length =
        ::MultiByteToWideChar(CP_ACP, 0, words.data(), static_cast<int>(words.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, words.data(), static_cast<int>(words.size()), wide.data(),
                          length);
    return wide;
}

// Why the file cannot be a picture, by the reader's own checks, or empty
// when it may be one.
std::wstring Unusable(const std::u16string& path) {
    std::string systemWords;
    switch (CBmpReader::CheckFile(path, systemWords)) {
    case CBmpReader::FileCheck::Usable:
        return {};
    case CBmpReader::FileCheck::CannotOpen:
        return L"cannot open " + Quoted(path) + L": " + Widened(systemWords);
    case CBmpReader::FileCheck::NotRegularFile:
        return Quoted(path) + L" is not a regular file";
    case CBmpReader::FileCheck::NotBmp:
        return Quoted(path) + L" is not a BMP file";
    }
    return {};
}

} // namespace

void ReportUnusablePictures(const std::vector<std::u16string>& paths) {
    std::wstring lines;
    for (const std::u16string& path : paths)
        if (const std::wstring why = Unusable(path); !why.empty())
            lines += std::wstring(kProgramNameWide.data()) + L": " + why + L"\n";
    if (lines.empty())
        return;
    if (const HANDLE stream = StandardStream(STD_ERROR_HANDLE))
        WriteTo(stream, lines);
    ReleaseParentConsole();
}
