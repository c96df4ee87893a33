// SPDX-License-Identifier: MIT
#pragma once
#include <array>

// The user's pictures in the tank: loaded from the records of `savedata`
// into texture names 1500-1531, and drawn in two passes, behind the
// creatures (pass 0) and in front of them (pass 1).
namespace aquarium {

constexpr int kObjectTextureBase = 1500;

// Reads Fish.pref into `savedata`; a missing or refused file keeps what it
// held, with one log line for a refused one.
void readObjectScene();
// Starts decoding the pictures of record 0 and of every record 4-31 in use,
// each file once (see object_picture_loader.h); those ready go into the
// current texture names at once, the others as they come. The GL context must
// be current.
void loadObjectPictures();
// Uploads the pictures decoded since the last call. The GL context must be
// current; drawObject(0) calls it.
void showReadyObjectPictures();
// Both: the file, then its pictures.
void loadProp();

// Record 0's picture, once shown, places the backdrop: records 1-3 are
// switched off, record 0 goes to (0, 0, -1) with size 2.5 for a picture wider
// than high, else 2.0. A picture that cannot be read leaves everything as it
// was, with one log line for each record naming it.

// Whether record `index` has a picture in its texture to draw.
bool objectPictureLoaded(int index);
// Stops decoding and forgets every loaded picture (the texture names were
// made afresh, or are about to go).
void forgetObjectPictures();

// Records 0-3 first, then 4-31 by ascending z (an exchange sort, so equal
// depths keep their record order).
std::array<int, 32> objectDrawOrder();
// Pass 0 draws records 0-3 and every record whose z is not 0; pass 1 draws
// records 4-31 whose z is 0 or more.
bool drawnInPass(int index, float z, int pass);
// Draws the pictures of one pass.
void drawObject(int pass);

}  // namespace aquarium
