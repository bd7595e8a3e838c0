// Keeps every loaded library mapped to the end of the process, so that the
// leak check at exit names the library of each allocation: the GL driver and
// Qt's plugins unload first otherwise, and what they still hold shows as an
// unknown module that nothing can tell from a leak of ours.
#pragma once

void PinLoadedLibraries();
