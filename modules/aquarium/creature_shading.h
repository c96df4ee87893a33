// SPDX-License-Identifier: MIT
#pragma once
#include <lumora/fragment_program.h>

#include "water_palette.h"

// The creatures' fragment programs in the enhanced look. A creature lies in
// one plane square to the view, so its haze is the same over all of it: it is
// worked out once per creature instead of per pixel, as fixed-function fog
// would. A picture fading into the next is drawn in one pass that mixes
// both, instead of one drawn over the other.
namespace aquarium {

// How much of a creature's own colour linear fog from `start` to `end`
// keeps at eye distance `distance`: 1 at `start` or nearer, 0 at `end` or
// beyond, as GL's linear fog computes it.
float hazeClearness(float start, float end, float distance);

class CreatureShading {
public:
    CreatureShading();

    // Makes the program for single pictures current; false when the driver
    // has no programs (the caller draws with fixed-function fog instead).
    bool beginSingle();
    // Makes the cross-fading program current: texture unit 0 holds the
    // picture fading out, unit 1 the one fading in, and texture coordinate
    // set 0 carries both pictures' coordinates (s, t for the first, r, q for
    // the second). It writes premultiplied colour, to be blended with
    // GL_ONE, GL_ONE_MINUS_SRC_ALPHA.
    bool beginBlend();
    // The creature about to be drawn: its haze colour, the share of its own
    // colour it keeps, its opacity and (cross-fading only) how far it has
    // faded into the next picture.
    void setSingle(const WaterColour& haze, float clearness, float opacity);
    void setBlend(const WaterColour& haze, float clearness, float opacity, float fade);
    // Back to fixed-function drawing.
    static void finish();
    void release();

private:
    FragmentProgram single_, blend_;
    int singleHaze_ = -1, singleClear_ = -1, singleOpacity_ = -1;
    int blendHaze_ = -1, blendClear_ = -1, blendOpacity_ = -1, blendFade_ = -1;
};

}  // namespace aquarium
