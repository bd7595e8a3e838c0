/*
 * Turns argv into a CommandLine and prints what it asks for, leaving the rules about options and
 * paths to ReadCommandLineWords. ToolkitArgumentCount and AsksForHelpOrVersion work on the
 * arguments before the toolkit starts, ParseCommandLine on what the toolkit leaves.
 * ReportCommandLine then prints and decides whether the program ends or goes on.
 */
#include "startup/linux/CommandLine.h"

#include "platform/posix/PathBytes.h"
#include "platform/posix/Printable.h"
#include "res/ProgramName.h"
#include "startup/common/CommandLineWords.h"
#include "startup/linux/StandardStreams.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kBadUsageStatus = 2;
constexpr int kWriteErrorStatus = 1;

constexpr char kToolkitNote[] =
    "Qt's own options, such as -display and -style, work as in every Qt program.";

bool Is(const char* arg, const char* option) {
    return std::strcmp(arg, option) == 0;
}

// The words as the shared rules read them: each name's bytes as the path
// they stand for, whose ASCII is the bytes' own.
std::vector<std::u16string> Words(int argc, char** argv) {
    std::vector<std::u16string> words;
    // The program's name is converted too, so that an index into these words is the same index
    // into argv.
    for (int i = 0; i < argc; ++i)
        words.push_back(PathFromBytes(argv[i]));
    return words;
}

// Run, and any value not listed, comes out as Run.
CommandLine::Action ActionOf(CommandLineWords::Action action) {
    switch (action) {
    case CommandLineWords::Action::Help:
        return CommandLine::Action::Help;
    case CommandLineWords::Action::Version:
        return CommandLine::Action::Version;
    case CommandLineWords::Action::BadOption:
        return CommandLine::Action::BadOption;
    case CommandLineWords::Action::Run:
        break;
    }
    return CommandLine::Action::Run;
}

} // namespace

// For "velmora -style x -- -a.bmp" this gives 3, so the toolkit never takes "-a.bmp" for an
// option.
int ToolkitArgumentCount(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (Is(argv[i], "--"))
            return i;
    return argc;
}

bool AsksForHelpOrVersion(int argc, char** argv, CommandLine* line) {
    const CommandLineWords words = ReadCommandLineWords(Words(argc, argv));
    // The toolkit's own options are still in argv here and may read as BadOption; that is no
    // verdict yet, so line stays untouched.
    if (words.action != CommandLineWords::Action::Help &&
        words.action != CommandLineWords::Action::Version)
        return false;
    line->action = ActionOf(words.action);
    return true;
}

CommandLine ParseCommandLine(int argc, char** argv) {
    const std::vector<std::u16string> all = Words(argc, argv);
    const CommandLineWords words = ReadCommandLineWords(all);
    CommandLine line;
    line.action = ActionOf(words.action);
    for (const std::size_t i : words.paths)
        line.paths.push_back(all[i]);
    // Ignored names and the bad option keep their raw bytes from argv, since they are only
    // printed; the pictures' paths are taken converted.
    for (const std::size_t i : words.ignored)
        line.ignored.emplace_back(argv[i]);
    if (words.action == CommandLineWords::Action::BadOption)
        line.badOption = argv[words.badOption];
    return line;
}

int ReportCommandLine(const CommandLine& line) {
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(UsageText({}, kToolkitNote).c_str(), stdout);
        // Output is buffered, so a failed write, to a full disk for instance, may not show before
        // the flush.
        return FlushStandardOutput() ? 0 : kWriteErrorStatus;
    case CommandLine::Action::Version:
        std::printf("%s %s\n", kProgramName, VELMORA_VERSION);
        return FlushStandardOutput() ? 0 : kWriteErrorStatus;
    case CommandLine::Action::BadOption:
        std::fprintf(stderr, "%s: unknown option \"%s\"\n%s", kProgramName,
                     Printable(line.badOption).c_str(), UsageText({}, kToolkitNote).c_str());
        return kBadUsageStatus;
    case CommandLine::Action::Run:
        break;
    }
    if (!line.ignored.empty()) {
        // All the names are passed on, not just those that will be shown, because IgnoredPathsLine
        // counts the rest from the list's size.
        std::vector<std::string> names;
        for (const std::string& name : line.ignored)
            names.push_back(Printable(name));
        std::fputs(IgnoredPathsLine(names).c_str(), stderr);
    }
    return -1;
}
