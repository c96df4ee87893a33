// SPDX-License-Identifier: MIT
#pragma once
// The starry night module's four skylines. Each is drawn once into three
// pictures that must agree with one another: the mask (opaque where buildings
// stand), the window candidates (pixels on the facades where a window can
// light up) and the warning lights on roofs, masts and towers.

#include <cstdint>
#include <string>
#include <vector>

#include "saverkit/image_writer.h"

namespace lumora_art {

constexpr int kSkylineWidth = 640;
constexpr int kSkylineHeight = 480;
constexpr int kSkylineScenes = 4;

// Resource-name stem of each scene: "si", "yo", "ha", "oo".
extern const char* const kSkylineSceneNames[kSkylineScenes];

// One scene, every picture top row first, kSkylineWidth x kSkylineHeight.
struct SkylinePictures {
    std::vector<uint8_t> maskAlpha;  // 0..255 coverage of the buildings
    std::vector<uint8_t> windows;    // 1 where a window can light up
    std::vector<uint8_t> lights;     // 1 where a warning light sits
};

// Draws scene 0..3; the same scene always gives the same pictures.
SkylinePictures drawSkyline(int scene);

// The mask as an SGI picture (bottom row first): white, alpha = coverage.
saverkit::SgiPicture skylineMask(const SkylinePictures& pictures);

// A 1-bit greyscale PNG of top-row-first pixels, where set means white
// (set ? 1 : 0 per bit, the leftmost pixel in each byte's top bit). The same
// pixels always give the same bytes. Empty when the PNG cannot be made.
std::vector<uint8_t> encodeOneBitPng(int width, int height, const std::vector<uint8_t>& white);

// The pictures of every scene as "starrynight/<name>", with the bytes of the
// "cmp" file each becomes: the masks n + "_m_a", the window pictures n + "_a"
// (black = window), the light pictures n + "_l" for scenes 0-2 (white = light).
struct SkylineFile {
    std::string id;
    std::vector<uint8_t> bytes;
};
std::vector<std::string> skylineFileIds();
// The file with this id; empty bytes when no drawing makes it.
SkylineFile drawSkylineFile(const std::string& id);

}  // namespace lumora_art
