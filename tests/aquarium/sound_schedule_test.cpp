// SPDX-License-Identifier: MIT
// When the tank's sounds play: the background again and again, an effect
// now and then while few sounds play, and none in the preview or small views.
#include <saverkit/sound.h>

#include <deque>

#include "fish_scene.h"
#include "fish_view_fixture.h"
#include "sound_schedule.h"

using namespace aquarium;
namespace channel = saverkit::sound::channel;

namespace {

std::deque<long> scripted;
long nextScripted() {
    EXPECT_FALSE(scripted.empty()) << "random() drawn more often than scripted";
    if (scripted.empty()) return 1;
    const long v = scripted.front();
    scripted.pop_front();
    return v;
}

bool playing(int n) { return channel::IsSoundStop(sound[n]) != 0; }

}  // namespace

TEST_F(FishViewTest, TheBackgroundPlaysOnAndEffectsComeNowAndThen) {
    open(800, 600);
    frames(1);
    for (int n = 1; n <= kSoundCount; ++n) ASSERT_NE(sound[n], -1) << "sound " << n << " did not load";
    ASSERT_TRUE(playing(kBackgroundSound));  // the first frame started it
    ASSERT_EQ(channel::playCount(), 1);

    fishRandom = nextScripted;
    struct Step {
        std::vector<long> draws;
        int effect;  // the effect expected to play after this frame, or 0
    };
    // 100 % 100 is 0: an effect; 1234 % 10 + 1 is 5.
    const Step steps[] = {
        {{17}, 0},         // 17 % 100: no effect this frame
        {{100, 1234}, 5},  // effect 5 starts
        {{0, 4}, 5},       // effect 5 again: it still plays, nothing changes
        {{300, 2}, 3},
        {{400, 7}, 8},     // background + 3 effects: the most that may be playing
        {{500}, 0},        // four play: no second draw, nothing starts
    };
    for (const Step& s : steps) {
        scripted.assign(s.draws.begin(), s.draws.end());
        runSoundSchedule();
        EXPECT_TRUE(scripted.empty());
        if (s.effect) {
            EXPECT_TRUE(playing(s.effect)) << "effect " << s.effect;
        }
    }
    EXPECT_EQ(channel::playCount(), 4);
    EXPECT_FALSE(playing(1));

    // Once the background has ended, the next frame starts it again.
    channel::SoundEnd(sound[kBackgroundSound]);
    sound[kBackgroundSound] = -1;
    scripted.assign({1});
    runSoundSchedule();  // a sound that is not loaded is left out
    EXPECT_EQ(channel::playCount(), 3);
}

TEST_F(FishViewTest, PreviewAndSmallViewsAreSilent) {
    for (const auto& [width, preview] : {std::pair{800.0, true}, {359.0, false}, {360.0, false}}) {
        open(width, 300, preview);
        frames(5);
        EXPECT_EQ(channel::playCount(), 0) << width << (preview ? " preview" : "");
    }
    open(361, 300);
    frames(1);
    EXPECT_EQ(channel::playCount(), 1);
}
