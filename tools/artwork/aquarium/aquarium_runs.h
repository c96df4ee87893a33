// SPDX-License-Identifier: MIT
#pragma once
// The aquarium's frame pictures, run by run: which pictures each behaviour
// plays, how it plays them, and which motion they show. This table is the
// one place that decides what every picture looks like.

#include <string>
#include <vector>

#include "fish_model.h"

namespace lumora_art::aquarium {

enum class Creature { A, B, C, D, E, F, G, H, SeaHorse, Shark, Manta, Bubble, Toaster };

// How the tank plays a run's pictures.
enum class Play {
    Loop,     // repeats while the behaviour stays: the last picture shown leads into the first
    OneShot,  // played once, handing over to the next run after its second-to-last picture
    Spare,    // never played; drawn as a loop of the same creature so the set stays whole
};

// What a run's pictures show.
enum class Motion {
    Swim,         // the ordinary swimming beat
    FastSwim,     // harder, faster beats with the fins laid back
    Dash,         // a burst of beats that fades back into swimming
    Flick,        // two hard tail beats
    Gulp,         // the mouth opens and closes twice, the fins spread
    Glance,       // the head turns towards the viewer and back
    Flare,        // every fin raised and spread
    Turn,         // the body bends and swings through the front view to face the other way
    TurnAway,     // as Turn, but through the view from behind, away from the viewer
    TurnBack,     // a turned creature swings back through the front view to face right again
    SlowDown,     // from swimming to a slow fanning hover
    SlowSwim,     // a slow, lazy beat
    Hover,        // nearly still, fanning the side fins
    SpeedUp,      // from the hover back to swimming
    Pause,        // a short rest in the hover, breathing
    Sink,         // hovering with the side fins raised, letting itself sink
    Rise,         // hovering with kicks of the tail that lift it
    Burst,        // a sprint that ends in the hover
    LookAround,   // from the hover, a long look at the viewer and back
    TiltUp,       // the nose comes up to a climbing slant
    ClimbSwim,    // swimming nose up
    ClimbGulp,    // a gulp while nose up
    ClimbTurn,    // from nose up, turning about to face the other way level
    DiveIn,       // a hard start, then the nose goes down to a steep dive
    Dive,         // swimming steeply nose down
    DivePause,    // resting in the dive
    LevelOut,     // the dive curves back to level swimming
    GlideStroke,  // one stroke of the tail and a glide
    RiseSlant,    // into a gently climbing slant
    SlantStroke,  // stroke and glide along the climbing slant
    SinkSlant,    // from the climbing slant back to level
    HorseSwim,    // the sea horse: dorsal fin fluttering, body swaying
    HorseRest,    // the sea horse resting: tail curling and uncurling
    HorseLeanDown,
    HorseLeanUp,
    HorseSnick,   // the sea horse snaps its snout up at food
    BackSwim,     // a turned shark or manta swimming the other way
    Bubbles,
    ToasterFlight,
};

struct FrameRange {
    int first, last;  // frame indices, inclusive
};

struct Run {
    const char* name;  // the pattern the tank plays, or a name for a spare run
    Creature creature;
    std::vector<FrameRange> frames;  // the pictures in the order they play
    Play play;
    Motion motion;
    int shownInLoop = 0;  // for loops: pictures shown per cycle (fewer than frames when the last is skipped)
};

// Every run of the tank, in frame index order.
const std::vector<Run>& aquariumRuns();

// The frame indices of a run, in play order.
std::vector<int> runFrames(const Run& run);

// The run a frame index belongs to and its position in it; null for an
// index no picture uses.
struct RunPosition {
    const Run* run;
    int position;
};
RunPosition runOf(int frameIndex);

// The pose of the picture at `position` of `run`.
Pose poseAt(const Run& run, int position);

// Resource name of a frame ("Fish_A_X PICT0001"), empty for an unused index.
std::string aquariumResourceName(int frameIndex);

// Sprite side in pixels for a creature's pictures.
int spriteSize(Creature creature);

// The build's groups of pictures, one per creature: "fish_a" ... "toaster".
const char* groupName(Creature creature);

// Draws frame `frameIndex` on a cleared canvas of its sprite size.
void drawAquariumFrame(cairo_t* cr, int width, int height, int frameIndex);

}  // namespace lumora_art::aquarium
