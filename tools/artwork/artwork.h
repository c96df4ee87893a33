// SPDX-License-Identifier: MIT
#pragma once
// The pictures the build draws for the modules, one drawing function each.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "saverkit/image_writer.h"

namespace lumora_art {

// How a picture's colour is stored next to its alpha.
enum class AlphaStorage {
    Straight,             // colour as it is; for pictures drawn with alpha blending
    ColourTimesCoverage,  // colour already scaled by alpha, transparent parts black;
                          // for pictures drawn opaque or added onto the screen
};

struct ArtworkPicture {
    const char* module;  // the module whose Resources folder receives it
    const char* name;    // resource name, written as <name>.cmp
    int width, height;   // powers of two
    AlphaStorage alpha;
    int frame;           // which frame of an animation, passed to draw
    // Draws onto a cleared (transparent) canvas of width x height pixels,
    // y growing downward. The picture's top becomes the texture's top.
    void (*draw)(cairo_t* cr, int width, int height, int frame);
};

std::vector<ArtworkPicture> fireworksArtwork();
// The enhanced look's harbour: panorama, its reflection, the far shore.
std::vector<ArtworkPicture> harbourPanoramaArtwork();
std::vector<ArtworkPicture> warpArtwork();
std::vector<ArtworkPicture> aquariumBackdropArtwork();

// Every picture the build makes, module by module.
std::vector<ArtworkPicture> artworkTable();

// "fireworks/suimen".
std::string artworkId(const ArtworkPicture& picture);

// Draws the picture and turns it into an SGI picture (bottom row first).
saverkit::SgiPicture renderArtwork(const ArtworkPicture& picture);

// A small deterministic generator, so every build draws the same pictures
// whatever the C library's rand() does.
class ArtRandom {
public:
    explicit ArtRandom(const std::string& seed);
    uint64_t next();
    double uniform(double lo, double hi);  // [lo, hi)
    bool chance(double p);

private:
    uint64_t state_;
};

}  // namespace lumora_art
