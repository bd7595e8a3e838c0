#include "gl/Texture.h"
#include "seams/TestSeams.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace {
constexpr GLint kThreeComponents = 3;
// More than the distinct error flags a driver keeps; a lost context could
// otherwise answer an error for ever.
constexpr int kMostPendingErrors = 16;
const DriverSizeAnswers* g_sizeAnswers = nullptr;

// Whether the driver can be handed a level of this size at all. Drivers check
// sizes against their limits inconsistently, and some overrun their own
// buffers on a size far beyond them, so sizes past the driver's maximum, past
// its own proxy answer or past 32-bit byte counts never reach it. Zero and
// negative sides go to the driver unchanged: it answers them itself.
bool DriverTakes(int width, int height) {
    if (width <= 0 || height <= 0)
        return true;
    if (!AnyDriverCouldTake(width, height))
        return false;
    GLint maxSide = 0;
    if (g_sizeAnswers)
        maxSide = g_sizeAnswers->maxSide;
    else
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (width > maxSide || height > maxSide)
        return false;
    GLint proxyWidth = 0;
    if (g_sizeAnswers) {
        proxyWidth = g_sizeAnswers->proxyWidth;
    } else {
        glTexImage2D(GL_PROXY_TEXTURE_2D, 0, kThreeComponents, width, height, 0, GL_BGR,
                     GL_UNSIGNED_BYTE, nullptr);
        glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &proxyWidth);
    }
    return proxyWidth == width;
}
} // namespace

std::uint64_t BytesUploadReads(std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0)
        return 0;
    const std::uint64_t paddedRow = (static_cast<std::uint64_t>(width) * 3 + 3) & ~std::uint64_t{3};
    return paddedRow * static_cast<std::uint64_t>(height);
}

bool AnyDriverCouldTake(int width, int height) {
    if (width <= 0 || height <= 0)
        return true;
    // The driver's own four-byte copy of the rows, never smaller than the
    // padded three-byte rows it unpacks.
    constexpr std::uint64_t kDriverPixelBytes = 4;
    return std::uint64_t{static_cast<unsigned>(width)} * kDriverPixelBytes *
               static_cast<unsigned>(height) <=
           std::numeric_limits<std::int32_t>::max();
}

const DriverSizeAnswers* SetDriverSizeAnswers(const DriverSizeAnswers* answers) {
    return std::exchange(g_sizeAnswers, answers);
}

CTexture::~CTexture() {
    Release();
}

bool CTexture::Upload(int width, int height, const void* pixels) {
    // The old picture goes first, whatever follows.
    if (m_name != 0)
        Release();
    if (!pixels)
        return false;

    // What earlier calls left pending is theirs: a picture that loads is
    // never reported as failed for it.
    for (int i = 0; i < kMostPendingErrors && glGetError() != GL_NO_ERROR; ++i) {
    }

    // A new name, bound on the active unit, which is left as it is.
    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);

    // Linear filters, no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // The picture. A size the driver refuses fails as its own size error
    // would: one error query, false, and the new name kept without a picture.
    if (!DriverTakes(width, height)) {
        glGetError();
        return false;
    }
    // The default unpack alignment of 4 matches the rows' padding.
    glTexImage2D(GL_TEXTURE_2D, 0, kThreeComponents, width, height, 0, GL_BGR, GL_UNSIGNED_BYTE,
                 pixels);

    // One error query, for the upload's own calls.
    return glGetError() == GL_NO_ERROR;
}

void CTexture::Release() {
    if (m_name != 0) {
        glDeleteTextures(1, &m_name);
        m_name = 0;
    }
}
