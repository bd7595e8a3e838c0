/*
 * Sorts the words of a command line into an action and the positions of its paths, and builds the
 * texts printed about them. ReadCommandLineWords stores indices into the caller's list, not the
 * words, so the caller must keep that list, in the same order, to turn them back into names. The
 * text functions only return strings; printing them, and making outside names printable first, is
 * left to the caller.
 */
#include "startup/common/CommandLineWords.h"

#include "res/ProgramName.h"

#include <algorithm>

namespace {

constexpr std::size_t kPictures = 2;
// Ignored names past these are only counted: a shell's wildcard can hand over
// thousands, and one line should stay one line.
constexpr std::size_t kIgnoredNamed = 3;

bool IsHelp(std::u16string_view word, std::string_view systemHelp) {
    // Without the test for empty, an empty word on the command line would equal an empty
    // systemHelp and ask for help.
    return word == u"-h" || word == u"--help" ||
           (!systemHelp.empty() &&
            std::equal(word.begin(), word.end(), systemHelp.begin(), systemHelp.end()));
}

} // namespace

CommandLineWords ReadCommandLineWords(const std::vector<std::u16string>& words,
                                      std::string_view systemHelp) {
    CommandLineWords line;
    // A pass of its own, because the one below stops at the first unknown option: "-x --help" must
    // give Help, not BadOption. Of help and version, whichever comes first wins.
    for (std::size_t i = 1; i < words.size() && words[i] != u"--"; ++i) {
        if (IsHelp(words[i], systemHelp)) {
            line.action = CommandLineWords::Action::Help;
            return line;
        }
        if (words[i] == u"--version") {
            line.action = CommandLineWords::Action::Version;
            return line;
        }
    }
    bool pathsOnly = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::u16string& word = words[i];
        // Only the first "--" is swallowed; a second one falls through and is taken as a path.
        if (!pathsOnly && word == u"--") {
            pathsOnly = true;
            continue;
        }
        // A lone dash is a file's name here; there is no standard input to read.
        if (!pathsOnly && word.size() > 1 && word[0] == u'-') {
            // Paths met before the bad option stay in the result: "a.bmp -x" gives badOption 2
            // with paths holding 1.
            line.action = CommandLineWords::Action::BadOption;
            line.badOption = i;
            return line;
        }
        (line.paths.size() < kPictures ? line.paths : line.ignored).push_back(i);
    }
    return line;
}

std::string UsageText(std::string_view systemHelp, std::string_view note) {
    std::string help = "-h, --help";
    if (!systemHelp.empty())
        help.append(", ").append(systemHelp);
    constexpr std::string_view kVersion = "    --version";
    // Two spaces past the longer name: 13 + 2 = 15 normally, 16 when "/?" lengthens the help entry
    // to 14. The resize below would cut a longer name, so a new option has to be counted in here.
    const std::size_t width = std::max(help.size(), kVersion.size()) + 2;
    const auto option = [width](std::string names, std::string_view what) {
        names.resize(width, ' ');
        return "  " + names + std::string(what) + "\n";
    };
    std::string text = "Usage: velmora [OPTION...] [FIRST.bmp [SECOND.bmp]]\n"
                       "Shows two pictures mixed into one; the slider under them sets the mix.\n"
                       "FIRST.bmp and SECOND.bmp replace the first and the second built-in "
                       "picture.\n"
                       "\n";
    text += option(help, "show this help and exit");
    text += option(std::string(kVersion), "show the version and exit");
    text += option("    --", "take whatever follows as a path");
    if (!note.empty())
        text.append("\n").append(note).append("\n");
    return text;
}

std::string IgnoredPathsLine(const std::vector<std::string>& printableNames) {
    std::string names;
    for (std::size_t i = 0; i < printableNames.size() && i < kIgnoredNamed; ++i)
        names += " " + printableNames[i];
    // Five ignored names print as the first three and "and 2 more".
    if (printableNames.size() > kIgnoredNamed)
        names += " and " + std::to_string(printableNames.size() - kIgnoredNamed) + " more";
    return std::string(kProgramName) + " shows two pictures; ignored:" + names + "\n";
}

std::string UnusablePictureReason(CBmpReader::FileCheck check, std::string_view quotedName,
                                  std::string_view systemWords) {
    const std::string name(quotedName);
    switch (check) {
    case CBmpReader::FileCheck::Usable:
        return {};
    case CBmpReader::FileCheck::CannotOpen:
        return "cannot open " + name + ": " + std::string(systemWords);
    case CBmpReader::FileCheck::NotRegularFile:
        return name + " is not a regular file";
    case CBmpReader::FileCheck::NotBmp:
        return name + " is not a BMP file";
    }
    return {};
}
