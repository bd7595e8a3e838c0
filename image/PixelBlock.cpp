#include "image/PixelBlock.h"

#include <sys/mman.h>

#include <cstdlib>

namespace {
// From this size on a block is mapped directly, and given back to the system
// whole when it goes. It takes whatever pages the system hands out: asking for
// huge pages made a large read wait, now and then, for the system to find or
// make them (up to eight times as long as usual), where a system that has
// them free gives them unasked.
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
