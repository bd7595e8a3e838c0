// Standard input, output and error as careful Unix programs keep them.
#pragma once

// Before anything else opens a file: whichever of descriptors 0, 1 and 2 is
// closed is opened on /dev/null, so that a descriptor opened later (the
// display's socket) never becomes one of them and takes the program's text.
void OpenClosedStandardStreams();

// Flushes standard output; false, with one line on standard error, when what
// was written did not all reach it (a full disk, a closed pipe).
bool FlushStandardOutput();
