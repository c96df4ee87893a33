// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

// The tank: one fixed array of creature records and the kinds they can be.
namespace aquarium {

constexpr int kFishSlots = 24;

struct fishrec {
    int32_t flgUse;   // 1 while the creature lives, 0 when the slot is free
    int32_t flgStop;  // 1: skip the next tick's forward step and bounds test
    float x, y, z;    // scene units; z from 1 (near) to -3 (far)
    float offy;       // drawing offset added to y (the bob of kind X)
    float angle;      // heading in degrees: 0 up, 90 right, 180 down, 270 left
    float speed;      // distance per tick along the heading
    int32_t kind;     // FishKind
    int32_t state;    // behaviour state; each state plays one pattern
    int32_t step;     // index of the next pattern entry to show
    int32_t subStep;  // paces `step` for the shark and the manta
    int32_t frame;    // frame index shown this tick
    int32_t timer;    // grace countdown, run only in the swimming state
    float phase;      // bob phase in degrees (kind X)
};

enum FishKind : int32_t {
    kKindA = 0,
    kKindB,
    kKindC,
    kKindD,
    kKindE,
    kKindF,
    kKindG,
    kKindH,
    kKindX,
    kKindShark,
    kKindManta,
    kKindBubble,
    kKindToaster,
    kKindCount
};

// Values a creature of one kind starts with.
struct KindStart {
    int32_t state;
    float speed;
    float angleLeft;   // heading when started at x <= 0
    float angleRight;  // heading when started at x > 0
};

extern fishrec fishdata[kFishSlots];

const KindStart& kindStart(int kind);

// Tank bounds: a creature outside them after its forward step is gone.
constexpr double kTankHalfWidth = 2.7;
constexpr double kTankHalfHeight = 2.5;

// Degrees to radians with pi taken as 3.14, which the creatures' paths rely on.
constexpr double kDegreesToRadians = 0.017444444444444446;

}  // namespace aquarium
