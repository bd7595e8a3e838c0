#include "image/PixelBlock.h"

#include <sys/mman.h>

#include <cstdlib>

namespace {
// From this size on a block is mapped directly, in huge pages where the system
// offers them: filling it then costs a fault per 2 MiB instead of per 4 KiB,
// which is most of the time of reading a large picture.
constexpr std::size_t kMapThreshold = std::size_t{2} << 20;
} // namespace

void PixelBlockRelease::operator()(unsigned char* bytes) const {
    if (mappedSize != 0)
        munmap(bytes, mappedSize);
    else
        std::free(bytes);
}

bool CPixelBlock::Allocate(std::size_t size) {
    Reset();
    if (size >= kMapThreshold) {
        void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (mapped == MAP_FAILED)
            return false;
        madvise(mapped, size, MADV_HUGEPAGE);
        m_bytes = std::unique_ptr<unsigned char[], PixelBlockRelease>(
            static_cast<unsigned char*>(mapped), PixelBlockRelease{size});
    } else {
        // calloc of 0 may answer null; an empty block is still a block.
        m_bytes = std::unique_ptr<unsigned char[], PixelBlockRelease>(
            static_cast<unsigned char*>(std::calloc(size == 0 ? 1 : size, 1)),
            PixelBlockRelease{0});
        if (!m_bytes)
            return false;
    }
    m_size = size;
    return true;
}
