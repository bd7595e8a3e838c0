#include "platform/win32/SystemApi.h"

#include "support/CurrentGLContext.h"

#include <GL/gl.h>

namespace {
// From GL 3.2, absent from the system's GL 1.1 header.
constexpr GLenum kContextProfileMask = 0x9126;
constexpr GLint kCoreProfileBit = 0x1;
} // namespace

bool GLContextIsCurrent() {
    return ::wglGetCurrentContext() != nullptr;
}

// A context older than 3.2 answers nothing and leaves the mask at 0.
bool CurrentGLContextIsCoreProfile() {
    if (!GLContextIsCurrent())
        return false;
    GLint mask = 0;
    glGetIntegerv(kContextProfileMask, &mask);
    glGetError();
    return (mask & kCoreProfileBit) != 0;
}
