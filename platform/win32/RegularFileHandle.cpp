#include "platform/win32/RegularFileHandle.h"

#include <string>

namespace {
// The system's own words for an error, in the user's language, without the
// line end it puts after them.
std::string SystemWords(DWORD error) {
    char* words = nullptr;
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&words), 0, nullptr);
    std::string text = length && words ? std::string(words, length) : std::string();
    ::LocalFree(words);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.'))
        text.pop_back();
    return text;
}
} // namespace

HANDLE OpenRegularFileHandle(std::u16string_view path, std::string& refusal) {
    refusal.clear();
    // A name with an embedded NUL would open some other file.
    if (path.empty() || path.find(u'\0') != path.npos) {
        refusal = SystemWords(ERROR_INVALID_NAME);
        return INVALID_HANDLE_VALUE;
    }
    const std::wstring name(reinterpret_cast<const wchar_t*>(path.data()), path.size());
    // Others may go on reading, writing, renaming or deleting it meanwhile, as
    // they may on other systems; a folder cannot be opened this way at all.
    // Overlapped: the system serialises every read of a handle opened for
    // synchronous reads, and the reader's threads read at once.
    const HANDLE file = ::CreateFileW(
        name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        refusal = SystemWords(::GetLastError());
        return file;
    }
    // Only a disk file is a picture: a pipe or a console could block the window
    // for good or never end.
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}
