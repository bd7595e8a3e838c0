#include "image/PixelBlock.h"

bool CPixelBlock::Allocate(std::size_t size) {
    Reset();
    // calloc maps large blocks fresh from the kernel: zero without a write.
    m_bytes.reset(static_cast<unsigned char*>(std::calloc(size == 0 ? 1 : size, 1)));
    if (!m_bytes)
        return false;
    m_size = size;
    return true;
}
