// An owned block of pixel bytes. It comes zeroed from the allocator, lazily,
// so that bytes a short file does not supply read as black without the
// program touching (and committing) them.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

class CPixelBlock {
  public:
    CPixelBlock() = default;

    // False, and nothing held, when the size cannot be allocated.
    bool Allocate(std::size_t size);
    void Reset() {
        m_bytes.reset();
        m_size = 0;
    }

    unsigned char* Data() const { return m_bytes.get(); }
    std::size_t Size() const { return m_size; }
    explicit operator bool() const { return m_bytes != nullptr; }

  private:
    struct Free {
        void operator()(unsigned char* p) const { std::free(p); }
    };
    std::unique_ptr<unsigned char[], Free> m_bytes;
    std::size_t m_size = 0;
};
