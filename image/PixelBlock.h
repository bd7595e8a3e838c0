// An owned block of pixel bytes. It comes zeroed from the system, lazily, so
// that bytes a short file does not supply read as black without the program
// touching (and committing) them.
#pragma once

#include <cstddef>
#include <memory>

// How a block goes back: unmapped when it was mapped, else freed.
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

    // Commits the first bytes of a large block now, on several threads at once,
    // so that filling them later takes no page faults one by one; the rest
    // stays lazy. A small block, or a system that cannot, is left as it is.
    void Prefault(std::size_t bytes) const;

    unsigned char* Data() const { return m_bytes.get(); }
    std::size_t Size() const { return m_size; }
    explicit operator bool() const { return m_bytes != nullptr; }

  private:
    std::unique_ptr<unsigned char[], PixelBlockRelease> m_bytes;
    std::size_t m_size = 0;
};
