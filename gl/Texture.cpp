#include "gl/Texture.h"

namespace {
constexpr GLint kThreeComponents = 3;
} // namespace

CTexture::~CTexture() {
    Release();
}

bool CTexture::Upload(int width, int height, const void* pixels) {
    if (m_name != 0)
        Release();
    if (!pixels)
        return false;

    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);

    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // The default unpack alignment of 4 matches the rows' padding.
    glTexImage2D(GL_TEXTURE_2D, 0, kThreeComponents, width, height, 0, GL_BGR, GL_UNSIGNED_BYTE,
                 pixels);

    return glGetError() == GL_NO_ERROR;
}

void CTexture::Release() {
    if (m_name != 0) {
        glDeleteTextures(1, &m_name);
        m_name = 0;
    }
}
