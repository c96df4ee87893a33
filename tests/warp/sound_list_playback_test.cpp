// SPDX-License-Identifier: MIT
// Playing the sound list at the end of every flight frame.
#include <cstdlib>
#include <string>
#include <vector>

#include <lumora/log.h>
#include <saverkit/sound.h>

#include "sound_list.h"
#include "sound_list_file.h"
#include "sound_test_files.h"
#include "warp_fixture.h"
#include "warp_settings.h"

using namespace warp;

namespace {

// A stand-in player: records what the list loads, reports each sound ended
// after `framesPerSound` polls, and fails to load the paths in `broken`.
struct Recorder {
    // A path goes in here on every load attempt, whether or not the load succeeds, so a
    // passed-over file still shows in the expected order.
    std::vector<std::string> loads;
    std::vector<int> volumes;
    std::vector<std::string> broken;
    // With 1, the first poll after a load already reports the end, so the list loads again on
    // every frame.
    int framesPerSound = 1;
    // Counts polls since the last successful load, which sets it back to 0.
    int polls = 0;
    bool loaded = false;
};
// The player's lambdas capture nothing, so they reach the running test's Recorder through this
// pointer. It must be set before any frame polls the player.
Recorder* recorder = nullptr;

const SoundListPlayer kRecordingPlayer = {
    [] {
        // Nothing loaded counts as ended, which is what makes the list load its first entry, and
        // the next one after a failed load.
        if (!recorder->loaded) return 1;
        // With framesPerSound 3, polls 1 and 2 answer 0 (still playing) and poll 3 answers 1, so a
        // sound loaded on frame 1 is followed by the next on frame 4.
        if (++recorder->polls < recorder->framesPerSound) return 0;
        recorder->loaded = false;
        return 1;
    },
    [](const std::string& path, int volume) {
        // Recorded before the check against broken, so that failed attempts can be seen too.
        recorder->loads.push_back(path);
        recorder->volumes.push_back(volume);
        for (const std::string& b : recorder->broken)
            if (b == path) return 0;
        recorder->loaded = true;
        recorder->polls = 0;
        return 1;
    },
    [] { recorder->loaded = false; },
};

class WarpPlayback : public WarpTest {
protected:
    void SetUp() override {
        WarpTest::SetUp();
        // The pointer is set before the player is installed, because the player's callbacks use it
        // without a null check.
        recorder = &rec;
        setSoundListPlayer(&kRecordingPlayer);
        gSound = 1;
    }
    void TearDown() override {
        // The base class destroys the view and takes the player away first. The pointer is cleared
        // only after that, so a callback made while the view goes still finds its Recorder.
        WarpTest::TearDown();
        recorder = nullptr;
    }
    Recorder rec;
};

}  // namespace

TEST_F(WarpPlayback, APropertyListFromAnotherProgramPlaysInOrderInALoop) {
    // Python's plistlib.dumps(["/music/one.wav", "/music/two.wav", "/music/three.wav"]).
    writeSoundListText(
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                  "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                  "<plist version=\"1.0\">\n<array>\n\t<string>/music/one.wav</string>\n"
                  "\t<integer>7</integer>\n\t<string>/music/two.wav</string>\n"
                  "\t<string>/music/three.wav</string>\n</array>\n</plist>\n");
    std::vector<std::string> log;
    // The sink holds a reference to the local log, so it is removed again before the test ends.
    setLogSink([&](std::string_view, std::string_view text) { log.emplace_back(text); });
    // The fixture's view was made before the list was written. A new one is needed to read it and
    // report the integer entry.
    view = makeModuleView("warp");
    ASSERT_TRUE(view->initWithFrame({0, 0, 64, 48}, false));
    view->setFrameSize({64, 48});
    setLogSink(nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("1 entry that is not a path is kept but not played"), std::string::npos) << log[0];

    gSound = 1;
    // The player is handed a whole number, and the check for 99 below shows that the fraction is
    // cut off, not rounded up to 100.
    gVolume = 99.7f;
    rec.framesPerSound = 3;
    // At three frames a sound, loads fall on frames 1, 4, 7, 10 and 13: five in 14 frames, the
    // last two after the list has gone round.
    runFrames(14);
    EXPECT_EQ(rec.loads, (std::vector<std::string>{"/music/one.wav", "/music/two.wav", "/music/three.wav",
                                                   "/music/one.wav", "/music/two.wav"}));
    EXPECT_EQ(rec.volumes.front(), 99);
}

TEST_F(WarpPlayback, AOneEntryListPlaysOverAndOverAndABadFileIsPassedOverOnTheNextFrame) {
    std::string error;
    ASSERT_TRUE(writeSoundListFile(soundListPath(), {"/only.wav"}, &error)) << error;
    view->configureSheet();  // reads the list file again
    gSound = 1;
    runFrames(4);
    // One frame per sound and four frames give four loads of the same path.
    EXPECT_EQ(rec.loads, std::vector<std::string>(4, "/only.wav"));

    rec.loads.clear();
    // Sets the list in memory only; the file still holds /only.wav.
    fileList = std::vector<std::string>{"/a.wav", "/broken.wav", "/c.wav"};
    rec.broken = {"/broken.wav"};
    rec.framesPerSound = 2;
    // Forgets the sound still loaded from the first half, so the first frame below loads at once.
    rec.loaded = false;
    view->setFrameSize({64, 48});  // starts the list from its first entry
    runFrames(6);
    // Frame 1 loads /a.wav, which ends on frame 3, where /broken.wav fails. Frame 4 goes straight
    // on to /c.wav, and its end on frame 6 brings /a.wav round again.
    EXPECT_EQ(rec.loads, (std::vector<std::string>{"/a.wav", "/broken.wav", "/c.wav", "/a.wav"}));
}

TEST_F(WarpPlayback, NothingPlaysWithSoundOffOrInThePreview) {
    fileList = std::vector<std::string>{"/a.wav"};
    gSound = 0;
    runFrames(5);
    EXPECT_TRUE(rec.loads.empty());

    gSound = 1;
    gPreview = 1;
    runFrames(5);
    EXPECT_TRUE(rec.loads.empty());
    gPreview = 0;
    // One frame out of the preview is enough to load, so it was gPreview alone that held the list
    // back.
    runFrames(1);
    EXPECT_EQ(rec.loads.size(), 1u);
}

TEST_F(WarpPlayback, ABrokenListFileIsNoListAndIsSaidSoWhenTheViewIsMade) {
    writeSoundListText("<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>/a.wav");
    std::vector<std::string> log;
    setLogSink([&](std::string_view module, std::string_view text) {
        log.push_back(std::string(module) + ": " + std::string(text));
    });
    view = makeModuleView("warp");
    ASSERT_TRUE(view->initWithFrame({0, 0, 64, 48}, false));
    view->setFrameSize({64, 48});
    setLogSink(nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"warp: fileList is NULL"});
    // A list that cannot be read leaves no value at all, which differs from an empty list.
    EXPECT_FALSE(warp::fileList.has_value());
    gSound = 1;
    runFrames(3);
    EXPECT_TRUE(rec.loads.empty());

    // OK with no list leaves the file as it was.
    Window* sheet = view->configureSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->controlNamed("okButton")->sendAction();
    EXPECT_EQ(readFile(soundListPath()), "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>/a.wav");
}

// The real single-sound engine on the silent audio output, counting loads.
int engineLoads = 0;
const SoundListPlayer kCountingEngine = {
    [] { return saverkit::sound::single::SoundPlay(); },
    [](const std::string& path, int volume) {
        // Counts attempts, before the engine's answer is known.
        ++engineLoads;
        return saverkit::sound::single::SoundInitByNSString(path, volume);
    },
    [] { saverkit::sound::single::SoundEnd(); },
};

TEST_F(WarpTest, TheEnginePlaysAOneEntryListAgainAndAgain) {
    ScratchDir dir;
    const std::string tone = dir.file("short.wav");
    writeToneWav(tone, 0.05);
    std::string error;
    ASSERT_TRUE(writeSoundListFile(soundListPath(), {tone}, &error)) << error;
    view->configureSheet();
    setSoundListPlayer(&kCountingEngine);
    engineLoads = 0;
    gStar = 100;
    gSound = 1;
    runFrames(1);
    // A failed opening sets gSound to 0, so this tells a machine without usable audio apart from a
    // list that does not replay.
    ASSERT_EQ(gSound, 1) << "the audio output did not open: " << saverkit::sound::SoundErrorText();
    EXPECT_EQ(engineLoads, 1);
    // Each time the sound has played to its end on the fixture's clock, the
    // next frame loads it again.
    EXPECT_TRUE(pollUntil([&] {
        runFrames(1);
        // The third load means the sound has ended and been started again twice.
        return engineLoads >= 3;
    }));
    EXPECT_EQ(PlayNo, 0) << "one entry: the next is always the first";
}

TEST_F(WarpTest, AnAudioOutputThatCannotOpenSwitchesTheListOff) {
    // SDL takes its audio driver from this variable, and a name it does not know makes opening the
    // output fail.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-audio-driver");
    gSound = 1;
    runFrames(1);
    // The frame itself clears the setting, so later frames do not try the output again while it
    // stays 0.
    EXPECT_EQ(gSound, 0);
}
