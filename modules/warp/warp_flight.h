// SPDX-License-Identifier: MIT
#pragma once
// The warp flight: up to 15 000 stars streaming past a camera at the origin,
// in a very wide view one unit deep. With "ura" on the stars are textured
// meteors and, once an hour, one of them is a UFO. Plain functions over
// module-level state, shared by every view of the module.

#include <cstdint>
#include <ctime>

#include "warp_settings.h"

namespace warp {

// The star table: x and y stay fixed for a star's life, z runs from +1 to -1.
extern float gx[kMaxStars], gy[kMaxStars], gz[kMaxStars];
extern float gred[kMaxStars], ggreen[kMaxStars], gblue[kMaxStars];  // base colour
extern int32_t tex[kMaxStars];    // textured picture: 0 meteor, 1-4 UFO frame
extern int32_t texmv[kMaxStars];  // UFO animation step, +1 or -1

// The camera: eye, point looked at (always the origin) and up vector.
extern float camx, camy, camz;
extern float atx, aty, atz;
extern float upx, upy, upz;
// Roll angle (or, circling, the orbit angle) in degrees.
extern float rot;
// When the last UFO was sent, or the flight (re)started, in seconds.
extern std::time_t startTime;

// Texture names: 0 the meteor "inseki", 1-4 the UFO frames "ufo1" ... "ufo4".
constexpr int kTextureCount = 5;
extern unsigned ftc_texture[kTextureCount];

// The stars drawn each frame: the integer part of gStar, within the table.
int starCount();

// Makes the texture names (deleting the previous ones), loads the five
// pictures, sets the GL state and starts the flight. A picture that cannot be
// read stops the module: the failure is reported and nothing more is drawn.
void Init_first();
// Places the stars and resets the camera, the sound list and the UFO clock.
void Init_draw_Lum_Warp();
void setProjection();
void resize(int width, int height);
// One frame: clear, fly, glFlush.
void doRedraw();
void doDraw_Lumv_Warp();
// One frame of the flight without drawing: the state moves on exactly as in
// doRedraw (the enhanced look draws it its own way).
void stepFlight();
// True once a picture could not be read: the flight neither moves nor draws.
bool flightStopped();
// Ends the sound list's sound and closes the sound engine when sound is on.
void drawEnd();

}  // namespace warp
