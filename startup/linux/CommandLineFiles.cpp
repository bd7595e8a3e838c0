/*
 * Runs each path through the BMP reader's check and prints one line on standard error for each
 * that fails. The list itself is not changed, so refused paths stay in it.
 */
#include "startup/linux/CommandLineFiles.h"

#include "image/BmpReader.h"
#include "platform/posix/PathBytes.h"
#include "platform/posix/Printable.h"
#include "res/ProgramName.h"

#include <cstdio>

namespace {

// Why the file cannot be a picture, by the reader's own checks, or empty
// when it may be one.
std::string Unusable(const std::u16string& path) {
    // Escaped because a file name may hold control codes that would otherwise reach the terminal.
    const std::string quoted = "'" + Printable(BytesFromPath(path)) + "'";
    std::string systemWords;
    switch (CBmpReader::CheckFile(path, systemWords)) {
    case CBmpReader::FileCheck::Usable:
        return {};
    case CBmpReader::FileCheck::CannotOpen:
        return "cannot open " + quoted + ": " + systemWords;
    case CBmpReader::FileCheck::NotRegularFile:
        return quoted + " is not a regular file";
    case CBmpReader::FileCheck::NotBmp:
        return quoted + " is not a BMP file";
    }
    // A result outside the cases above counts as usable, so nothing is printed for it.
    return {};
}

} // namespace

void ReportUnusablePictures(const std::vector<std::u16string>& paths) {
    for (const std::u16string& path : paths)
        if (const std::string why = Unusable(path); !why.empty())
            std::fprintf(stderr, "%s: %s\n", kProgramName, why.c_str());
}
