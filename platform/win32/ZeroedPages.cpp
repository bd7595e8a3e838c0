#include "platform/win32/SystemApi.h"

#include "platform/ZeroedPages.h"

void* ReservePages(std::size_t size) {
    // Committed pages read as zeros, and the system backs each one only as it
    // is first touched.
    return ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

// The whole block is committed when it is reserved.
void CommitPages(void*, std::size_t) {}

void ReleasePages(void* block, std::size_t) {
    if (block)
        ::VirtualFree(block, 0, MEM_RELEASE);
}

std::size_t PageSize() {
    SYSTEM_INFO info{};
    ::GetSystemInfo(&info);
    return info.dwPageSize;
}
