// SPDX-License-Identifier: MIT
#include "fish_records.h"

namespace aquarium {

fishrec fishdata[kFishSlots];

namespace {
constexpr KindStart kKindStarts[kKindCount] = {
    {1, 0.01f, 90.0f, 270.0f},    // A
    {1, 0.01f, 90.0f, 270.0f},    // B
    {1, 0.01f, 100.0f, 260.0f},   // C
    {1, 0.005f, 110.0f, 250.0f},  // D
    {1, 0.0025f, 90.0f, 270.0f},  // E
    {1, 0.0025f, 90.0f, 270.0f},  // F
    {2, 0.005f, 90.0f, 270.0f},   // G
    {1, 0.005f, 90.0f, 270.0f},   // H
    {2, 0.005f, 90.0f, 270.0f},   // X
    {1, 0.005f, 90.0f, 270.0f},   // shark
    {1, 0.005f, 90.0f, 270.0f},   // manta
    {1, 0.01f, 0.0f, 0.0f},       // bubble
    {1, 0.01f, 90.0f, 270.0f},    // toaster
};
}  // namespace

const KindStart& kindStart(int kind) { return kKindStarts[kind]; }

}  // namespace aquarium
