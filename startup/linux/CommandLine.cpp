#include "startup/linux/CommandLine.h"

#include "platform/posix/PathBytes.h"
#include "platform/posix/Printable.h"
#include "res/ProgramName.h"
#include "startup/linux/StandardStreams.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kBadUsageStatus = 2;
constexpr int kWriteErrorStatus = 1;
constexpr std::size_t kPictures = 2;
// Ignored names past these are only counted: a shell's wildcard can hand over
// thousands, and one line should stay one line.
constexpr std::size_t kIgnoredNamed = 3;

constexpr char kUsage[] =
    "Usage: velmora [OPTION...] [FIRST.bmp [SECOND.bmp]]\n"
    "Shows two pictures mixed into one; the slider under them sets the mix.\n"
    "FIRST.bmp and SECOND.bmp replace the first and the second built-in picture.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "      --         take whatever follows as a path\n"
    "\n"
    "Qt's own options, such as -display and -style, work as in every Qt program.\n";

bool Is(const char* arg, const char* option) {
    return std::strcmp(arg, option) == 0;
}

} // namespace

int ToolkitArgumentCount(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (Is(argv[i], "--"))
            return i;
    return argc;
}

bool AsksForHelpOrVersion(int argc, char** argv, CommandLine* line) {
    for (int i = 1; i < argc; ++i) {
        if (Is(argv[i], "--"))
            return false;
        if (Is(argv[i], "-h") || Is(argv[i], "--help")) {
            line->action = CommandLine::Action::Help;
            return true;
        }
        if (Is(argv[i], "--version")) {
            line->action = CommandLine::Action::Version;
            return true;
        }
    }
    return false;
}

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine line;
    if (AsksForHelpOrVersion(argc, argv, &line))
        return line;
    bool pathsOnly = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!pathsOnly && Is(arg, "--")) {
            pathsOnly = true;
            continue;
        }
        // A lone dash is a file's name here; there is no standard input to read.
        if (!pathsOnly && arg[0] == '-' && arg[1] != '\0') {
            line.action = CommandLine::Action::BadOption;
            line.badOption = arg;
            return line;
        }
        if (line.paths.size() < kPictures)
            line.paths.push_back(PathFromBytes(arg));
        else
            line.ignored.emplace_back(arg);
    }
    return line;
}

int ReportCommandLine(const CommandLine& line) {
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(kUsage, stdout);
        return FlushStandardOutput() ? 0 : kWriteErrorStatus;
    case CommandLine::Action::Version:
        std::printf("%s %s\n", kProgramName, VELMORA_VERSION);
        return FlushStandardOutput() ? 0 : kWriteErrorStatus;
    case CommandLine::Action::BadOption:
        std::fprintf(stderr, "%s: unknown option \"%s\"\n%s", kProgramName,
                     Printable(line.badOption).c_str(), kUsage);
        return kBadUsageStatus;
    case CommandLine::Action::Run:
        break;
    }
    if (!line.ignored.empty()) {
        std::string names;
        for (std::size_t i = 0; i < line.ignored.size() && i < kIgnoredNamed; ++i)
            names += " " + Printable(line.ignored[i]);
        if (line.ignored.size() > kIgnoredNamed)
            names += " and " + std::to_string(line.ignored.size() - kIgnoredNamed) + " more";
        std::fprintf(stderr, "%s shows two pictures; ignored:%s\n", kProgramName, names.c_str());
    }
    return -1;
}
