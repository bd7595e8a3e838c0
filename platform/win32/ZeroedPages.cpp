#include "platform/win32/SystemApi.h"

#include "platform/ZeroedPages.h"

void* ReservePages(std::size_t size) {
    // Committed pages read as zeros, and the system backs each one only as it
    // is first touched.
    return ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

// The system backs each page at its first touch; touching them here, on the
// thread that fills them, takes those faults before the read rather than
// inside it.
void CommitPages(void* from, std::size_t length) {
    const std::size_t page = PageSize();
    auto* bytes = static_cast<volatile unsigned char*>(from);
    for (std::size_t at = 0; at < length; at += page)
        bytes[at] = 0;
}

void ReleasePages(void* block, std::size_t) {
    if (block)
        ::VirtualFree(block, 0, MEM_RELEASE);
}

std::size_t PageSize() {
    SYSTEM_INFO info{};
    ::GetSystemInfo(&info);
    return info.dwPageSize;
}
