// The frames the program presents, as it presents them: this executable's
// import of the system's SwapBuffers is pointed here, and each swap's back
// buffer, the frame that swap presents, is read in the swapping context
// before the call passes on unchanged. Where the window system never shows a
// window's GL (Wine's child windows), this is the one truthful record of
// what it was given to show; where it shows them, it is what it shows.
#pragma once

#include "platform/win32/SystemApi.h"

#include "support/Shot.h"

// Starts the watch, once for the process.
void WatchPresentedFrames();
// Forgets every frame seen: a later window may take an earlier one's handle.
void ForgetPresentedFrames();
// The last frame presented on the window; null when none was since forgotten.
Shot LastPresentedFrame(SysHWND window);

// The first frame presented on any window once armed; null until one is.
void ArmFirstPresentedFrame(bool armed);
Shot FirstPresentedFrameSinceArmed();
