/*
 * Opens a path as a C stream, passing one open file from system handle to descriptor to stream.
 */
#include "platform/win32/RegularFileHandle.h"

#include "platform/FileOpen.h"

#include <fcntl.h>
#include <io.h>

std::FILE* OpenWidePath(std::u16string_view path, const char* mode) {
    const HANDLE file = OpenRegularFileHandle(path);
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(file);
        return nullptr;
    }
    std::FILE* stream = ::_fdopen(fd, mode);
    // The descriptor owns the handle by now, so closing it releases both.
    if (!stream)
        ::_close(fd);
    return stream;
}
