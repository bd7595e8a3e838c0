/*
 * Holds one system file handle as an integer, -1 meaning none, and reads from it at explicit
 * offsets. Until Open succeeds, Size and ReadAt answer 0; the destructor closes what Open took.
 */
#include "platform/win32/RegularFileHandle.h"

#include "platform/RegularFile.h"

#include <algorithm>
#include <limits>

namespace {
// One ReadFile moves at most a DWORD's worth; larger reads go in pieces.
constexpr std::size_t kLargestRead = std::size_t{1} << 30;

HANDLE Handle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}
} // namespace

CRegularFile::~CRegularFile() {
    if (m_handle != -1)
        ::CloseHandle(Handle(m_handle));
}

bool CRegularFile::Open(std::u16string_view path) {
    // The earlier file goes first, so a refused path leaves the object holding none.
    if (m_handle != -1) {
        ::CloseHandle(Handle(m_handle));
        m_handle = -1;
    }
    const HANDLE file = OpenRegularFileHandle(path, m_refusal);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    m_handle = reinterpret_cast<std::intptr_t>(file);
    return true;
}

std::uint64_t CRegularFile::Size() const {
    LARGE_INTEGER size{};
    if (m_handle == -1 || !::GetFileSizeEx(Handle(m_handle), &size) || size.QuadPart < 0)
        return 0;
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::size_t CRegularFile::ReadAt(std::uint64_t offset, unsigned char* into,
                                 std::size_t length) const {
    if (m_handle == -1)
        return 0;
    // Each read names its own offset and waits on an event of its own, so
    // that threads reading at once share nothing.
    const HANDLE finished = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!finished)
        return 0;
    std::size_t done = 0;
    while (done < length) {
        OVERLAPPED at{};
        const std::uint64_t from = offset + done;
        // The offset travels in two halves: 4294967301 gives Offset 5 and OffsetHigh 1.
        at.Offset = static_cast<DWORD>(from);
        at.OffsetHigh = static_cast<DWORD>(from >> 32);
        at.hEvent = finished;
        const auto piece = static_cast<DWORD>(std::min(length - done, kLargestRead));
        DWORD read = 0;
        if (!::ReadFile(Handle(m_handle), into + done, piece, nullptr, &at) &&
            ::GetLastError() != ERROR_IO_PENDING)
            break;
        // Waits for the read to finish, because the system may write to the buffer and the
        // OVERLAPPED until then. End of file or an error ends the loop, and the caller gets the
        // count so far, which may be less than length.
        if (!::GetOverlappedResult(Handle(m_handle), &at, &read, TRUE) || read == 0)
            break;
        done += read;
    }
    ::CloseHandle(finished);
    return done;
}
