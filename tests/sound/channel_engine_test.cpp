// SPDX-License-Identifier: MIT
// The channel engine, played through SDL's dummy audio output.

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "lumora/clock.h"
#include "lumora_test.h"
#include "saverkit/sound.h"
#include "sound_test_files.h"

using namespace saverkit::sound::channel;
using saverkit::sound::kChannelCount;

namespace {

// Gives each test a running engine and two tones, one of 0.15 s that ends quickly and one of 2 s
// that is still playing when a test looks at it. TearDown clears the engine even after a test that
// cleared it itself, so a second clear has to be harmless.
class ChannelEngine : public ::testing::Test {
protected:
    void SetUp() override {
        writeToneWav(shortTone, 0.15);
        writeToneWav(longTone, 2.0);
        ASSERT_EQ(SoundEngineInit(), 1) << saverkit::sound::SoundErrorText();
    }
    void TearDown() override { SoundEngineClear(); }

    // The directory must stay declared before the two paths, because members are initialised in
    // declaration order and both paths ask it for their names.
    ScratchDir dir;
    std::string shortTone = dir.file("short.wav");
    std::string longTone = dir.file("long.wav");
};

TEST_F(ChannelEngine, FillsFifteenChannelsInOrderAndRefusesASixteenth) {
    for (int i = 0; i < kChannelCount; ++i) ASSERT_EQ(SoundInitByNSString(shortTone, 256), i);
    EXPECT_EQ(SearchEmptyChannel(), -1);
    EXPECT_EQ(SoundInitByNSString(shortTone, 256), -1);

    // Freeing a slot in the middle shows that the search finds the gap and that the next load
    // fills it.
    SoundEnd(6);
    EXPECT_EQ(SearchEmptyChannel(), 6);
    EXPECT_EQ(SoundInitByNSString(shortTone, 256), 6);
}

// IsSoundStop reads nonzero from SoundPlay until SoundProcess has noticed the end, and 0 for a
// channel that is loaded, finished or empty. SoundProcess returns 1 once the sound is over and 0
// before that.
TEST_F(ChannelEngine, PlaysToTheEndAndFlagsStopOnlyOnceProcessHasSeenIt) {
    int ch = SoundInitByNSString(shortTone, 200);
    ASSERT_EQ(ch, 0);
    // Loaded but not started: nothing has finished yet.
    EXPECT_EQ(SoundProcess(ch), 0);
    EXPECT_EQ(IsSoundStop(ch), 0);
    EXPECT_EQ(playCount(), 0);

    EXPECT_EQ(SoundPlay(ch), 1);
    EXPECT_NE(IsSoundStop(ch), 0);
    EXPECT_EQ(playCount(), 1);

    // Long enough for the tone to end; the flag waits for SoundProcess.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    // The 0.15 s tone is long over, yet the flag and the count still stand, because nothing has
    // called SoundProcess since the start.
    EXPECT_NE(IsSoundStop(ch), 0);
    EXPECT_EQ(playCount(), 1);
    ASSERT_TRUE(pollUntil([&] { return SoundProcess(ch) == 1; }));
    EXPECT_EQ(IsSoundStop(ch), 0);
    EXPECT_EQ(playCount(), 0);
    EXPECT_EQ(SoundProcess(ch), 1) << "a finished sound stays finished until played again";

    // Played again, it starts over from the beginning.
    SoundPlay(ch);
    EXPECT_NE(IsSoundStop(ch), 0);
    EXPECT_EQ(SoundProcess(ch), 0);
    ASSERT_TRUE(pollUntil([&] { return SoundProcess(ch) == 1; }));
}

TEST_F(ChannelEngine, PlayOnAPlayingChannelDoesNotRestartIt) {
    int ch = SoundInitByNSString(longTone, 128);
    ASSERT_GE(ch, 0);
    auto start = std::chrono::steady_clock::now();
    SoundPlay(ch);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    SoundPlay(ch);
    EXPECT_EQ(SoundProcess(ch), 0);
    ASSERT_TRUE(pollUntil([&] { return SoundProcess(ch) == 1; }));
    // A restart at 1 s would have ended near 3 s.
    EXPECT_LT(secondsSince(start), 2.6);
}

TEST_F(ChannelEngine, PlayCountFollowsTheFlags) {
    int a = SoundInitByNSString(longTone, 256);
    int b = SoundInitByNSString(longTone, 256);
    int c = SoundInitByNSString(shortTone, 256);
    SoundPlay(a);
    SoundPlay(b);
    SoundPlay(c);
    EXPECT_EQ(playCount(), 3);

    // Channel a is the first one loaded, so once it is released the search must return it again.
    SoundEnd(a);  // ended while it still plays
    EXPECT_EQ(playCount(), 2);
    EXPECT_EQ(IsSoundStop(a), 0);
    EXPECT_EQ(SearchEmptyChannel(), a);

    // With a released and c seen to finish, only b is left in the count.
    ASSERT_TRUE(pollUntil([&] { return SoundProcess(c) == 1; }));
    EXPECT_EQ(playCount(), 1);

    // Ended after its sound had finished but before anyone polled it: an
    // empty channel is never counted as playing.
    SoundPlay(c);
    // The wait outlasts the 0.15 s tone without a call to SoundProcess, so SoundEnd meets a
    // channel whose flag is still set and has to take it out of the count itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    SoundEnd(c);
    EXPECT_EQ(IsSoundStop(c), 0);
    EXPECT_EQ(playCount(), 1);
}

// A headless run keeps time on its simulated clock: a sound plays for its
// length on that clock, however much or little wall time passes meanwhile.
TEST_F(ChannelEngine, UnderASimulatedClockASoundLastsItsLengthOnThatClock) {
    useSimulatedClock(1000.0);
    const int ch = SoundInitByNSString(shortTone, 256);  // 0.15 s
    ASSERT_GE(ch, 0);
    SoundPlay(ch);
    // Far longer than the tone in wall time, but the clock has not moved.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(SoundProcess(ch), 0) << "the tone ended on the wall clock";
    EXPECT_EQ(playCount(), 1);
    advanceSimulatedClock(0.1);
    EXPECT_EQ(SoundProcess(ch), 0);
    // At once in wall time, but past its end on the clock.
    advanceSimulatedClock(0.06);
    EXPECT_EQ(SoundProcess(ch), 1);
    EXPECT_EQ(playCount(), 0);
    // Played again, it starts over at the clock's present time.
    SoundPlay(ch);
    EXPECT_EQ(SoundProcess(ch), 0);
    advanceSimulatedClock(0.16);
    EXPECT_EQ(SoundProcess(ch), 1);
    useWallClock();
}

// Channels 0, 7 and 14 are valid but empty, while -1, 15 and 1000 lie outside the range. Both
// kinds report a finished sound, and SoundPlay returns 1 for them too, so its result does not tell
// whether anything started.
TEST_F(ChannelEngine, EmptyAndOutOfRangeChannelsDoNothing) {
    for (int ch : {0, 7, 14, -1, 15, 1000}) {
        SCOPED_TRACE(ch);
        EXPECT_EQ(SoundProcess(ch), 1);
        EXPECT_EQ(SoundPlay(ch), 1);
        SoundEnd(ch);
        EXPECT_EQ(IsSoundStop(ch), 0);
    }
    EXPECT_EQ(playCount(), 0);
    EXPECT_EQ(SearchEmptyChannel(), 0);
    saverkit::sound::FSSpec spec;
    ASSERT_EQ(FilePathToFSSpec(shortTone, &spec), 0);
    // A load into a given channel signals a bad index with 0, unlike SoundInitByNSString, which
    // signals failure with -1.
    EXPECT_EQ(SoundInitByFSSpec(spec, 256, -1), 0);
    EXPECT_EQ(SoundInitByFSSpec(spec, 256, kChannelCount), 0);
}

TEST_F(ChannelEngine, FilesThatCannotBePlayedLeaveTheChannelEmpty) {
    writeTextFile(dir.file("garbage.mp3"), "this is not an mp3 file at all, only text\n");
    writeTextFile(dir.file("truncated.wav"), "RIFF\x24\x00\x00\x00WAVEfmt ");
    writeTextFile(dir.file("empty.aiff"), "");
    for (const std::string& path : {dir.file("missing.mp3"), dir.file("garbage.mp3"), dir.file("truncated.wav"),
                                    dir.file("empty.aiff"), dir.path(), std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(SoundInitByNSString(path, 256), -1);
        // A failed load must not keep its slot, or channel 0 would no longer be the first empty
        // one for the next path.
        EXPECT_EQ(SearchEmptyChannel(), 0);
    }
}

TEST_F(ChannelEngine, InitAgainReleasesSoundsAndOneClearClosesTheDevice) {
    ASSERT_EQ(SoundInitByNSString(shortTone, 256), 0);
    ASSERT_EQ(SoundInitByNSString(shortTone, 256), 1);
    // A second init leaves the engine on but drops both loaded sounds, so channel 0 is free again.
    EXPECT_EQ(SoundEngineInit(), 1);
    EXPECT_EQ(SearchEmptyChannel(), 0);

    SoundEngineClear();
    // Mix_QuerySpec returns 0 when no device is open, so a single clear has to undo both inits.
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the audio device is still open";
    EXPECT_EQ(SoundInitByNSString(shortTone, 256), -1) << "loads fail while the engine is off";
    EXPECT_EQ(SoundEngineInit(), 1);
}

TEST(ChannelEngineWithoutDevice, StaysOffAndEveryLoadFails) {
    ScratchDir dir;
    writeToneWav(dir.file("tone.wav"), 0.1);
    {
        // The driver name is replaced only inside this block; the loads below run with the old
        // environment and must still fail, because the engine never started.
        ScopedEnv noDevice("SDL_AUDIODRIVER", "no-such-driver");
        EXPECT_EQ(SoundEngineInit(), 0);
    }
    EXPECT_EQ(SoundInitByNSString(dir.file("tone.wav"), 256), -1);
    EXPECT_EQ(SoundPlay(0), 1);
    EXPECT_EQ(SoundProcess(0), 1);
    EXPECT_EQ(playCount(), 0);
    SoundEngineClear();
}

// The scale is halved, rounded down and held between 0 and 128. So 127 gives 63, 255 gives 127,
// 256 gives 128, and 4000 also stops at 128.
TEST(SoundVolume, MapsTheSixteenBitScaleOntoTheMixer) {
    struct Case {
        int volume, expected;
    } cases[] = {{-300, 0}, {0, 0}, {1, 0}, {2, 1}, {127, 63}, {128, 64}, {255, 127}, {256, 128}, {4000, 128}};
    for (const Case& c : cases) EXPECT_EQ(saverkit::sound::LibraryVolume(c.volume), c.expected) << c.volume;
}

TEST(SoundFileSpec, AcceptsOnlyReadableRegularFiles) {
    ScratchDir dir;
    writeTextFile(dir.file("file.mp3"), "x");
    saverkit::sound::FSSpec spec;
    EXPECT_EQ(FilePathToFSSpec(dir.file("file.mp3"), &spec), 0);
    EXPECT_EQ(spec.path, dir.file("file.mp3"));
    // The explicit length of 8 keeps the zero byte inside the last string, which a C call would
    // otherwise read as just "bad". /dev/null can be read but is not a regular file.
    for (const std::string& path : {dir.file("none.mp3"), dir.path(), std::string("/dev/null"), std::string(),
                                    std::string("bad\0path", 8)}) {
        saverkit::sound::FSSpec untouched;
        EXPECT_NE(FilePathToFSSpec(path, &untouched), 0) << path;
        // A refused path must leave the caller's spec as it was.
        EXPECT_TRUE(untouched.path.empty());
    }
}

}  // namespace
