// Keeps every loaded library mapped to the end of the process, so that the
// leak check at exit names the library of each allocation: the GL driver and
// Qt's plugins unload first otherwise, and what they still hold shows as an
// unknown module that nothing can tell from a leak of ours.
#pragma once

void PinLoadedLibraries();

// A sanitizer build's leak check, run now rather than as the process ends,
// while the toolkit's and the driver's threads still stand idle: as it ends
// they are exiting, one by one, while the check stops every thread to scan
// it. Later checks, the end-of-process one included, then do nothing. Other
// builds have no check, and this does nothing.
void CheckLeaksNow();
