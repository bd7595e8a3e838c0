// The GL context current on this thread as the window system records it,
// apart from the program's own record of it.
#pragma once

bool GLContextIsCurrent();
bool CurrentGLContextIsCoreProfile();
