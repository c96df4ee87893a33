// SPDX-License-Identifier: MIT
#pragma once
// The five motions of the message engine and their state. Each motion keeps
// its own table of kMaxCharacters characters (entry k belongs to character k)
// from one start-up to the next and across changes of motion.

#include <ctime>
#include <string>
#include <vector>

#include "message_engine.h"

namespace message {

// Motion 1: the characters come one after another from far away along a
// trail of 50 places, swinging sideways or up and down.
namespace type1 {
constexpr int kPlaces = 50;
extern MesChar pt[kMaxCharacters];
extern MesChar content[kPlaces];  // the trail, place 0 farthest
extern float zz;                  // phase within a place: 0, 0.5 or 1
extern int index1;                // the character entering next
extern int type;                  // the variant of the current pass, 0-3
extern float rr, gg, bb;          // the colour of the current pass
}  // namespace type1

// Motion 2: the first character bounces around a box, the others follow in
// its track.
namespace type2 {
extern MesChar pt[kMaxCharacters];
extern unsigned char turning;  // the head is swinging about the z axis
extern float turnStep;         // degrees per frame of the swing
}  // namespace type2

// Motion 3: a cloud that glides to new places, tilts and rests on a
// five-second beat of the clock.
namespace type3 {
extern MesChar pt[kMaxCharacters];
extern int mode;              // 0 resting, 1 gliding, 2 tilting
extern int count;             // frames of the glide or tilt so far
extern std::time_t calcTime;  // clock second of the next step
}  // namespace type3

// Motion 4: a coil that winds down, then from right to left.
namespace type4 {
extern MesChar pt[kMaxCharacters];
extern int mode;              // 0 descending, 1 moving left
extern unsigned char reset;   // the coil starts afresh on the next frame
}  // namespace type4

// Motion 5: a grid of tiles that spin and fly back into place.
namespace type5 {
extern MesChar pt[kMaxCharacters];
extern int count;            // frame within the 100-frame cycle of events
extern int xx, yy;           // columns and rows of the grid
extern float sizeX, sizeY;   // cell sizes
}  // namespace type5

void Draw_Type1_Main(const std::string& text);
void Draw_Type2_Main(const std::string& text);
void Draw_Type3_Main(const std::string& text);
void Draw_Type4_Main(const std::string& text);
void Draw_Type5_Main(const std::string& text);

// What the motions share.
namespace shared {
// When firstRun is set: clears it and sets depth test, blending, the
// projection with this near plane and an identity model-view; returns whether
// the motion's own start-up is due.
bool startUpDue(double nearPlane);
// Model-view identity and the eye on the z axis looking at the origin.
void lookFrom(float eyeDistance);
// Draws character k's texture as a square facing the viewer, of half-size h
// around (cx, cy) at depth z, in colour (red, green, blue) times brightness f.
void drawCharacter(int k, float cx, float cy, float z, float h, const MesChar& colour, float f);
// The characters animated for this text: its length capped at kMaxCharacters.
int characterCountOf(const std::string& text);

// A character as drawn: its picture, its square's corners in eye space
// (lower left, lower right, upper right, upper left) and its colour with the
// brightness applied.
struct DrawnCharacter {
    int k;
    float corners[4][3];
    float red, green, blue;
};
// While set, drawCharacter also notes every character it draws here, in the
// order drawn (what the enhanced look redraws). The engine's state is untouched.
void noteDrawnCharacters(std::vector<DrawnCharacter>* sink);
}  // namespace shared

}  // namespace message
