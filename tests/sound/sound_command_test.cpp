// SPDX-License-Identifier: MIT
// lumora sound play, run as a user would run it (SDL's dummy audio output).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <sstream>

#include "lumora_test.h"
#include "sound_test_files.h"

namespace {

// The full path of a program on PATH, or "" when it is not installed.
std::string findProgram(const std::string& name) {
    // The full path matters because runProgram hands args[0] to posix_spawn, which does not search
    // PATH itself.
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        std::string candidate = dir + "/" + name;
        // The first match in PATH order wins. An empty entry is skipped, since it would turn "sox"
        // into "/sox".
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// The seconds printed after a file's name ("FILE 1.23 s"), or -1 when its line is missing.
double playedSeconds(const std::string& out, const std::string& file) {
    // The space after the name is part of the search, so the number starts right behind the match.
    std::size_t at = out.find(file + " ");
    if (at == std::string::npos) return -1;
    const char* number = out.c_str() + at + file.size() + 1;
    char* end = nullptr;
    double seconds = std::strtod(number, &end);
    // strtod leaves end at number when it converts nothing. For "tone.mp3 0.60 s" it stops at " s"
    // and 0.60 is returned. The -1 of the other cases fails the callers' lower bounds.
    return end != number && std::string_view(end).starts_with(" s") ? seconds : -1;
}

TEST(SoundCommand, PlaysFilesFromExternalEncodersToTheirEnds) {
    std::string sox = findProgram("sox"), lame = findProgram("lame");
    if (sox.empty() || lame.empty()) GTEST_SKIP() << "needs sox and lame";
    ScratchDir dir;
    const std::string wav = dir.file("tone.wav"), mp3 = dir.file("tone.mp3"), aiff = dir.file("tone.aiff");
    // With -n sox takes no input file and synthesises the tone. The steps are asserted because the
    // command below needs the files they leave.
    ASSERT_EQ(runProgram({sox, "-n", "-r", "44100", "-c", "2", wav, "synth", "0.6", "sine", "330"}), 0);
    ASSERT_EQ(runProgram({lame, "--quiet", wav, mp3}), 0);
    // A second format, sample rate and channel count, so one run has to cope with a change between
    // files.
    ASSERT_EQ(runProgram({sox, "-n", "-r", "22050", "-c", "1", aiff, "synth", "0.4", "sine", "660"}), 0);

    ProgramResult r = runLumora({"sound", "play", mp3, aiff, "--volume", "64"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Each plays to its end, one after the other.
    EXPECT_GE(playedSeconds(r.out, mp3), 0.55) << r.out;
    // The bounds lie 0.05 s below the synthesised lengths.
    EXPECT_GE(playedSeconds(r.out, aiff), 0.35) << r.out;
    // A missing aiff name would pass here, as npos is the largest value, but the check above has
    // already failed on its -1.
    EXPECT_LT(r.out.find(mp3), r.out.find(aiff));
}

TEST(SoundCommand, GoesOnPastFilesItCannotPlayAndFailsAtTheEnd) {
    ScratchDir dir;
    writeToneWav(dir.file("good.wav"), 0.2);
    writeTextFile(dir.file("bad.mp3"), "not a sound at all, just some text in a file\n");
    // The playable file comes last, so its line in the output proves that the command went on
    // after both failures.
    ProgramResult r = runLumora({"sound", "play", dir.file("missing.aiff"), dir.file("bad.mp3"), dir.file("good.wav")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot play " + dir.file("missing.aiff") + ": No such file"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("cannot play " + dir.file("bad.mp3")), std::string::npos) << r.err;
    EXPECT_GE(playedSeconds(r.out, dir.file("good.wav")), 0.15) << r.out;
}

TEST(SoundCommand, WithoutAnAudioDeviceSaysSoAndFails) {
    ScratchDir dir;
    writeToneWav(dir.file("good.wav"), 0.2);
    // Must be set before the command starts. The destructor puts the former driver back for the
    // tests that follow.
    ScopedEnv noDevice("SDL_AUDIODRIVER", "no-such-driver");
    ProgramResult r = runLumora({"sound", "play", dir.file("good.wav")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no audio device"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST(SoundCommand, RejectsBadCommandLines) {
    const std::vector<std::vector<std::string>> cases = {
        {"sound"}, {"sound", "stop", "a.mp3"}, {"sound", "play"}, {"sound", "play", "a.mp3", "--volume"},
        {"sound", "play", "a.mp3", "--volume", "loud"}, {"sound", "play", "a.mp3", "--volume=99999"},
        {"sound", "play", "--speed", "2", "a.mp3"},
    };
    // Status 2 sets usage errors apart from the 1 of a failed playback. No a.mp3 is created here,
    // so the arguments have to be rejected first.
    for (const auto& args : cases) {
        ProgramResult r = runLumora(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_NE(r.err.find("usage: lumora sound play"), std::string::npos) << r.err;
    }
}

}  // namespace
