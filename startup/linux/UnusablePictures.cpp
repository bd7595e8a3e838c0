/*
 * Runs the BMP reader's check on each path, in the order given, and prints a line to standard
 * error for each one refused.
 */
#include "startup/linux/UnusablePictures.h"

#include "image/BmpReader.h"
#include "platform/posix/PathBytes.h"
#include "platform/posix/Printable.h"
#include "startup/common/CommandLineWords.h"
#include "tables/ProgramName.h"

#include <cstdio>

namespace {

std::string Unusable(const std::u16string& path) {
    std::string systemWords;
    const CBmpReader::FileCheck check = CBmpReader::CheckFile(path, systemWords);
    // CheckFile has to run first, as it fills systemWords; an empty reason prints nothing.
    return UnusablePictureReason(check, "'" + Printable(BytesFromPath(path)) + "'", systemWords);
}

} // namespace

void ReportUnusablePictures(const std::vector<std::u16string>& paths) {
    for (const std::u16string& path : paths)
        if (const std::string why = Unusable(path); !why.empty())
            std::fprintf(stderr, "%s: %s\n", kProgramName, why.c_str());
}
