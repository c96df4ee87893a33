// SPDX-License-Identifier: MIT
// The shark, the manta, the bubbles and the toaster. They share the fish's
// tick skeleton, but clear the hold flag before their handler, and the shark,
// manta and bubble restart their pattern at every pattern end.
#include <algorithm>

#include "fish_behaviour.h"
#include "fish_motion.h"
#include "fish_random.h"

namespace aquarium {

namespace {

// End test that also restarts the pattern, whether or not the state changes.
bool restartAtEnd(fishrec& f, const Pattern& pattern) {
    // f.step is set back only at the end of the pattern, so callers must test this first in a
    // condition: the restart is a side effect they rely on.
    if (!atPatternEnd(f, pattern)) return false;
    f.step = 0;
    return true;
}

// The shark and the manta both use states 2 and 4 for their turns, so they share this test.
bool isTurning(const fishrec& f) { return f.state == 2 || f.state == 4; }

// ---- shark ---------------------------------------------------------------

Pattern patternShark(int state) {
    // The climbing and diving states, 5 to 10, have no pictures of their own and use the swimming
    // pattern.
    switch (state) {
        case 2: return patShark02;
        case 3: return patShark03;
        case 4: return patShark04;
        default: return patShark01;
    }
}

// Moves the heading by `delta` (+ or - 0.5 degree) towards `limit`, never past it.
void tiltTowards(fishrec& f, float delta, float limit) {
    // The clamp lands on the limit itself, which lets the handler compare angles with ==. From 90
    // to 70 takes 40 ticks. A heading already beyond the limit is set to it in one tick.
    f.angle = delta < 0.0f ? std::max(f.angle + delta, limit) : std::min(f.angle + delta, limit);
}

void handleShark(fishrec& f, const Motion& m) {
    // Chosen by the state at the start of the tick, so the end test below concerns the pattern
    // that has been playing.
    const Pattern pattern = patternShark(f.state);
    // Headings below 180 tilt round 90, the others round 270. No limit crosses 180, so the side
    // stays the same through a climb or dive.
    const bool right = f.angle < 180.0f;
    switch (f.state) {
        case 0:
        case 1:
            if (restartAtEnd(f, pattern)) {
                // One draw decides between all three exits, so each has a chance of 1 in 30 at a
                // pattern end, and 27 times in 30 the shark swims on.
                switch (drawRandom() % 30) {
                    case 5: changeState(f, 5); break;
                    case 2: changeState(f, 2); break;
                    case 8: changeState(f, 8); break;
                }
            }
            break;
        case 2:  // turn (pictures only; the heading stays)
            f.flgStop = 1;
            if (restartAtEnd(f, pattern)) changeState(f, 3);
            break;
        case 3:  // swims back against its heading
            // Twice the step is taken off: once to undo the move forwardStep() has made, once to
            // go as far the other way.
            f.x -= 2.0f * m.dx;
            f.y -= 2.0f * m.dy;
            // The random number is drawn only at a pattern end. Swapping the two tests would draw
            // on every tick and skip most restarts.
            if (restartAtEnd(f, pattern) && drawRandom() % 30 == 4) changeState(f, 4);
            break;
        case 4:  // turn back
            f.flgStop = 1;
            if (restartAtEnd(f, pattern)) changeState(f, 1);
            break;
        case 5:  // tilting up
            if (right) tiltTowards(f, -0.5f, 70.0f);
            else tiltTowards(f, 0.5f, 290.0f);
            // The state waits for both the limit and a pattern end. If the pattern ends before the
            // limit is reached, it restarts and the tilt goes on.
            if (restartAtEnd(f, pattern) && (f.angle == 70.0f || f.angle == 290.0f)) changeState(f, 6);
            break;
        case 6:
            if (restartAtEnd(f, pattern) && drawRandom() % 30 == 7) changeState(f, 7);
            break;
        case 7:  // levelling from the climb
            if (right) tiltTowards(f, 0.5f, 90.0f);
            else tiltTowards(f, -0.5f, 270.0f);
            // Back at exactly 90 or 270 the shark returns to state 0, where a new turn, climb or
            // dive can be drawn.
            if (restartAtEnd(f, pattern) && (f.angle == 90.0f || f.angle == 270.0f)) changeState(f, 0);
            break;
        case 8:  // tilting down
            if (right) tiltTowards(f, 0.5f, 110.0f);
            else tiltTowards(f, -0.5f, 250.0f);
            if (restartAtEnd(f, pattern) && (f.angle == 110.0f || f.angle == 250.0f)) changeState(f, 9);
            break;
        case 9:
            if (restartAtEnd(f, pattern) && drawRandom() % 30 == 10) changeState(f, 10);
            break;
        case 10:  // levelling from the dive
            if (right) tiltTowards(f, -0.5f, 90.0f);
            else tiltTowards(f, 0.5f, 270.0f);
            if (restartAtEnd(f, pattern) && (f.angle == 90.0f || f.angle == 270.0f)) changeState(f, 0);
            break;
    }
}

// ---- manta ---------------------------------------------------------------

Pattern patternManta(int state) {
    // The pattern numbers do not follow the states: state 3 plays patManta05 and state 4
    // patManta03.
    switch (state) {
        case 2: return patManta02;
        case 3: return patManta05;
        case 4: return patManta03;
        default: return patManta01;
    }
}

// The shark's cycle without the tilts: swim in 0 or 1, turn in 2, swim back in 3, turn again in 4,
// then state 1. The turns end at their first pattern end; the swims leave by a 1 in 30 draw.
void handleManta(fishrec& f, const Motion& m) {
    const Pattern pattern = patternManta(f.state);
    switch (f.state) {
        case 0:
        case 1:
            if (restartAtEnd(f, pattern) && drawRandom() % 30 == 2) changeState(f, 2);
            break;
        case 2:
            f.flgStop = 1;
            if (restartAtEnd(f, pattern)) changeState(f, 3);
            break;
        case 3:
            f.x -= 2.0f * m.dx;
            f.y -= 2.0f * m.dy;
            if (restartAtEnd(f, pattern) && drawRandom() % 30 == 4) changeState(f, 4);
            break;
        case 4:
            f.flgStop = 1;
            if (restartAtEnd(f, pattern)) changeState(f, 1);
            break;
    }
}

// ---- bubble --------------------------------------------------------------

Pattern patternBubble(int state) {
    switch (state) {
        case 2: return patBublle03;
        case 3: return patBublle04;
        default: return patBublle02;
    }
}

}  // namespace

void FISH_stepSHARK(int slot) {
    fishrec& f = fishdata[slot];
    const Motion m = forwardStep(f);
    // Cleared after forwardStep() and before the handler, so forwardStep() runs with the flag the
    // previous tick left, and only the turning states set it again.
    f.flgStop = 0;
    handleShark(f, m);
    // The pattern is looked up again because the handler may have changed the state; the new
    // state's pictures then start in this same tick.
    playPatternPaced(f, patternShark(f.state), isTurning(f));
}

void FISH_stepMANTA(int slot) {
    fishrec& f = fishdata[slot];
    const Motion m = forwardStep(f);
    f.flgStop = 0;
    handleManta(f, m);
    playPatternPaced(f, patternManta(f.state), isTurning(f));
}

void FISH_stepBUBLLE(int slot) {
    fishrec& f = fishdata[slot];
    forwardStep(f);
    f.flgStop = 0;
    // Draws state 1, 2 or 3 at each pattern end, so the same one may come again. State 0 is never
    // drawn and plays the same pattern as state 1.
    if (restartAtEnd(f, patternBubble(f.state))) changeState(f, 1 + static_cast<int>(drawRandom() % 3));
    playPattern(f, patternBubble(f.state));
}

// It has one pattern and no states, so nothing here sets the flag again once it is cleared.
void FISH_stepTOASTER(int slot) {
    fishrec& f = fishdata[slot];
    forwardStep(f);
    f.flgStop = 0;
    playPattern(f, patTOASTER01);
}

// The kind is the index into the table, so the order of the entries must match the kind numbers. A
// kind outside the range gives nullptr, which the caller has to test before calling.
Behaviour behaviourFor(int kind) {
    static constexpr Behaviour kBehaviours[kKindCount] = {
        FISH_stepA, FISH_stepB, FISH_stepC,     FISH_stepD,      FISH_stepE,
        FISH_stepF, FISH_stepG, FISH_stepH,     FISH_stepX,      FISH_stepSHARK,
        FISH_stepMANTA, FISH_stepBUBLLE, FISH_stepTOASTER,
    };
    return kind >= 0 && kind < kKindCount ? kBehaviours[kind] : nullptr;
}

}  // namespace aquarium
