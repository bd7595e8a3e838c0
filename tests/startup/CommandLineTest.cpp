// The command line's rules as pure functions, in-process: what each argument
// list asks for, how names from outside are printed, and how a file name's
// bytes survive the UTF-16 paths the program passes around. The launches of
// the real program (tests/program) keep what needs a process: exit statuses,
// no display, the toolkit's own options.
#include "startup/linux/CommandLine.h"
#include "platform/posix/PathBytes.h"
#include "platform/posix/Printable.h"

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

TEST(CommandLine, NamesFromOutsideArePrintedWithTheirControlsEscaped) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain name.bmp", "plain name.bmp"},
        {"Bild \xc3\xa4 \xf0\x9f\x8c\x85.bmp", "Bild \xc3\xa4 \xf0\x9f\x8c\x85.bmp"},
        {"c\x1b]0;X\x07", "c\\x1B]0;X\\x07"},
        {"tab\there\nnew", "tab\\x09here\\x0Anew"},
        {"del\x7f", "del\\x7F"},
        {"c1 \xc2\x9b csi", "c1 \\xC2\\x9B csi"},
        {"lat\xe9.bmp", "lat\\xE9.bmp"},
        {"overlong \xc0\xaf", "overlong \\xC0\\xAF"},
        {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
        {"cut \xe2\x82", "cut \\xE2\\x82"},
        {"back\\slash", "back\\\\slash"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Printable(c.in), c.out) << c.in;
}

TEST(CommandLine, FileNameBytesSurviveTheWidePath) {
    // Valid UTF-8 becomes its characters, as the file dialog's paths are.
    EXPECT_EQ(PathFromBytes("Bild \xc3\xa4 \xf0\x9f\x8c\x85"), u"Bild \u00e4 \U0001F305");
    // Every other byte comes back as itself, whatever surrounds it.
    for (const std::string& bytes :
         {std::string("lat\xe9.bmp"), std::string("\xff\xfe"), std::string("\xc0\xaf"),
          std::string("\xed\xa0\x80"), std::string("ok \xe2\x82"), std::string("\x80x\xc3\xa4")}) {
        EXPECT_EQ(BytesFromPath(PathFromBytes(bytes)), bytes) << Printable(bytes);
    }
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(BytesFromPath(PathFromBytes(all)), all);
}

} // namespace
