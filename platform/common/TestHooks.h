// Layer-internal: the test seams that every implementation consults alike
// before it asks the system.
#pragma once

#include "platform/FileDialog.h"
#include "platform/Resource.h"

// The open dialog's answer a test has set; empty when none is.
const FileDialogAnswer& FileDialogTestAnswer();

// True when a test's resource look-up answered for this type and identifier;
// out then holds its answer (empty bytes for a resource that is missing).
bool ResourceOverridden(std::string_view type, int id, ResourceBytes& out);
