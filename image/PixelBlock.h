// An owned block of pixel bytes. It comes zeroed from the system, lazily, so
// that bytes a short file does not supply read as black without the program
// touching (and committing) them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

// How a block goes back: to the system when it came from its pages, else freed. A large
// block of pages is given back on a thread of its own: giving back a few hundred
// megabytes takes tens of milliseconds that the next frame need not wait for.
struct PixelBlockRelease {
    std::size_t mappedSize = 0; // 0: from the heap
    void operator()(unsigned char* bytes) const;
};

class CPixelBlock {
  public:
    CPixelBlock() = default;

    // False, and nothing held, when the size cannot be allocated.
    bool Allocate(std::size_t size);
    void Reset() {
        m_bytes.reset();
        m_size = 0;
    }

    // Fills the first bytes of the block: fill(from, length) writes the bytes
    // [from, from + length). A large block is split into slices that are
    // committed and filled on several threads at once, so that filling takes
    // no page faults one by one; the bytes after the first stay lazy.
    using SliceFill = std::function<void(std::size_t from, std::size_t length)>;
    void Fill(std::size_t bytes, const SliceFill& fill) const;

    unsigned char* Data() const { return m_bytes.get(); }
    std::size_t Size() const { return m_size; }
    explicit operator bool() const { return m_bytes != nullptr; }

  private:
    std::unique_ptr<unsigned char[], PixelBlockRelease> m_bytes;
    std::size_t m_size = 0;
};
