// SPDX-License-Identifier: MIT
#pragma once
// The aquarium's 1228 frame pictures as artwork the generator draws, in
// groups of one creature each so the build can redraw one creature alone.

#include <string>
#include <vector>

#include "artwork.h"

namespace lumora_art {

// "fish_a" ... "fish_h", "sea_horse", "shark", "manta", "bubble", "toaster".
std::vector<std::string> aquariumArtworkGroups();

// The pictures of one group, in frame index order; empty for an unknown group.
std::vector<ArtworkPicture> aquariumArtwork(const std::string& group);

}  // namespace lumora_art
