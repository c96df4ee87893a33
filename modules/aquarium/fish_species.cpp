// SPDX-License-Identifier: MIT
// The nine fish species. Every tick: the forward step, then the state's
// handler (hold flag, extra motion, timer, end test and transition), then the
// play rule with the pattern of the state now current.
#include <cmath>
#include <initializer_list>

#include "fish_behaviour.h"
#include "fish_motion.h"
#include "fish_random.h"

namespace aquarium {

namespace {

// Drives nine kinds of fish as state machines over the shared fishdata records. Each kind pairs a
// pattern lookup with a handler, and stepFish joins the two for one slot. The handler tests the
// pattern of the state it was entered with, while the pattern played afterwards is looked up
// again, so a transition shows in the same tick. Most transitions hang on drawRandom, which makes
// the number and order of draws part of the behaviour.
void hold(fishrec& f, int value) { f.flgStop = value; }

// The swimming state's grace countdown.
void countDown(fishrec& f) {
    // Stops at 0, the value that most swimming states wait for before they draw a transition.
    if (f.timer > 0) f.timer -= 1;
}

// Extra motion: a multiple of this tick's forward step.
void shift(fishrec& f, const Motion& m, float times) {
    // This comes on top of the forward step: times 3 makes four steps in all when that step was
    // made, and times -1 takes it back.
    f.x += times * m.dx;
    f.y += times * m.dy;
}

// Cancels the horizontal part of the forward step.
void cancelHorizontal(fishrec& f, const Motion& m) { f.x -= m.dx; }

// Draws up to 0.01 above or below the path, one swing per 20 ticks.
void bob(fishrec& f) {
    // The phase is used before it advances, so a bob starting at 0 draws no offset on its first
    // tick. Five ticks later the phase is 90 and offy is about -0.01; 20 ticks of 18 degrees close
    // the circle.
    f.offy = static_cast<float>(-std::sin(f.phase * kDegreesToRadians) * 0.01);
    f.phase += 18.0f;
}

// ---- A -------------------------------------------------------------------

Pattern patternA(int state) {
    // State 1 and any number without a case fall to the default, so a new state needs its own
    // entry here as well as in the handler.
    switch (state) {
        case 2: return patA02;
        case 3: return patA03;
        case 4: return patA04;
        case 5: return patA05;
        case 6: return patA06;
        case 7: return patA07;
        case 8: return patA08;
        case 10: return patA10;
        default: return patA01;
    }
}

void handleA(fishrec& f, const Motion& m) {
    // Taken before any transition, so the end tests below refer to the pattern that was playing
    // when the tick began.
    const Pattern pattern = patternA(f.state);
    switch (f.state) {
        case 1:
            hold(f, 0);
            countDown(f);
            // The draw is reached only at a pattern end with the timer run out; other ticks in
            // this state use up no random number.
            if (atPatternEnd(f, pattern) && f.timer == 0) {
                // Five of the hundred remainders lead away; on the other 95 the fish stays in
                // state 1 and swims on. Remainders 0 to 3 lead to the state one higher, 10 to
                // state 10.
                switch (drawRandom() % 100) {
                    case 0: changeState(f, 2); break;
                    case 1: changeState(f, 3); break;
                    case 2: changeState(f, 4); break;
                    case 3: changeState(f, 5); break;
                    case 10: changeState(f, 10); break;
                }
            }
            break;
        case 2:
        case 3:
        case 8:
            hold(f, 0);
            // These states play once and return to swimming. State 8 is also the way out of the
            // group 5, 6 and 7.
            if (atPatternEnd(f, pattern)) changeState(f, 1);
            break;
        case 4:  // turn: stand, then drift towards the new side
            hold(f, 1);
            // On the first tick in this state the forward step was still made, because state 1
            // left the flag at 0; this shift takes it back.
            shift(f, m, -1.0f);
            if (atPatternEnd(f, pattern)) {
                changeState(f, 1);
                // The heading turns only when the pattern is done, so the shift above works
                // against the old heading throughout.
                turnAround(f);
            }
            break;
        case 5:
            hold(f, 0);
            if (atPatternEnd(f, pattern)) {
                // The three cases cover every remainder, so state 5 ends with its first complete
                // pattern.
                switch (drawRandom() % 3) {
                    case 0: changeState(f, 6); break;
                    case 1: changeState(f, 7); break;
                    case 2: changeState(f, 8); break;
                }
            }
            break;
        case 6: {  // slow, wavering swim
            hold(f, 0);
            // Drawn on every tick in this state, ahead of the transition draw, so a pattern end
            // uses two random numbers in this order.
            const long r = drawRandom();
            // Takes back half the horizontal step and adds a waver between -0.005 and 0.00499.
            // With dx 0.01 the net move lies between about 0 and 0.01, so the fish slows but does
            // not slip backwards at that speed.
            f.x = static_cast<float>(f.x - (m.dx / 2.0 + static_cast<double>(r % 1000 - 500) / 100000.0));
            if (atPatternEnd(f, pattern)) {
                switch (drawRandom() % 10) {
                    case 0: changeState(f, 7); break;
                    case 1: changeState(f, 8); break;
                }
            }
            break;
        }
        case 7:
            // The flag acts on the next tick's forward step. The first tick here still moves, as
            // states 5 and 6 leave the flag at 0, and the first tick after leaving stands still.
            hold(f, 1);
            if (atPatternEnd(f, pattern)) {
                switch (drawRandom() % 10) {
                    case 0: changeState(f, 6); break;
                    case 1: changeState(f, 8); break;
                }
            }
            break;
        case 10:  // spurt at double speed
            hold(f, 0);
            shift(f, m, 1.0f);
            if (atPatternEnd(f, pattern) && drawRandom() % 10 == 0) changeState(f, 1);
            break;
    }
}

// ---- B -------------------------------------------------------------------

Pattern patternB(int state) {
    // Both moving states besides 1 have their own pattern; anything else shows the swimming one.
    switch (state) {
        case 2: return patB02;
        case 4: return patB04;
        default: return patB01;
    }
}

void handleB(fishrec& f, const Motion& m) {
    const Pattern pattern = patternB(f.state);
    switch (f.state) {
        case 1:
            hold(f, 0);
            countDown(f);
            if (atPatternEnd(f, pattern) && f.timer == 0) {
                // The remainder that triggers a transition equals the number of the target state,
                // here 2 or 4.
                switch (drawRandom() % 100) {
                    case 2: changeState(f, 2); break;
                    case 4: changeState(f, 4); break;
                }
            }
            break;
        case 2:  // dash whose extra speed fades with the pattern
            hold(f, 0);
            // Tested from the highest step down. Counting the forward step, steps 0 and 1 move at
            // single speed, 2 to 9 at four times, 10 to 15 at three times and 16 onwards at
            // double.
            if (f.step >= 16) {
                shift(f, m, 1.0f);
            } else if (f.step >= 10) {
                shift(f, m, 2.0f);
            } else if (f.step >= 2) {
                shift(f, m, 3.0f);
            }
            if (atPatternEnd(f, pattern)) changeState(f, 1);
            break;
        case 4:  // fast swim
            hold(f, 0);
            shift(f, m, 3.0f);
            // About one pattern end in five returns to swimming; otherwise the fast swim repeats.
            if (atPatternEnd(f, pattern) && drawRandom() % 5 == 0) changeState(f, 1);
            break;
    }
}

// ---- C -------------------------------------------------------------------

Pattern patternC(int state) {
    switch (state) {
        case 2: return patC02;
        case 3: return patC03;
        case 4: return patC04;
        case 5: return patC05;
        case 6: return patC06;
        case 7: return patC07;
        default: return patC01;
    }
}

void handleC(fishrec& f, const Motion& m) {
    const Pattern pattern = patternC(f.state);
    switch (f.state) {
        case 1:
            hold(f, 0);
            // Steps 4 to 9 move at three times the speed, so the fish surges once per pattern
            // instead of gliding evenly.
            if (f.step > 3 && f.step < 10) shift(f, m, 2.0f);
            countDown(f);
            if (atPatternEnd(f, pattern) && f.timer == 0) {
                switch (drawRandom() % 100) {
                    case 2: changeState(f, 2); break;
                    // The depth tests come after the draw: a remainder of 5 or 7 is spent even
                    // when z rules the move out, and the fish then stays in state 1.
                    case 5:
                        if (f.z > -4.0f) changeState(f, 5);
                        break;
                    case 7:
                        if (f.z < 0.0f) {
                            // Entering state 7 from here skips states 5 and 6, so z rises by the 2
                            // that state 7 adds at its end: -3 becomes -1.
                            changeState(f, 7);
                            turnAround(f);
                        }
                        break;
                }
            }
            break;
        case 2:  // into a rising slant
            hold(f, 0);
            // Ten degrees above level on either side. The forward step is already made, so the new
            // slant shows from the next tick.
            if (f.step == 5) f.angle = byHeading(f, 80.0f, 280.0f);
            if (atPatternEnd(f, pattern)) changeState(f, 3);
            break;
        case 3:
            hold(f, 0);
            if (f.step > 3 && f.step < 10) shift(f, m, 2.0f);
            if (atPatternEnd(f, pattern)) {
                switch (drawRandom() % 100) {
                    case 4: changeState(f, 4); break;
                    case 5:
                        if (f.z > -4.0f) changeState(f, 5);
                        break;
                }
            }
            break;
        case 4:  // back into a sinking slant
            hold(f, 0);
            // The mirror of state 2: 100 and 260 lie ten degrees below level.
            if (f.step == 5) f.angle = byHeading(f, 100.0f, 260.0f);
            if (atPatternEnd(f, pattern)) changeState(f, 1);
            break;
        case 5:  // turns into the background
            hold(f, 0);
            // From step 9 on, one step forward and two back leave one step backwards, so the fish
            // already moves towards its new side before the heading is turned.
            if (f.step > 8) shift(f, m, -2.0f);
            if (atPatternEnd(f, pattern)) {
                changeState(f, 6);
                // The turn must come before byHeading, which picks the angle for the side the fish
                // now faces.
                turnAround(f);
                // The 4 taken here is given back in two halves, 2 on leaving state 6 and 2 on
                // leaving state 7, so the round trip ends at the depth it began.
                f.z -= 4.0f;
                f.angle = byHeading(f, 80.0f, 280.0f);
            }
            break;
        case 6:
            hold(f, 0);
            // About one pattern end in a hundred brings the fish back, so it stays in the
            // background for many patterns.
            if (atPatternEnd(f, pattern) && drawRandom() % 100 == 0) {
                changeState(f, 7);
                turnAround(f);
                f.z += 2.0f;
            }
            break;
        case 7:  // turns back to the front
            hold(f, 0);
            // The heading was already reversed on entry. Taking back three steps leaves two
            // against the new heading, so the fish carries on the old way until step 12.
            if (f.step < 12) shift(f, m, -3.0f);
            if (atPatternEnd(f, pattern)) {
                changeState(f, 1);
                f.z += 2.0f;
                f.angle = byHeading(f, 100.0f, 260.0f);
            }
            break;
    }
}

// ---- D -------------------------------------------------------------------

Pattern patternD(int state) {
    // States 3 and 4 share the swimming pattern through the default, and 6, 7 and 8 share another;
    // within each group the states differ in motion and transitions, not in pictures.
    switch (state) {
        case 5: return patD05;
        case 6:
        case 7:
        case 8: return patD06;
        case 10: return patD10;
        case 11: return patD11;
        default: return patD01;
    }
}

// Moves to whichever of `targets` the draw r mod 100 names.
void chooseByHundred(fishrec& f, std::initializer_list<int> targets) {
    // Draws exactly once, however many targets there are. Each target has about one chance in a
    // hundred, so {3, 4, 5} leaves the state unchanged about 97 times in 100. Targets must lie
    // between 0 and 99 to be reachable.
    const long r = drawRandom() % 100;
    for (int target : targets) {
        if (r == target) {
            changeState(f, target);
            return;
        }
    }
}

void handleD(fishrec& f, const Motion& m) {
    const Pattern pattern = patternD(f.state);
    switch (f.state) {
        case 1:
            hold(f, 0);
            countDown(f);
            if (atPatternEnd(f, pattern) && f.timer == 0) chooseByHundred(f, {3, 4, 5});
            break;
        case 3:  // rises or sinks straight
            hold(f, 0);
            // Only the vertical part of the step remains, so the heading decides the direction:
            // 110 sinks and 70 rises.
            cancelHorizontal(f, m);
            if (atPatternEnd(f, pattern)) chooseByHundred(f, {1, 4, 5});
            break;
        case 4:  // hovers; leaves by a draw every tick
            hold(f, 1);
            // Without an end test, three chances in a hundred per tick make the hover last about
            // 33 ticks on average.
            chooseByHundred(f, {1, 3, 5});
            break;
        case 5:
            hold(f, 1);
            if (atPatternEnd(f, pattern)) {
                changeState(f, 6);
                // Both angles point twenty degrees above level. State 6 drops the horizontal part,
                // so it needs this slant to rise at all.
                f.angle = byHeading(f, 70.0f, 290.0f);
            }
            break;
        case 6:  // rises straight up
            hold(f, 0);
            cancelHorizontal(f, m);
            if (atPatternEnd(f, pattern)) chooseByHundred(f, {7, 8, 10, 11});
            break;
        case 7:
            // Same pattern as state 6 but held, which makes this a pause in the rise.
            hold(f, 1);
            if (atPatternEnd(f, pattern)) chooseByHundred(f, {6, 8, 10, 11});
            break;
        case 8:
            hold(f, 0);
            if (atPatternEnd(f, pattern)) chooseByHundred(f, {6, 7, 10, 11});
            break;
        case 10:  // turns about on the spot
            hold(f, 1);
            if (atPatternEnd(f, pattern)) {
                changeState(f, 4);
                // The arguments are crossed: a fish facing right gets 250, which points left, and
                // one facing left gets 100. This does the turn without turnAround and leaves the
                // fish slanting down.
                f.angle = byHeading(f, 250.0f, 100.0f);
            }
            break;
        case 11:
            hold(f, 1);
            if (atPatternEnd(f, pattern)) {
                // Sets the rising slant again, as on the way from state 5, before state 6 takes
                // over.
                changeState(f, 6);
                f.angle = byHeading(f, 70.0f, 290.0f);
            }
            break;
    }
}

// ---- E -------------------------------------------------------------------

Pattern patternE(int state) {
    switch (state) {
        case 2: return patE02;
        case 3: return patE03;
        case 4: return patE04;
        case 5: return patE05;
        case 6: return patE06;
        case 7: return patE07;
        case 8: return patE08;
        default: return patE01;
    }
}

void handleE(fishrec& f, const Motion& m) {
    const Pattern pattern = patternE(f.state);
    switch (f.state) {
        case 1:
            hold(f, 0);
            countDown(f);
            // About four pattern ends in a hundred leave the swimming state, one for each target.
            if (atPatternEnd(f, pattern) && f.timer == 0) chooseByHundred(f, {2, 3, 4, 5});
            break;
        case 2:
        case 3:
        case 4:
        case 7:
            hold(f, 0);
            // State 7 shares this return, which makes it the way from state 6 back to swimming.
            if (atPatternEnd(f, pattern)) changeState(f, 1);
            break;
        case 5:  // burst: the extra motion follows the end test
            hold(f, 0);
            if (atPatternEnd(f, pattern)) changeState(f, 6);
            // On the tick that ends the pattern, step is read after changeState has run, so
            // swapping these two lines could change that tick's motion.
            if (f.step < 10) shift(f, m, 3.0f);
            break;
        case 6:
            hold(f, 0);
            // Target 8 comes back to state 6 after one pattern, while 7 leads on to state 1.
            if (atPatternEnd(f, pattern)) chooseByHundred(f, {7, 8});
            break;
        case 8:
            hold(f, 0);
            if (atPatternEnd(f, pattern)) changeState(f, 6);
            break;
    }
}

// ---- F -------------------------------------------------------------------

Pattern patternF(int state) {
    // States 6 to 10 each have their own pattern although several share a motion, so the pictures
    // tell them apart.
    switch (state) {
        case 2: return patF02;
        case 3: return patF03;
        case 4: return patF04;
        case 5: return patF05;
        case 6: return patF06;
        case 7: return patF07;
        case 8: return patF08;
        case 9: return patF09;
        case 10: return patF10;
        default: return patF01;
    }
}

void handleF(fishrec& f, const Motion& m) {
    const Pattern pattern = patternF(f.state);
    switch (f.state) {
        case 1:
            hold(f, 0);
            countDown(f);
            if (atPatternEnd(f, pattern) && f.timer == 0) chooseByHundred(f, {2, 3, 4, 5});
            break;
        case 2:
        case 3:
            hold(f, 0);
            if (atPatternEnd(f, pattern)) changeState(f, 1);
            break;
        case 4:  // turns on the spot
            hold(f, 1);
            if (atPatternEnd(f, pattern)) {
                changeState(f, 1);
                // The fish is held while it turns, and the heading changes only with the last
                // picture.
                turnAround(f);
            }
            break;
        case 5:
            hold(f, 0);
            // One draw settles it: an even number starts the sinking at once, an odd one goes
            // through state 7 to the rise.
            if (atPatternEnd(f, pattern)) changeState(f, drawRandom() % 2 == 0 ? 6 : 7);
            break;
        case 6:  // sinks
            hold(f, 0);
            cancelHorizontal(f, m);
            // Moves by the full speed, whatever the heading; any vertical part of the forward step
            // is kept and adds to it.
            f.y -= f.speed;
            if (atPatternEnd(f, pattern)) chooseByHundred(f, {7, 10});
            break;
        case 7:
            hold(f, 1);
            if (atPatternEnd(f, pattern)) changeState(f, 8);
            break;
        case 8:  // rises
            hold(f, 0);
            cancelHorizontal(f, m);
            f.y += f.speed;
            // With a single target the rise goes on for about a hundred patterns on average before
            // state 9.
            if (atPatternEnd(f, pattern)) chooseByHundred(f, {9});
            break;
        case 9:
            hold(f, 1);
            if (atPatternEnd(f, pattern)) {
                changeState(f, 6);
                // State 6 is set first and a second change replaces it about once in a hundred, so
                // changeState runs twice on that tick.
                if (drawRandom() % 100 == 10) changeState(f, 10);
            }
            break;
        case 10:  // sinks
            hold(f, 0);
            cancelHorizontal(f, m);
            f.y -= f.speed;
            if (atPatternEnd(f, pattern)) changeState(f, 1);
            break;
    }
}

// ---- G -------------------------------------------------------------------

Pattern patternG(int state) {
    // This kind starts in state 2, so the default is the pattern of state 2, not of state 1 as for
    // the kinds above.
    switch (state) {
        case 1: return patG01;
        case 3: return patG03;
        case 4:
        case 5: return patG04;
        case 6: return patG06;
        case 8: return patG08;
        default: return patG02;
    }
}

void handleG(fishrec& f, const Motion& m) {
    const Pattern pattern = patternG(f.state);
    switch (f.state) {
        case 1:  // pause
            hold(f, 1);
            if (atPatternEnd(f, pattern)) chooseByHundred(f, {2, 3});
            break;
        case 2:
            hold(f, 0);
            countDown(f);
            // State 2 is the swimming state here and the only one of this kind that runs the
            // timer.
            if (atPatternEnd(f, pattern) && f.timer == 0) chooseByHundred(f, {1, 3, 8});
            break;
        case 3:
            hold(f, 0);
            if (atPatternEnd(f, pattern)) changeState(f, drawRandom() % 2 == 0 ? 4 : 5);
            break;
        case 4:
            hold(f, 1);
            if (atPatternEnd(f, pattern)) {
                // Two remainders of 50 lead on, so about 24 of 25 pattern ends repeat the held
                // state.
                switch (drawRandom() % 50) {
                    case 5: changeState(f, 5); break;
                    case 6: changeState(f, 6); break;
                }
            }
            break;
        case 5:  // the pause pattern, while moving
            hold(f, 0);
            if (atPatternEnd(f, pattern) && drawRandom() % 10 == 5) changeState(f, 4);
            break;
        case 6:
            hold(f, 0);
            if (atPatternEnd(f, pattern)) changeState(f, drawRandom() % 2 == 0 ? 1 : 2);
            break;
        case 8:  // dash forward, horizontally only
            hold(f, 0);
            // The horizontal part reaches four times its size during steps 0 to 7 while the
            // vertical part stays single, which flattens a slanted path.
            if (f.step < 8) f.x += 3.0f * m.dx;
            if (atPatternEnd(f, pattern)) changeState(f, 2);
            break;
    }
}

// ---- H -------------------------------------------------------------------

Pattern patternH(int state) {
    switch (state) {
        case 2: return patH02;
        case 4: return patH04;
        case 5: return patH05;
        case 6: return patH06;
        default: return patH01;
    }
}

void handleH(fishrec& f, const Motion& m) {
    const Pattern pattern = patternH(f.state);
    switch (f.state) {
        case 1:  // may start its dive only while the timer still runs
            hold(f, 0);
            countDown(f);
            // The countdown runs first, so the tick that takes the timer from 1 to 0 can no longer
            // start a dive. After that the fish stays in state 1.
            if (atPatternEnd(f, pattern) && f.timer != 0) chooseByHundred(f, {2});
            break;
        case 2:
            hold(f, 0);
            // Double speed for steps 0 to 9, then single speed until the pattern ends.
            if (f.step < 10) shift(f, m, 1.0f);
            if (atPatternEnd(f, pattern)) {
                changeState(f, 4);
                // Points 45 degrees below level on the side the fish faces; states 4 and 5 leave
                // this angle alone.
                f.angle = byHeading(f, 135.0f, 225.0f);
            }
            break;
        case 4:
            hold(f, 0);
            if (atPatternEnd(f, pattern)) {
                // Eight of ten pattern ends continue the slant; 5 pauses it and 6 starts levelling
                // out.
                switch (drawRandom() % 10) {
                    case 5: changeState(f, 5); break;
                    case 6: changeState(f, 6); break;
                }
            }
            break;
        case 5:
            hold(f, 1);
            if (atPatternEnd(f, pattern) && drawRandom() % 20 == 4) changeState(f, 4);
            break;
        case 6:  // curves back towards level
            hold(f, 0);
            // Heading 135 falls towards 90 and heading 225 climbs towards 270, each at 1.4 degrees
            // per tick, so 45 degrees take about 32 ticks.
            f.angle = static_cast<float>(f.angle < 180.0f ? f.angle - 1.4 : f.angle + 1.4);
            if (atPatternEnd(f, pattern)) {
                changeState(f, 1);
                // Sets the exact level heading, since steps of 1.4 do not land on 90 or 270 from
                // 45 degrees away.
                f.angle = byHeading(f, 90.0f, 270.0f);
            }
            break;
    }
}

// ---- X -------------------------------------------------------------------

Pattern patternX(int state) {
    // State 2 is the swimming state of this kind as well and supplies the default pattern.
    switch (state) {
        case 1: return patX01;
        case 3: return patX03;
        case 4: return patX04;
        case 6: return patX06;
        default: return patX02;
    }
}

void handleX(fishrec& f, const Motion&) {
    const Pattern pattern = patternX(f.state);
    switch (f.state) {
        case 1:  // rests, sinking at half speed
            hold(f, 1);
            // Changes y directly because the held forward step gives no motion; a speed of 0.005
            // sinks 0.0025 per tick.
            f.y -= f.speed / 2.0f;
            if (atPatternEnd(f, pattern)) {
                switch (drawRandom() % 10) {
                    case 2: changeState(f, 2); break;
                    case 3:
                        // Thirty degrees below level; the 60 and 300 used for state 4 lie thirty
                        // above.
                        f.angle = byHeading(f, 120.0f, 240.0f);
                        changeState(f, 3);
                        break;
                    case 4:
                        f.angle = byHeading(f, 60.0f, 300.0f);
                        changeState(f, 4);
                        break;
                }
            }
            break;
        case 2:
            hold(f, 0);
            bob(f);
            countDown(f);
            if (atPatternEnd(f, pattern)) {
                // Restarts the swing with each run of the pattern, whether or not a transition
                // follows, and keeps the phase from growing without end.
                f.phase = 0.0f;
                if (f.timer == 0) {
                    switch (drawRandom() % 20) {
                        case 1: changeState(f, 1); break;
                        case 3:
                            f.angle = byHeading(f, 120.0f, 240.0f);
                            changeState(f, 3);
                            break;
                        case 4:
                            f.angle = byHeading(f, 60.0f, 300.0f);
                            changeState(f, 4);
                            break;
                        case 6: changeState(f, 6); break;
                    }
                }
            }
            break;
        case 3:  // slanting down
            hold(f, 0);
            if (atPatternEnd(f, pattern)) {
                switch (drawRandom() % 50) {
                    case 1:
                        // States 1 and 2 do not set a heading themselves, so the slant has to be
                        // levelled before entering them.
                        f.angle = byHeading(f, 90.0f, 270.0f);
                        changeState(f, 1);
                        break;
                    case 2:
                        f.angle = byHeading(f, 90.0f, 270.0f);
                        changeState(f, 2);
                        break;
                    case 4:
                        // Going straight from one slant to the other uses twenty degrees from
                        // level, less steep than the thirty used from states 1 and 2.
                        f.angle = byHeading(f, 70.0f, 290.0f);
                        changeState(f, 4);
                        break;
                }
            }
            break;
        case 4:  // slanting up
            hold(f, 0);
            bob(f);
            if (atPatternEnd(f, pattern)) {
                f.phase = 0.0f;
                switch (drawRandom() % 50) {
                    case 1:
                        f.angle = byHeading(f, 90.0f, 270.0f);
                        changeState(f, 1);
                        break;
                    case 2:
                        f.angle = byHeading(f, 90.0f, 270.0f);
                        changeState(f, 2);
                        break;
                    case 3:
                        f.angle = byHeading(f, 110.0f, 250.0f);
                        changeState(f, 3);
                        break;
                }
            }
            break;
        case 6:
            hold(f, 0);
            // About one pattern end in ten returns to swimming; the heading is untouched, so the
            // fish goes on the way it came.
            if (atPatternEnd(f, pattern) && drawRandom() % 10 == 2) changeState(f, 2);
            break;
    }
}

// The tick skeleton shared by the nine species.
template <void (*Handle)(fishrec&, const Motion&), Pattern (*PatternOf)(int)>
void stepFish(int slot) {
    // The slot is not checked and must lie between 0 and kFishSlots - 1. The reference lets the
    // handler change the record in place.
    fishrec& f = fishdata[slot];
    // Computed once per tick, so a handler that changes the angle still shifts by the motion of
    // the old heading.
    const Motion m = forwardStep(f);
    Handle(f, m);
    // Reads the state again after the handler; reusing the handler's pattern would show the old
    // state for one more tick.
    playPattern(f, PatternOf(f.state));
}

}  // namespace

// Both template arguments must belong to the same species, because state numbers mean different
// things per kind: state 1 swims for A but rests for X.
void FISH_stepA(int slot) { stepFish<handleA, patternA>(slot); }
void FISH_stepB(int slot) { stepFish<handleB, patternB>(slot); }
void FISH_stepC(int slot) { stepFish<handleC, patternC>(slot); }
void FISH_stepD(int slot) { stepFish<handleD, patternD>(slot); }
void FISH_stepE(int slot) { stepFish<handleE, patternE>(slot); }
void FISH_stepF(int slot) { stepFish<handleF, patternF>(slot); }
void FISH_stepG(int slot) { stepFish<handleG, patternG>(slot); }
void FISH_stepH(int slot) { stepFish<handleH, patternH>(slot); }
void FISH_stepX(int slot) { stepFish<handleX, patternX>(slot); }

}  // namespace aquarium
