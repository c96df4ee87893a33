// SPDX-License-Identifier: MIT
#pragma once
// The message engine: the characters of the message, each its own texture,
// moving through 3-D space in one of five motions, or in random play, which
// changes the motion every minute of the clock. Plain functions over
// module-level state, shared by every view of the module.

#include <cstdint>
#include <string>

#include "message_text.h"

namespace message {

// One animated character.
struct MesChar {
    float x, y, z;                 // position
    float angleX, angleY, angleZ;  // degrees about each axis
    float spinX, spinY, spinZ;     // change of those angles per frame
    float velX, velY, velZ;        // velocity per frame
    float red, green, blue;        // colour, 0-1
    int32_t charIndex;             // character shown (stream trail), -1 for none
    int32_t variant;               // stream variant 0-3, or cloud spin direction +1/-1
};

// Characters animated this frame: the message's length capped at kMaxCharacters.
extern int n;
// Set when the engine starts and when random play changes the motion; the
// motion that finds it set clears it and runs its start-up.
extern unsigned char firstRun;

// Random play.
extern unsigned char atFirst;      // set until random play's first frame
extern int randomPlay;             // the motion playing, 1-5
extern int randomBeforePlay;       // the motion the next pick leaves out
extern double randomStartTime;     // clock seconds when the motion began
extern double randomNowTime;       // clock seconds of the last frame

constexpr double kRandomPlaySeconds = 60.0;

// GL state, then Draw_Init.
void Init();
// Builds the character textures of gMessage and sets firstRun.
void Draw_Init();
void Draw_End();
// Every motion loads its own projection in its start-up, so this does nothing.
void setProjection();
void resize(int width, int height);
// One frame: clear to black, draw the motion, glFlush.
void doRedraw();
// The motion gType selects; any type outside 0-5 draws nothing.
void Draw_Main();
// Random play: picks the motion, changes it after every minute of the clock.
void Draw_Type0();
// One frame of one motion with the message gMessage.
void Draw_Type1();
void Draw_Type2();
void Draw_Type3();
void Draw_Type4();
void Draw_Type5();

// Painter's order: the indices of the first count characters by z, smallest
// first; each character is put before the first already ordered one whose z is
// not smaller than its own, so of equal depths the later index comes first.
void paintersOrder(const MesChar* pt, int count, int* order);

}  // namespace message
