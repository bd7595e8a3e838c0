#include "platform/ZeroedPages.h"

#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

void* ReservePages(std::size_t size) {
    // It takes whatever pages the system hands out: asking for huge pages made
    // a large read wait, now and then, for the system to find or make them (up
    // to eight times as long as usual), where a system that has them free
    // gives them unasked.
    void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return mapped == MAP_FAILED ? nullptr : mapped;
}

void CommitPages(void* from, std::size_t length) {
    // A system that cannot commit ahead takes the faults as the bytes come.
    ::madvise(from, length, MADV_POPULATE_WRITE);
}

void ReleasePages(void* block, std::size_t size) {
    ::munmap(block, size);
}

std::size_t PageSize() {
    static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return page;
}
