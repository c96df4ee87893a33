// SPDX-License-Identifier: MIT
#include "tank_fixture.h"

#include <cstdlib>

#include "fish_random.h"
#include "fish_settings.h"
#include "fish_tank.h"
#include "texture_cache.h"

using namespace aquarium;

// Static, so that the plain functions installed as texture callbacks can append to them without a
// fixture object.
std::vector<int> TankTest::loads;
std::vector<int> TankTest::releases;

namespace {
// The script lives at file level because fishRandom is called without arguments. nextDraw is both
// the read position and the count of draws made.
std::vector<long> scripted;
std::size_t nextDraw = 0;
bool forever = false;
long foreverValue = 0;

// Running out of values marks the test as failed but still returns 0 and counts the draw, so the
// code under test carries on.
long scriptedRandom() {
    if (forever) {
        ++nextDraw;
        return foreverValue;
    }
    if (nextDraw >= scripted.size()) {
        ADD_FAILURE() << "random() drawn more often than scripted (" << scripted.size() << " values)";
        ++nextDraw;
        return 0;
    }
    return scripted[nextDraw++];
}

void recordLoad(const char*, int frame) { TankTest::loads.push_back(frame); }
void recordRelease(int frame) { TankTest::releases.push_back(frame); }
}  // namespace

// Settings, slots and hooks are globals that outlast a test, so all are reset here. The load and
// release lists are emptied last, so a test starts with none recorded.
void TankTest::SetUp() {
    for (std::size_t i = 0; i < kFishSettingCount; ++i) *kFishSettings[i].variable = kFishSettings[i].defaultValue;
    FISH_init();
    FreeGraphicsFilename();
    scripted.clear();
    nextDraw = 0;
    forever = false;
    fishRandom = scriptedRandom;
    frameTextureOps = {recordLoad, recordRelease};
    loads.clear();
    releases.clear();
}

// The real texture functions go back in before the final free, so that call no longer reaches the
// recorders.
void TankTest::TearDown() {
    fishRandom = ::random;
    frameTextureOps = {loadFrameTexture, releaseFrameTexture};
    FreeGraphicsFilename();
}

void TankTest::script(std::vector<long> values) {
    scripted = std::move(values);
    nextDraw = 0;
    forever = false;
}

void TankTest::scriptForever(long value) {
    forever = true;
    foreverValue = value;
    nextDraw = 0;
}

std::size_t TankTest::drawsMade() const { return nextDraw; }
// Meaningful only after script(): scriptForever() leaves the old list in place while the count
// goes on.
std::size_t TankTest::drawsLeft() const { return scripted.size() - nextDraw; }

// Writes the slot directly, without FISH_start, so no random number is drawn. The record is
// cleared first, which drops any earlier hold or pacing; the returned reference is the live slot.
fishrec& TankTest::place(int slot, int kind, int state, float x, float y, float angle, int step) {
    fishrec& f = fishdata[slot];
    f = fishrec{};
    f.flgUse = 1;
    f.x = x;
    f.y = y;
    f.angle = angle;
    f.speed = kindStart(kind).speed;
    f.kind = kind;
    f.state = state;
    f.step = step;
    f.timer = 100;
    return f;
}

// Drives slot 0 only, noting its frame after each tick.
std::vector<int> TankTest::run(void (*behaviour)(int), int ticks) {
    std::vector<int> frames;
    for (int t = 0; t < ticks; ++t) {
        behaviour(0);
        frames.push_back(fishdata[0].frame);
    }
    return frames;
}

std::vector<int> framesFrom(int first, int last) {
    std::vector<int> frames;
    for (int f = first; f <= last; ++f) frames.push_back(f);
    return frames;
}

// Copies stay together: {5, 6} twice gives 5, 5, 6, 6.
std::vector<int> repeated(const std::vector<int>& frames, int times) {
    std::vector<int> out;
    for (int f : frames) out.insert(out.end(), times, f);
    return out;
}
