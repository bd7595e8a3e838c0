// The toolkit's GL integration on X.
#pragma once

// Before the application object exists: the X server's EGL rather than GLX,
// which starts sooner, unless QT_XCB_GL_INTEGRATION chooses; where EGL cannot
// start, the toolkit falls back to GLX by itself.
void PreferEglIntegration();
