/*
 * Points the toolkit's GL variable at EGL unless set, even empty.
 */
#include "startup/linux/EglIntegration.h"

#include <QByteArray>
#include <QtGlobal>

void PreferEglIntegration() {
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "xcb_egl");
}
