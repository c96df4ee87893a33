// SPDX-License-Identifier: MIT
// The single-sound engine, played through SDL's dummy audio output.

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <lame/lame.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <memory>
#include <vector>

#include "lumora/clock.h"
#include "lumora/log.h"
#include "lumora_test.h"
#include "saverkit/sound.h"
#include "sound_test_files.h"

using namespace saverkit::sound::single;

namespace {

// Tests the engine that holds one sound at a time. SoundPlay both starts the loaded sound and
// polls it: it returns 0 while the sound runs and 1 once it has ended or when nothing is loaded,
// so the tests call it repeatedly to wait for the end. A new load is needed before anything plays
// again. Further tests cover simulated time, load errors, memory use and sharing the audio device
// with the channel engine.
class SingleEngine : public ::testing::Test {
protected:
    void SetUp() override {
        writeToneWav(tone, 0.15);
        ASSERT_EQ(SoundEngineInit(), 1) << saverkit::sound::SoundErrorText();
    }
    // The error reporting and the log sink outlast a single test, and one test's sink captures a
    // local vector by reference, so both are reset here. This also runs when a test stops early at
    // a failed assertion.
    void TearDown() override {
        SoundEnd();
        SoundEngineClear();
        SoundReportLoadErrors(nullptr);
        setLogSink(nullptr);
    }

    // dir must stay declared before tone, whose initializer calls it.
    ScratchDir dir;
    std::string tone = dir.file("tone.wav");
};

TEST_F(SingleEngine, WithNothingLoadedPlayReportsTheEndAtOnce) {
    EXPECT_EQ(SoundPlay(), 1);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SingleEngine, PlaysALoadedSoundToItsEndThenReportsTheEndUntilTheNextLoad) {
    ASSERT_EQ(SoundInitByNSString(tone, 256), 1);
    EXPECT_EQ(Mix_PlayingMusic(), 0) << "loading must not start the sound";
    EXPECT_EQ(SoundPlay(), 0);
    EXPECT_NE(Mix_PlayingMusic(), 0);
    ASSERT_TRUE(pollUntil([] { return SoundPlay() == 1; }));
    // Polling after the end must not start the sound over, or the caller would never get a lasting
    // sign that it is done.
    EXPECT_EQ(SoundPlay(), 1);
    EXPECT_EQ(SoundPlay(), 1);

    ASSERT_EQ(SoundInitByNSString(tone, 128), 1);
    EXPECT_EQ(SoundPlay(), 0);
    ASSERT_TRUE(pollUntil([] { return SoundPlay() == 1; }));
}

TEST_F(SingleEngine, UnderASimulatedClockASoundLastsItsLengthOnThatClock) {
    useSimulatedClock(500.0);
    ASSERT_EQ(SoundInitByNSString(tone, 256), 1);  // 0.15 s
    EXPECT_EQ(SoundPlay(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(SoundPlay(), 0) << "the tone ended on the wall clock";
    // 0.16 s on the clock is just past the tone's 0.15 s, while the half second slept above
    // counted for nothing.
    advanceSimulatedClock(0.16);
    EXPECT_EQ(SoundPlay(), 1);
    EXPECT_EQ(SoundPlay(), 1);
    useWallClock();
}

TEST_F(SingleEngine, EndStopsAPlayingSound) {
    // Five seconds is long enough that the silence after SoundEnd cannot come from the tone
    // running out.
    writeToneWav(dir.file("long.wav"), 5.0);
    ASSERT_EQ(SoundInitByNSString(dir.file("long.wav"), 256), 1);
    EXPECT_EQ(SoundPlay(), 0);
    SoundEnd();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(SoundPlay(), 1);
}

TEST_F(SingleEngine, FailedLoadsLeaveNothingToPlay) {
    writeTextFile(dir.file("garbage.mp3"), "not a sound, only text, long enough to look like a header\n");
    writeTextFile(dir.file("empty.aiff"), "");
    for (const std::string& path : {dir.file("missing.wav"), dir.file("garbage.mp3"), dir.file("empty.aiff"), dir.path()}) {
        SCOPED_TRACE(path);
        // A good sound is loaded before each bad one; otherwise the 1 from SoundPlay could just
        // mean that nothing had been loaded.
        ASSERT_EQ(SoundInitByNSString(tone, 256), 1);
        EXPECT_EQ(SoundInitByNSString(path, 256), 0);
        EXPECT_EQ(SoundPlay(), 1) << "a failed load replaces what was loaded before";
    }
}

TEST_F(SingleEngine, ReportsUnloadableFilesOnlyWhenAsked) {
    std::vector<std::string> lines;
    setLogSink([&](std::string_view module, std::string_view text) {
        lines.push_back(std::string(module) + ": " + std::string(text));
    });
    writeTextFile(dir.file("garbage.mp3"), "not a sound, only text, long enough to look like a header\n");
    // A path with a conversion in it must reach the log as text, not as a format.
    const std::string missing = dir.file("missing %s %n.mp3");
    // With no name set, a failed load only returns 0 and logs nothing.
    EXPECT_EQ(SoundInitByNSString(missing, 256), 0);
    EXPECT_TRUE(lines.empty());

    SoundReportLoadErrors("warp");
    EXPECT_EQ(SoundInitByNSString(missing, 256), 0);
    EXPECT_EQ(SoundInitByNSString(dir.file("garbage.mp3"), 256), 0);
    EXPECT_EQ(SoundInitByNSString(tone, 256), 1);
    // Exactly two lines are expected: the good tone adds none, and neither does the failure from
    // before reporting was turned on.
    EXPECT_EQ(lines, (std::vector<std::string>{"warp: Error " + missing, "warp: Error " + dir.file("garbage.mp3")}));
}

// An hour of MP3 made by repeating a short stream of silence: frames without
// an info frame play on from one copy into the next.
void writeHourLongMp3(const std::string& path) {
    // The deleter closes the encoder even when an assertion below returns early.
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> gf(lame_init(), &lame_close);
    lame_set_in_samplerate(gf.get(), 8000);
    lame_set_out_samplerate(gf.get(), 8000);
    lame_set_num_channels(gf.get(), 1);
    lame_set_mode(gf.get(), MONO);
    lame_set_brate(gf.get(), 8);
    lame_set_bWriteVbrTag(gf.get(), 0);
    ASSERT_GE(lame_init_params(gf.get()), 0);
    // Ten seconds of silence, written 360 times below, make 3600 seconds.
    std::vector<short> pcm(8000 * 10, 0);
    std::vector<unsigned char> mp3(pcm.size() + 7200);
    int n = lame_encode_buffer(gf.get(), pcm.data(), nullptr, static_cast<int>(pcm.size()), mp3.data(),
                               static_cast<int>(mp3.size()));
    ASSERT_GE(n, 0);
    // Flushing puts out the frames the encoder still holds. They go right behind the first n
    // bytes, so each copy is n + m bytes long.
    int m = lame_encode_flush(gf.get(), mp3.data() + n, static_cast<int>(mp3.size()) - n);
    ASSERT_GE(m, 0);
    std::ofstream out(path, std::ios::binary);
    for (int copy = 0; copy < 360; ++copy) out.write(reinterpret_cast<const char*>(mp3.data()), n + m);
}

TEST_F(SingleEngine, StreamsAnHourLongFileInsteadOfDecodingIt) {
    const std::string hour = dir.file("hour.mp3");
    writeHourLongMp3(hour);
    // A failed ASSERT in the helper only leaves the helper, so the test has to stop itself here.
    if (HasFatalFailure()) return;
    long long before = residentBytes();
    ASSERT_EQ(SoundInitByNSString(hour, 256), 1);
    EXPECT_EQ(SoundPlay(), 0);
    // Measured after playback has started, so that buffers set up by SoundPlay count too.
    long long grown = residentBytes() - before;
    // Decoded for the mixer, an hour would take over 600 MB.
    EXPECT_LT(grown, 64LL << 20) << "loading an hour of sound took " << (grown >> 20) << " MB";
    SoundEnd();
}

TEST_F(SingleEngine, SharesTheAudioDeviceWithTheChannelEngine) {
    namespace channel = saverkit::sound::channel;
    ASSERT_EQ(channel::SoundEngineInit(), 1);
    int ch = channel::SoundInitByNSString(tone, 256);
    ASSERT_GE(ch, 0);
    ASSERT_EQ(SoundInitByNSString(tone, 256), 1);
    channel::SoundPlay(ch);
    EXPECT_EQ(SoundPlay(), 0);
    channel::SoundEngineClear();
    // The other engine closing its side leaves this one playing to its end.
    ASSERT_TRUE(pollUntil([] { return SoundPlay() == 1; }));
    // A load works only while the engine is on, so this shows that the other engine's clearing did
    // not close the device for this one.
    ASSERT_EQ(SoundInitByNSString(tone, 256), 1);
    EXPECT_EQ(SoundPlay(), 0);
}

// The flight starts the engine on every re-initialisation and closes it once
// when it goes away.
TEST_F(SingleEngine, InitAgainKeepsTheSoundAndOneClearClosesTheDevice) {
    ASSERT_EQ(SoundInitByNSString(tone, 256), 1);
    EXPECT_EQ(SoundEngineInit(), 1);
    EXPECT_EQ(SoundPlay(), 0) << "the loaded sound was lost";
    SoundEnd();
    // Two initialisations are undone by this one call, so they must not be counted up.
    // Mix_QuerySpec returns how many times the device is open, hence the 0 below.
    SoundEngineClear();
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the audio device is still open";
    EXPECT_EQ(SoundInitByNSString(tone, 256), 0) << "loads fail while the engine is off";
}

TEST(SingleEngineWithoutDevice, StaysOffAndEveryLoadFails) {
    ScratchDir dir;
    writeToneWav(dir.file("tone.wav"), 0.1);
    {
        // The block ends the variable's scope before the load below, which therefore has to fail
        // because the engine stayed off, not because of the environment.
        ScopedEnv noDevice("SDL_AUDIODRIVER", "no-such-driver");
        EXPECT_EQ(SoundEngineInit(), 0);
    }
    EXPECT_EQ(SoundInitByNSString(dir.file("tone.wav"), 256), 0);
    EXPECT_EQ(SoundPlay(), 1);
    // Ending and clearing must also be possible when the engine never started.
    SoundEnd();
    SoundEngineClear();
}

}  // namespace
