// One GL 2D texture, filled from bottom-up B, G, R rows padded to 4 bytes.
#pragma once

#include <GL/gl.h>

#include <cstdint>

class CTexture {
  public:
    CTexture() = default;
    ~CTexture();
    CTexture(const CTexture&) = delete;
    CTexture& operator=(const CTexture&) = delete;

    // pixels holds at least height rows of width * 3 bytes, each padded to 4.
    bool Upload(int width, int height, const void* pixels);
    void Release();
    GLuint GetId() const { return m_name; }

  private:
    GLuint m_name = 0;
};

// Bytes an upload of width x height reads: rows of width * 3 bytes, each
// starting at a multiple of 4. Zero when either side is not positive.
std::uint64_t BytesUploadReads(std::int32_t width, std::int32_t height);

// Whether any driver could take a level of this size: its four-byte copy of
// the rows stays within a signed 32-bit byte count, which every driver's
// arithmetic needs. Zero and negative sides are the driver's own to answer.
bool AnyDriverCouldTake(int width, int height);
