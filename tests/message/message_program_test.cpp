// SPDX-License-Identifier: MIT
// The lumora program with the built message plug-in: the engine trace, text
// that is not UTF-8 on the command line, and the alert where no window can
// show it.
#include <string>
#include <utility>

#include <imagefiles/png_io.h>

#include "lumora_test.h"

namespace {
// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1. A result
// of 1 for an error output therefore means one ended line.
int lineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}
}  // namespace

// Runs the same trace twice with one seed and compares the whole outputs, so any state that
// differs between two runs of the program shows up as a difference.
TEST(MessageProgram, TraceRepeatsByteForByteAndNamesEveryTable) {
    ScratchSettings settings;
    const std::vector<std::string> args = {"trace", "message", "--frames", "50", "--seed", "2"};
    ProgramResult first = runLumora(args);
    ProgramResult second = runLumora(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(first.out, second.out);
    // The search text includes the closing quote, so a longer table name that merely begins with
    // one of these does not count as a match.
    for (const char* table : {"type1.pt", "type1.content", "type2.pt", "type3.pt", "type4.pt", "type5.pt",
                              "wordTexture", "globals"})
        EXPECT_NE(first.out.find(std::string("\"table\":\"") + table + "\""), std::string::npos) << table;
    // Frame 50 is the last one asked for, so finding it shows that frames are numbered from 1. No
    // setting was given, so the type and font here are the defaults.
    EXPECT_NE(first.out.find("{\"frame\":50,\"table\":\"globals\",\"gType\":0,\"gFont\":\"Osaka\""), std::string::npos);
    EXPECT_NE(first.out.find("\"randomStartTime\":2,"), std::string::npos) << "the clock starts at the seed";

    // Limited to one table, the trace prints one line per frame: 3 frames give 3 lines.
    ProgramResult globals = runLumora({"trace", "message", "--frames", "3", "--tables", "globals", "--set", "type=3"});
    ASSERT_EQ(globals.status, 0) << globals.err;
    EXPECT_EQ(lineCount(globals.out), 3);
    EXPECT_NE(globals.out.find("\"gType\":3,"), std::string::npos);
    EXPECT_NE(globals.out.find("\"type3.mode\":"), std::string::npos);

    ProgramResult help = runLumora({"trace", "message", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("type1.content"), std::string::npos);
}

// Two kinds of bad text: 0xC3 starts a two-byte UTF-8 sequence that then breaks off, and 0xFF
// can't occur in UTF-8 at all. Both the render and the prefs command must answer with exit status
// 2.
TEST(MessageProgram, TextThatIsNotUtf8IsRefusedWithOneLineAndNothingStored) {
    ScratchSettings settings;
    ScratchDir dir;
    ProgramResult render = runLumora({"render", "message", "--frames", "2", "--set", "message=ab\xC3", "--out", dir.file("m.png")});
    EXPECT_EQ(render.status, 2);
    EXPECT_EQ(lineCount(render.err), 1) << render.err;
    EXPECT_NE(render.err.find("UTF-8"), std::string::npos) << render.err;
    // The refusal has to come before any picture is written to the output path.
    EXPECT_TRUE(readFile(dir.file("m.png")).empty());

    ProgramResult set = runLumora({"prefs", "message", "set", "message", "\xFF"});
    EXPECT_EQ(set.status, 2);
    EXPECT_EQ(lineCount(set.err), 1) << set.err;
    // Still the default message, so the refused bytes did not reach the settings.
    ProgramResult get = runLumora({"prefs", "message", "get", "message"});
    EXPECT_EQ(get.out, "メッセージを設定してください。\n");
}

TEST(MessageProgram, OverLongMessageFromTheCommandLineWarnsOnceAndIsStoredWhole) {
    ScratchSettings settings;
    // One character over the limit of 200, the smallest length that must warn.
    std::string text(201, 'a');
    ProgramResult set = runLumora({"prefs", "message", "set", "message", text});
    ASSERT_EQ(set.status, 0) << set.err;
    // Comparing the whole error output, rather than searching it, also fails on a second warning
    // or any other extra line.
    EXPECT_EQ(set.err,
              "lumora: warning: 文字数がオーバーしました。 "
              "表示できる文字数は２００文字までです。超過した文字は表示されません。\n");
    // The limit applies to what is drawn, not to what is stored: all 201 characters come back,
    // plus the newline that the command prints.
    EXPECT_EQ(runLumora({"prefs", "message", "get", "message"}).out, text + "\n");

    // The empty message through the command line stays empty (OK of the sheet
    // would replace it) and draws a black picture.
    ScratchDir dir;
    ProgramResult render = runLumora({"render", "message", "--frames", "20", "--set", "message=", "--set", "type=5",
                                      "--size", "64x48", "--out", dir.file("empty.png")});
    EXPECT_EQ(render.status, 0) << render.err;
    EXPECT_EQ(render.err.find("warning"), std::string::npos);
}

// Every motion renders the same picture from the same seed, and draws something.
TEST(MessageProgram, EachMotionRendersTheSameBytesFromTheSameSeed) {
    ScratchSettings settings;
    ScratchDir dir;
    // Both looks; the enhanced one keeps the characters' shapes at 16:9
    // instead of stretching them, so they cover fewer pixels.
    for (const auto& [look, leastLit] : {std::pair{"look=0", 100}, std::pair{"look=1", 60}})
        for (const char* type : {"type=0", "type=1", "type=2", "type=3", "type=4", "type=5"}) {
            const std::vector<std::string> args = {"message", "--frames", "160", "--size", "160x90", "--seed", "2",
                                                   "--set", type, "--set", look};
            // The helper also leaves the picture at the given path; a.png is decoded below to
            // count its lit pixels.
            std::string first = renderedPicture(args, dir.file("a.png"));
            std::string second = renderedPicture(args, dir.file("b.png"));
            EXPECT_EQ(first, second) << type << " " << look;
            imagefiles::PngPicture picture;
            std::string error;
            ASSERT_TRUE(imagefiles::readPng(dir.file("a.png"), &picture, &error)) << error;
            int lit = 0;
            // Steps by the picture's channel count and reads the first three samples of each
            // pixel, so a fourth channel is never taken for light. Of the 14400 pixels at 160x90,
            // more than 100 (about 0.7 %) must be lit in the classic look and more than 60 in the
            // enhanced one.
            for (size_t k = 0; k + 2 < picture.samples.size(); k += static_cast<size_t>(picture.channels))
                lit += picture.samples[k] > 40 || picture.samples[k + 1] > 40 || picture.samples[k + 2] > 40;
            EXPECT_GT(lit, leastLit) << type << " " << look;
        }
}
