// Layer-internal: a window template of the program's table as the system's
// extended dialog template, the bytes of its RT_DIALOG resource (written at
// build time by DialogResourceWriter). The system turns its dialog units into
// pixels with the template's font, as for any dialog resource.
#pragma once

#include <cstdint>
#include <vector>

struct DialogTemplate;

// Words of the template, little-endian.
std::vector<std::uint16_t> DialogTemplateBytes(const DialogTemplate& dialog);
