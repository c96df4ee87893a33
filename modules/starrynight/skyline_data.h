// SPDX-License-Identifier: MIT
#pragma once
// The skyline of a scene as point lists: the places where windows can light up
// and the warning lights on the roofs, read from the scene's one-bit pictures.
//
// A scene n ships three "cmp" resources: n + "_m_a", the mask (an SGI image
// drawn as a texture), n + "_a", the window picture, and (scenes 0-2) n + "_l",
// the warning-light picture. The two last are containers whose payload is a
// PNG reduced to one bit per pixel: in the window picture every black pixel is
// a window, in the light picture every white pixel a warning light.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace starrynight {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;
constexpr int kMaxWindows = kPictureWidth * kPictureHeight;
constexpr int kMaxRedLights = 2000;
constexpr int kSceneCount = 4;

// A position in picture units: x = column, y = 479 - row (y grows upward).
struct point2 {
    float x;
    float y;
};

// The resource-name stem of each scene: "si", "yo", "ha", "oo".
extern const char* const kSceneNames[kSceneCount];

extern int scene;  // the scene whose lists are loaded
extern point2 cashPoint[kMaxWindows];
extern int pointCount;
extern point2 redLight[kMaxRedLights];
extern int redPointCount;

// A picture reduced to one bit per pixel: rows of bytesPerRow bytes, the
// leftmost pixel of a byte in its most significant bit, 0 = black.
struct BitmapRep {
    std::vector<uint8_t> data;
    int bytesPerRow = 0;
    int width = 0;
    int height = 0;
    bool reportedAreaOver = false;  // "Area Over" is logged once per picture
};

// The decompressed payload of a container file, or nullopt (logged) when the
// file cannot be read or its stream does not expand to exactly the size its
// header gives.
std::optional<std::vector<uint8_t>> cmpRead(const char* path);

// Decodes an image file held in memory and reduces it to one bit per pixel
// (grey levels from 128 up become 1). nullopt when it is not a picture the
// decoder reads, or is larger than the decoder accepts.
std::optional<BitmapRep> bitmapFromImageData(const std::vector<uint8_t>& data);

// 1 when the pixel at column x, row y has bit 0 (black), otherwise 0. A pixel
// outside the picture reads 0; the first such read of a picture logs "Area Over".
int GetPixelLevel1bit(BitmapRep& rep, int x, int y);

// Fills cashPoint and redLight from the pictures in reading order (top row
// first, left to right). A null picture is empty; light may be null. Pixels
// outside a picture smaller than 640 x 480 are neither windows nor lights;
// only the first 2000 lights are kept.
void scanPictures(BitmapRep* window, BitmapRep* light);

// Reads the scene's window picture (and, for scenes 0-2, its light picture)
// from the module's resources into the point lists. A picture that cannot be
// read leaves its list empty; a scene outside 0-3 empties both.
void loadPointLists(int sceneNumber);

}  // namespace starrynight
