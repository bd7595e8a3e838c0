// The command line's rules as pure functions, in-process: what each argument
// list asks for, and what the toolkit sees of it. The launches of the real
// program (tests/program) keep what needs a process: exit statuses, no
// display, the toolkit's own options. How names from outside are printed and
// how a file name's bytes survive the UTF-16 paths are tested with that code,
// under tests/platform/posix/.
#include "startup/linux/CommandLine.h"
#include "platform/posix/PathBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Action = CommandLine::Action;

CommandLine Parse(std::vector<std::string> words) {
    words.insert(words.begin(), "velmora");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    return ParseCommandLine(static_cast<int>(words.size()), argv.data());
}

std::vector<std::string> Bytes(const std::vector<std::u16string>& paths) {
    std::vector<std::string> bytes;
    for (const std::u16string& path : paths)
        bytes.push_back(BytesFromPath(path));
    return bytes;
}

TEST(CommandLine, WhatEachLineAsksFor) {
    struct Case {
        std::vector<std::string> words;
        Action action;
        std::vector<std::string> paths, ignored;
        std::string badOption;
    };
    const Case cases[] = {
        {{}, Action::Run, {}, {}, ""},
        {{"a.bmp"}, Action::Run, {"a.bmp"}, {}, ""},
        {{"a.bmp", "b.bmp", "c.bmp", "d.bmp"},
         Action::Run,
         {"a.bmp", "b.bmp"},
         {"c.bmp", "d.bmp"},
         ""},
        {{"--help"}, Action::Help, {}, {}, ""},
        {{"a.bmp", "-h"}, Action::Help, {}, {}, ""},
        {{"--version", "--help"}, Action::Version, {}, {}, ""},
        {{"--frobnicate"}, Action::BadOption, {}, {}, "--frobnicate"},
        {{"a.bmp", "-x"}, Action::BadOption, {"a.bmp"}, {}, "-x"},
        // A lone dash names a file; after "--" every word does.
        {{"-"}, Action::Run, {"-"}, {}, ""},
        {{"--", "--help", "-x"}, Action::Run, {"--help", "-x"}, {}, ""},
        {{"--", "--", "a.bmp"}, Action::Run, {"--", "a.bmp"}, {}, ""},
        {{"lat\xe9.bmp"}, Action::Run, {"lat\xe9.bmp"}, {}, ""},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& w : c.words)
            line += " " + w;
        SCOPED_TRACE(line);
        const CommandLine parsed = Parse(c.words);
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(Bytes(parsed.paths), c.paths);
        EXPECT_EQ(parsed.ignored, c.ignored);
        EXPECT_EQ(parsed.badOption, c.badOption);
    }
}

TEST(CommandLine, TheToolkitSeesOnlyWhatComesBeforeTheDoubleDash) {
    std::string words[] = {"velmora", "-style", "Fusion", "--", "-reverse", "--"};
    char* argv[] = {words[0].data(), words[1].data(), words[2].data(),
                    words[3].data(), words[4].data(), words[5].data()};
    EXPECT_EQ(ToolkitArgumentCount(6, argv), 3);
    EXPECT_EQ(ToolkitArgumentCount(3, argv), 3);
}

} // namespace
