// Layer-internal: the test seams that every implementation consults alike
// before it asks the system.
#pragma once

#include "platform/FileDialog.h"
#include "platform/GLPlatform.h"
#include "platform/Resource.h"

// True when a test has set the open dialog's answer; path and result then
// hold what DoModal gives back (IDOK with the path, or IDCANCEL and empty).
bool FileDialogAnswered(const CFileDialog::Request& request, std::u16string& path, int& result);

// True when a test's resource look-up answered for this type and identifier;
// out then holds its answer (empty bytes for a resource that is missing).
bool ResourceOverridden(std::string_view type, int id, ResourceBytes& out);

// The entry point a test's driver answers for the name, given the one the
// system found; the system's when no test has set one.
PROC ProcAddressSeen(const char* name, PROC found);
