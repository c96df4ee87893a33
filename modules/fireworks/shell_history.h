// SPDX-License-Identifier: MIT
#pragma once
// What the enhanced look remembers of the engine between its frames: the
// shells as the last few engine frames left them, so that a picture can sit
// anywhere between two engine frames (interpolation), draw where each spark
// was a frame or two earlier (trails) and know how long each burst has run.
// It only reads the engine.

#include "hanabi_engine.h"

namespace fireworks {

struct SparkPlace {
    float x, y, z;
    int life;
};

struct ShellPlace {
    int state;
    int sparkCount;  // entries in use, the head included
    int burstAge;    // engine frames since the burst began (0 on its first record), -1 when not bursting
    SparkPlace entry[kSparksPerShell];  // entry 0 is the head
};

struct EnginePlace {
    ShellPlace shell[kShells];
    float rot;
};

class ShellHistory {
public:
    // Engine frames remembered: the latest and three before it.
    static constexpr int kDepth = 4;

    ShellHistory() { reset(); }
    // Forgets everything (after a set-up, which restarts the camera).
    void reset();
    // Copies the engine as it is now; called once before the first engine
    // frame and after every engine frame.
    void record();
    // Engine frames recorded since the reset, at most kDepth.
    int count() const { return count_; }
    // ago 0: the latest record; 1: the one before; up to count() - 1.
    const EnginePlace& at(int ago) const;
    // The life a spark of the shell's latest burst started with.
    int startLife(int shell, int spark) const { return startLife_[shell][spark]; }
    // The colour of the shell's latest burst, brightened, for its flash.
    const float* burstColour(int shell) const { return burstColour_[shell]; }

private:
    EnginePlace places_[kDepth] = {};
    int latest_ = 0;
    int count_ = 0;
    int burstAge_[kShells] = {};
    int startLife_[kShells][kSparksPerShell] = {};
    float burstColour_[kShells][3] = {};
};

}  // namespace fireworks
