// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>

// The frame images: which resource shows each frame index, and where it lies.
namespace aquarium {

constexpr int kFrameIndices = 1500;
constexpr int kRegisteredFrames = 1228;

// The resolved path of each frame's resource; null where none is registered.
extern char* filename[kFrameIndices];

// The resource name ("Fish_A_X PICT0001", "shark_04_20") that shows frame
// `index`, or nullopt for an index no frame uses.
std::optional<std::string> frameResourceName(int index);

// Looks every frame's "cmp" resource up in the module's bundle and registers
// those that exist. Strings of an earlier registration are freed first.
void RegisterGraphicsFilename();
// Stores a private copy of `name` as frame `index`'s path.
void REGISTNAME(const char* name, int index);
void FreeGraphicsFilename();

}  // namespace aquarium
