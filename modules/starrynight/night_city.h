// SPDX-License-Identifier: MIT
#pragma once
// The night city engine: a sky of twinkling coloured stars, now and then a
// shooting star, the black silhouette of the scene's buildings, windows that
// light up 25 a frame until 15 000 glow, and red warning lights that fade in,
// stay, fade out and stay dark together. Three camera modes: fixed, a
// sideways swing and a dolly in and out; the two moving ones draw every
// window and light at three depths so the city shows parallax.
// Plain functions over module-level state, shared by every view of the module.

#include "skyline_data.h"

namespace starrynight {

constexpr int kMaxStars = 1000;
constexpr int kMaxDraw = 15000;
constexpr int kDepthLevels = 3;
constexpr int kWindowsPerFrame = 25;
constexpr int kStarsPerFrame = 10;

struct starColour {
    float r;
    float g;
    float b;
};

// Stars: a ring of positions and colours; starCount is the next slot to fill.
extern point2 starLight[kMaxStars];
extern starColour starColor[kMaxStars];
extern int starCount;
extern int maxStarCount;

// The shooting star: position, position a frame earlier, velocity per frame,
// and the frames it has left (0 = none in flight).
extern float starryX, starryY, starryZ;
extern float oldStarryX, oldStarryY, oldStarryZ;
extern float starryMoveX, starryMoveY, starryMoveZ;
extern int starryCount;

// Windows: a ring of slots, each an index into cashPoint, with a depth per
// slot for each level and a grey level per depth level.
extern int drawNo[kMaxDraw];
extern float zLevelPoint[kDepthLevels][kMaxDraw];
extern float color[kDepthLevels];
extern int drawCount;
extern int maxDrawCount;

// Warning lights: blink phase (0 fading in, 1 on, 2 fading out, 3 off) and
// the frames spent in it.
extern int redMode;
extern int redCount;

// Camera.
extern float camx, camy, camz;
extern float atx, aty, atz;
extern float upx, upy, upz;
extern float rot;  // swing angle, degrees
extern float mv;   // swing step, degrees per frame
extern int type;   // dolly phase: 0 start, 1 moving in, 2 moving out
extern int zVolume;

// The mask texture (entry 0) and whether the current scene's mask is in it.
extern unsigned ftc_texture[1];

// First-frame set-up: GL state, then the scene.
void Init_first();
// Loads the scene of the scene setting and restarts the animation.
void Init_draw_Lum_StaryNight();
void setProjection();
void resize(int width, int height);
// One frame, ending with glFlush.
void doRedraw();
void doDraw_Lumv_StarryNight();
void draw_star();
void draw_starry();
void draw_mask();
void draw_building();
void draw_redlight();
// Has nothing to release: the texture stays with its context.
void drawEnd();

// True once a scene's mask could not be read: the module has reported the
// failure and draws nothing more.
bool stoppedByFailure();

}  // namespace starrynight
