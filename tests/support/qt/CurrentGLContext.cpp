/*
 * Both look at the calling thread's current context and answer false when it has none.
 */
#include "support/CurrentGLContext.h"

#include <QOpenGLContext>

bool GLContextIsCurrent() {
    return QOpenGLContext::currentContext() != nullptr;
}

bool CurrentGLContextIsCoreProfile() {
    const QOpenGLContext* current = QOpenGLContext::currentContext();
    return current && current->format().profile() == QSurfaceFormat::CoreProfile;
}
