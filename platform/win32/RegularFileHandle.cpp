#include "platform/win32/RegularFileHandle.h"

#include <string>

HANDLE OpenRegularFileHandle(std::u16string_view path) {
    // A name with an embedded NUL would open some other file.
    if (path.empty() || path.find(u'\0') != path.npos)
        return INVALID_HANDLE_VALUE;
    const std::wstring name(reinterpret_cast<const wchar_t*>(path.data()), path.size());
    // Others may go on reading, writing, renaming or deleting it meanwhile, as
    // they may on other systems; a folder cannot be opened this way at all.
    // Overlapped: the system serialises every read of a handle opened for
    // synchronous reads, and the reader's threads read at once.
    const HANDLE file = ::CreateFileW(
        name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return file;
    // Only a disk file is a picture: a pipe or a console could block the window
    // for good or never end.
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}
