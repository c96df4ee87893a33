// SPDX-License-Identifier: MIT
#include "fish_tank.h"

#include <cstring>

#include "fish_behaviour.h"
#include "fish_random.h"
#include "fish_records.h"
#include "fish_settings.h"
#include "texture_cache.h"

namespace aquarium {

namespace {

// Keeps the tank's slots in fishdata populated. Each tick counts the live creatures, makes one
// start attempt per empty active slot, then runs each live creature's behaviour. The frame cache
// calls bracket that work, so frames are marked as shown between the cache step's begin and its
// run.
constexpr float kStartEdge = 2.69f;  // just outside the visible +-2.5

// Draws the kind for a new creature; false when no creature is to start.
bool drawKind(int* kind) {
    // The rare toaster is drawn before the settings are looked at.
    if (drawRandom() % 1000 == 0) {
        *kind = kKindToaster;
        return true;
    }
    // Without this check the loop below could still return a bubble, which passes whether or not
    // its kind is enabled.
    if (!anyKindEnabled()) return false;
    int k;
    do {
        k = static_cast<int>(drawRandom() % 12);
    } while (k != kKindBubble && !kindEnabled(k));
    *kind = k;
    return true;
}

void startRandomCreature() {
    const float x = (drawRandom() & 1) == 0 ? -kStartEdge : kStartEdge;
    int kind;
    if (!drawKind(&kind)) return;
    const float y = static_cast<float>(static_cast<double>(drawRandom() % 360 - 180) / 100.0);
    // The division is done in integers, so depth takes whole steps: a draw of 27 gives 27 / 10 = 2
    // and z = -2.
    const float z = static_cast<float>(-((drawRandom() % 30) / 10));
    FISH_start(x, y, z, kind);
}

}  // namespace

void FISH_init() {
    std::memset(fishdata, 0, sizeof fishdata);
    clearFrameCache();
}

void FISH_start(float x, float y, float z, int kind) {
    const int slots = activeSlotCount();
    int i = 0;
    while (i < slots && fishdata[i].flgUse != 0) ++i;
    if (i == slots) return;

    fishrec& f = fishdata[i];
    const KindStart& start = kindStart(kind);
    f.flgUse = 1;
    f.x = x;
    f.y = y;
    f.z = z;
    f.offy = 0.0f;
    // Uses the x passed in, before a bubble replaces its position below; x = 0 counts as left.
    f.angle = x > 0.0f ? start.angleRight : start.angleLeft;
    f.speed = start.speed;
    f.state = start.state;
    f.step = 0;
    f.timer = 100;
    f.phase = 0.0f;
    f.kind = kind;
    switch (kind) {
        case kKindC:
            f.z = 1.0f;
            break;
        case kKindX:
            f.phase = static_cast<float>(drawRandom() % 360);
            break;
        case kKindBubble:
            f.x = static_cast<float>(static_cast<double>(drawRandom() % 5000 - 2500) / 1000.0);
            f.y = static_cast<float>(-(static_cast<double>(drawRandom() % 2000) / 1000.0));
            break;
        default:
            break;
    }
}

void FISH_step() {
    beginFrameCacheStep();

    const int slots = activeSlotCount();
    int alive = 0;
    for (int i = 0; i < slots; ++i) {
        if (fishdata[i].flgUse != 0) ++alive;
    }
    // This counts attempts, not creatures: an attempt may start nothing, and its slot is tried
    // again next tick.
    for (int n = alive; n < slots; ++n) startRandomCreature();

    for (int i = 0; i < slots; ++i) {
        if (fishdata[i].flgUse == 0) continue;
        behaviourFor(fishdata[i].kind)(i);
        // Marked after the behaviour has run, so the cache sees the frame the creature has now.
        markFrameShown(fishdata[i].frame);
    }

    runFrameCacheStep();
}

}  // namespace aquarium
