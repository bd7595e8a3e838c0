// Layer-internal: what the shared base handlers ask of the implementation
// that builds the window.
#pragma once

class CDialog;

// The event being handled goes on to the window system's own handling, where
// the implementation has one (a system command other than Close).
void LetTheSystemHandle(CDialog& dialog);
