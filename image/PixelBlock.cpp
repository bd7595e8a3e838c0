#include "image/PixelBlock.h"

#include "platform/ZeroedPages.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>

namespace {
// From this size on a block is taken from the system's pages directly, and
// given back to the system whole when it goes. Prefaulting on a few threads
// wins back what small pages cost.
constexpr std::size_t kMapThreshold = std::size_t{2} << 20;
// Each prefaulting thread takes at least this much, and there are at most four.
constexpr std::size_t kMinSlice = std::size_t{16} << 20;
constexpr unsigned kMaxThreads = 4;
// From this size on a block is given back on a thread of its own.
constexpr std::size_t kReleaseAsideFrom = std::size_t{32} << 20;
} // namespace

void PixelBlockRelease::operator()(unsigned char* bytes) const {
    if (mappedSize == 0) {
        std::free(bytes);
        return;
    }
    if (mappedSize >= kReleaseAsideFrom) {
        try {
            // Nothing else can reach the bytes any more, and nothing waits for them.
            std::thread([bytes, size = mappedSize] { ReleasePages(bytes, size); }).detach();
            return;
        } catch (const std::system_error&) {
            // No thread to spare: this one gives it back.
        }
    }
    ReleasePages(bytes, mappedSize);
}

bool CPixelBlock::Allocate(std::size_t size) {
    Reset();
    if (size >= kMapThreshold) {
        void* mapped = ReservePages(size);
        if (!mapped)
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

void CPixelBlock::Fill(std::size_t bytes, const SliceFill& fill) const {
    if (!m_bytes)
        return;
    bytes = std::min(bytes, m_size);
    const bool mapped = m_bytes.get_deleter().mappedSize != 0;
    if (!mapped) {
        fill(0, bytes);
        return;
    }
    const std::size_t page = PageSize();
    const unsigned threads = static_cast<unsigned>(std::clamp<std::size_t>(
        std::min<std::size_t>(std::thread::hardware_concurrency(), bytes / kMinSlice), 1,
        kMaxThreads));
    const std::size_t slice = (bytes / threads + page - 1) / page * page;
    const auto commitAndFill = [this, bytes, &fill](std::size_t from, std::size_t length) {
        if (from >= bytes)
            return;
        length = std::min(length, bytes - from);
        CommitPages(m_bytes.get() + from, length);
        fill(from, length);
    };
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < threads; ++i) {
        try {
            workers.emplace_back(commitAndFill, i * slice, slice);
        } catch (const std::system_error&) {
            // No thread to spare: this one does that part too.
            commitAndFill(i * slice, slice);
        }
    }
    commitAndFill(0, slice);
    for (std::thread& worker : workers)
        worker.join();
}
