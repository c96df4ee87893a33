// SPDX-License-Identifier: MIT
#pragma once
// The scene around the fireworks: GL set-up, projection, the camera of the
// three views, and in the harbour view a night harbour with a starry sky, a
// skyline across the water, its reflection and a rippling water surface.

namespace fireworks {

constexpr int kTextureNames = 4;  // entries 0-2 hold pictures, 3 stays empty
constexpr int kSuimenTexture = 0;
constexpr int kSkylineTexture = 1;
constexpr int kReflectionTexture = 2;
extern unsigned ftc_texture[kTextureNames];

extern float camx, camy, camz;     // eye
extern float camdx, camdy, camdz;  // point looked at
extern float upvx, upvy, upvz;     // up vector

extern float suimenDeg;  // phase of the water wave, degrees
constexpr int kStars = 100;
extern float starX[kStars], starY[kStars], starZ[kStars];
extern float starColorR[kStars], starColorG[kStars], starColorB[kStars];
extern unsigned char starFirst;  // the stars are placed on the first harbour frame
extern int starRedraw;           // the star re-placed next

// New texture names with the three pictures, the fixed GL state, then the
// engine's initialisation. False when a picture could not be read: that has
// been reported as the module's failure and nothing more is set up.
bool Init();
// Deletes the texture names of the last Init (its context current), when the
// view that made them goes away.
void releaseTextures();
void setProjection();
void resize(int width, int height);
// One frame: clear, camera, the harbour in view 1, the shells, glFlush.
void doRedraw();
// One frame of the engine that changes its state exactly as doRedraw does,
// with no GL call: the enhanced look's engine frame.
void stepWithoutDrawing();
void doDraw_Lum_Hanabi_Convert();
void drawSuimen();
void drawStar();

}  // namespace fireworks
