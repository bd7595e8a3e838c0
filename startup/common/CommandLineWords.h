// The program's command line as every start-up reads it, once the toolkit (if
// any) has taken its own options out of it:
//
//   velmora [OPTION...] [FIRST.bmp [SECOND.bmp]]
//
// Help or version anywhere before "--" wins over everything else on the line;
// another word that starts with a dash (a lone dash names a file) is an
// unknown option; after "--" every word names a path. Only the first two
// paths are pictures; the rest are reported and ignored. Each system reads
// its words in its own encoding; the rules look at their ASCII alone.
#pragma once

#include "image/BmpReader.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct CommandLineWords {
    enum class Action { Run, Help, Version, BadOption };
    Action action = Action::Run;
    std::vector<std::size_t> paths;   // the words that name the pictures, at most two
    std::vector<std::size_t> ignored; // the paths beyond the first two
    std::size_t badOption = 0;        // the unknown option, when that is the action
};

// words[0] is the program's own name. A system's own spelling of help
// ("/?" on Windows) counts as --help there.
CommandLineWords ReadCommandLineWords(const std::vector<std::u16string>& words,
                                      std::string_view systemHelp = {});

// The usage text; the system's help spelling and a note of its own (the
// toolkit's options) go in their places.
std::string UsageText(std::string_view systemHelp, std::string_view note);

// Why a picture named on the command line cannot be used, after the check the
// reader makes of it, its name already quoted as the system prints names from
// outside; empty when it may be a picture. Both systems' lines read alike.
std::string UnusablePictureReason(CBmpReader::FileCheck check, std::string_view quotedName,
                                  std::string_view systemWords);

// The one line about paths beyond the first two, their names as the system
// prints names from outside; newline-terminated.
std::string IgnoredPathsLine(const std::vector<std::string>& printableNames);
