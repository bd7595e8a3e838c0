// Enough file descriptors for the window, its open dialog and a picture.
#pragma once

// Before the toolkit starts, which cannot start with too few and may abort
// deep inside without a word: a lower soft limit is raised where the hard
// limit allows; false, with one line, where it does not.
bool EnsureDescriptorLimit();
