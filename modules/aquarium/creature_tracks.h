// SPDX-License-Identifier: MIT
#pragma once
#include <array>

#include "fish_records.h"

// What the enhanced drawing remembers of the creatures between engine ticks,
// so that it can show them at the display's rate: every slot's recent ticks,
// and from them a creature's pose at any moment in between.
//
// Time is counted in ticks: the state recorded after the n-th tick is at
// time n. A picture drawn at phase p after tick n is at time n + p. Poses are
// shown kShowDelay ticks late, so that the ticks on both sides of the moment
// shown are known:
// - its place is averaged over a short window of its path around that
//   moment, so a creature that stops to turn slows down and sets off again
//   instead of halting between one tick and the next;
// - a picture the engine holds for several ticks (the shark's and the
//   manta's) cross-fades into the next one, so their strokes and turns move
//   on smoothly instead of in steps.
// Nothing here reads or changes the engine's state: record() only copies it.
namespace aquarium {

// Long enough to know the next picture of one held for three ticks, and the
// path up to half a window ahead; short enough that the pictures shown are
// still in the engine's texture cache (it keeps the youngest idle ones).
constexpr double kShowDelay = 4.0;     // ticks
constexpr double kPathWindow = 6.0;    // ticks over which the path is averaged
constexpr double kFadeInTicks = 24.0;  // a creature born in view fades in over this
constexpr int kTrackLength = 16;       // ticks kept per creature
static_assert(kPathWindow / 2 + 1 <= kShowDelay, "the window must end at a recorded tick");

// One creature as a picture shows it.
struct CreaturePose {
    float x, y, z;  // y includes the drawing offset (the bob of kind X)
    float angle;
    int kind;
    int frame;        // the picture to show, with the heading it belongs to
    int nextFrame;    // the picture it is fading into (-1 none) ...
    float nextAngle;  // ... and that picture's heading
    float blend;      // 0 ... 1: how far `frame` has faded into `nextFrame`
    float opacity;    // 0 ... 1: fading in after birth and at the tank's sides
};

class CreatureTracks {
public:
    // Forgets every creature (a new run of the tank).
    void clear();
    // After each engine tick: the state of every slot. A slot whose creature
    // is new (the slot was free, or holds another kind) starts a new track;
    // the creature it held before keeps its own until it is shown no more.
    void record(const fishrec* slots, int count);
    // Ticks recorded since clear().
    long ticks() const { return ticks_; }

    // Poses at `time` (ticks, see above) of every creature that shows then,
    // in slot order, the ending creature of a slot before its new one. A
    // picture for which `pictureReady` is false is replaced by the nearest
    // later one of the same creature that is ready, or the creature left out.
    template <typename Ready>
    int poses(double time, Ready pictureReady, std::array<CreaturePose, 2 * kFishSlots>* out) const;

private:
    struct Sample {
        float x, y, z, angle;
        int frame;
    };
    struct Track {
        bool live = false;   // still in the tank at the last tick recorded
        bool used = false;   // has samples at all
        int kind = 0;
        long born = 0;       // time of its first sample
        long last = 0;       // time of its newest sample
        std::array<Sample, kTrackLength> samples{};
        const Sample& at(long t) const;  // clamped to [born, last]
    };
    struct Slot {
        Track current, previous;
    };

    bool pose(const Track& track, double time, bool (*ready)(const void*, int), const void* context,
              CreaturePose* out) const;

    std::array<Slot, kFishSlots> slots_{};
    long ticks_ = 0;
};

// How much of a creature shows at (x, y): nothing where the engine frees it
// (beyond the tank's bounds) rising smoothly to all of it a little inside.
float sideFade(float x, float y);
// 0 ... 1 over the first kFadeInTicks of a creature's life.
float birthFade(double age);

template <typename Ready>
int CreatureTracks::poses(double time, Ready pictureReady, std::array<CreaturePose, 2 * kFishSlots>* out) const {
    auto ready = [](const void* context, int frame) { return (*static_cast<const Ready*>(context))(frame); };
    int n = 0;
    for (const Slot& slot : slots_) {
        for (const Track* track : {&slot.previous, &slot.current}) {
            if (track->used && pose(*track, time, ready, &pictureReady, &(*out)[static_cast<std::size_t>(n)])) ++n;
        }
    }
    return n;
}

}  // namespace aquarium
