// SPDX-License-Identifier: MIT
#pragma once
// The firework engine: ten shells, each a small state machine that waits,
// rises from the water as a red streak, bursts into up to 299 sparks in one of
// six patterns, lets them fly out, slow down, sink and go out, rests and
// starts again. Plain functions over module-level state, shared by every view
// of the module and run inside the frame's GL context.

#include <cstdint>
#include <string>

namespace fireworks {

constexpr int kShells = 10;
constexpr int kSparksPerShell = 400;

// Entry 0 of a shell is its head: it carries the shell's bookkeeping and is
// the rising streak; entries 1 and up are the sparks of its burst.
struct HanabiSpark {
    int32_t state;       // head: 0 set-up, 1 waiting, 2 rising, 3 bursting, 4 resting
    int32_t kind;        // head: burst pattern 0-5
    float x, y, z;       // world units; the water plane is y = -1
    float prevX, prevY, prevZ;
    float azimuth;       // degrees, horizontal direction of flight
    float elevation;     // degrees, positive is up
    float speed;         // distance per frame along the direction
    float red, green, blue;
    int32_t life;        // frames the spark is still drawn
    int32_t counter;     // head: wait counter in frames
    int32_t sparkCount;  // head: entries in use, the head included
    int32_t burstSound;  // head: burst sound 1-3, 0 once played
};

// Zero-filled when the module is loaded and never cleared: every shell starts
// in state 0, and shells keep their state across re-initialisations.
extern HanabiSpark Hanabi[kShells][kSparksPerShell];

extern std::string bomb1name, bomb2name, bomb3name;  // paths of the burst sounds
extern unsigned char SoundInit;  // burst sounds allowed
extern unsigned char nowPlay;    // the last burst sound was still playing when started
extern float rot;                // camera angle in degrees, advanced by the frame

// The single-sound engine calls the bursts make; tests put recorders here.
struct BurstSoundCalls {
    int (*load)(const std::string& path, int volume);
    int (*play)();
    void (*end)();
};
extern BurstSoundCalls burstSoundCalls;
constexpr int kBurstVolume = 127;

// Engine initialisation (first frame and every OK of the sheet): finds the
// burst sounds, resets rot, seeds rand() with the clock's time and opens the
// sound engine. The shells are not touched.
void Init_draw_Lum_Hanabi_Convert();
// The shells the frame runs: the integer part of gHanabi, 0 to kShells.
int shellsInPlay();
// One frame of a shell (0-9): advances and draws it. 1 on the frame it
// finishes its rest and goes back to set-up, else 0.
int checkLevel(int shell);
void Hanabi_Init(int shell);
bool Hanabi_Wait(int shell);
bool Hanabi_Up(int shell);
bool Hanabi_Bomb(int shell);
// Engine shutdown when the view goes away.
void Hanabi_End();

}  // namespace fireworks
