// SPDX-License-Identifier: MIT
#include "shell_history.h"

#include <algorithm>

namespace fireworks {

namespace {
constexpr int kBursting = 3;
}

void ShellHistory::reset() {
    count_ = 0;
    latest_ = 0;
    std::fill(std::begin(burstAge_), std::end(burstAge_), -1);
}

const EnginePlace& ShellHistory::at(int ago) const {
    const int clamped = std::clamp(ago, 0, std::max(count_ - 1, 0));
    return places_[(latest_ - clamped + kDepth) % kDepth];
}

void ShellHistory::record() {
    const bool hadBefore = count_ > 0;
    if (hadBefore) latest_ = (latest_ + 1) % kDepth;
    EnginePlace& now = places_[latest_];
    now.rot = rot;
    for (int i = 0; i < kShells; ++i) {
        const HanabiSpark* shell = Hanabi[i];
        ShellPlace& place = now.shell[i];
        place.state = shell[0].state;
        place.sparkCount = std::clamp(shell[0].sparkCount, 1, kSparksPerShell);
        // The sparks only mean something once the shell has burst; before
        // that only the head is copied.
        const int entries = place.state == kBursting || place.state == kBursting + 1 ? place.sparkCount : 1;
        for (int j = 0; j < entries; ++j)
            place.entry[j] = {shell[j].x, shell[j].y, shell[j].z, shell[j].life};
        if (place.state != kBursting) {
            burstAge_[i] = -1;
        } else if (burstAge_[i] >= 0) {
            ++burstAge_[i];
        } else {
            // The first record of a burst: every spark sits where the head
            // stopped, with the life it starts with.
            burstAge_[i] = 0;
            float sum[3] = {0, 0, 0};
            for (int j = 1; j < place.sparkCount; ++j) {
                startLife_[i][j] = std::max(shell[j].life, 1);
                sum[0] += shell[j].red;
                sum[1] += shell[j].green;
                sum[2] += shell[j].blue;
            }
            const float peak = std::max({sum[0], sum[1], sum[2], 1e-6f});
            for (int c = 0; c < 3; ++c) burstColour_[i][c] = 0.3f + 0.7f * sum[c] / peak;
        }
        place.burstAge = burstAge_[i];
    }
    count_ = std::min(count_ + 1, kDepth);
}

}  // namespace fireworks
