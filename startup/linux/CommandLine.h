// What the program's command line asks for, once the toolkit has taken its own
// options out of it.
//
//   Velmora [OPTION...] [FIRST.bmp [SECOND.bmp]]
//
// Paths come after "--" too, even when they start with a dash. Only the first
// two paths are pictures; the rest are reported and ignored.
#pragma once

#include <string>
#include <vector>

struct CommandLine {
    enum class Action { Run, Help, Version, BadOption };
    Action action = Action::Run;
    std::vector<std::u16string> paths; // at most two
    std::vector<std::string> ignored;  // paths beyond the first two
    std::string badOption;
};

// How many of the first arguments the toolkit may see: those before "--".
int ToolkitArgumentCount(int argc, char** argv);
// Before the toolkit starts: only the options that need no display.
bool AsksForHelpOrVersion(int argc, char** argv, CommandLine* line);
// After the toolkit has removed its own options from argv.
CommandLine ParseCommandLine(int argc, char** argv);
// Prints what the command line asks to have printed, names from outside
// escaped; the exit status to end with (1 when standard output could not take
// what was asked of it), or -1 to go on and start the window.
int ReportCommandLine(const CommandLine& line);
