// SPDX-License-Identifier: MIT
#pragma once
#include <saverkit/point.h>

#include "fish_pref.h"

// The tank's scene: GL state, camera, projection, texture names and sounds,
// set up at the start of every run of the animation and torn down at its end.
namespace aquarium {

constexpr int kSoundCount = 11;      // "01" ... "11"
constexpr int kBackgroundSound = 11;  // plays on and on; 1 ... 10 are effects

// The object scene read from Fish.pref; the engine uses its water colour and
// fog switches, the view its object records.
extern FishPref savedata;
extern float fogColor[4];
extern saverkit::point cam, camd, upv;
// The channel each sound was loaded into (-1: not loaded); entry 0 unused.
extern int sound[kSoundCount + 1];

// GL state, fog, camera, the 1600 texture names and the eleven sounds at
// gVolume. Needs a current GL context; reads the colour of `savedata`.
void Init();
// Deletes the texture names and ends the sounds. Safe before any Init and
// when called twice.
void End();
void resize(int width, int height);
void setProjection();

// Whether both fog switches that fog the creatures are on.
bool creaturesFogged();

}  // namespace aquarium
