// SPDX-License-Identifier: MIT
#pragma once
#include "frame_registry.h"

// The per-tick texture cache of the frame images: a frame's picture is
// loaded the first time a creature shows it and released once it has been
// idle for a while, or earlier, oldest first, when too many idle pictures are
// loaded.
namespace aquarium {

constexpr int kTextureNames = 1600;  // frames 0-1499, object pictures from 1500
constexpr int kAgeBuckets = 30;
constexpr int kBucketCapacity = 600;
constexpr int kIdleLimit = 10;         // countTexture above this releases the picture
constexpr int kMaxIdleTextures = 149;  // more idle pictures than this are evicted

extern unsigned fish_texture[kTextureNames];
extern int flgTexture[kFrameIndices];      // shown in the current step
extern int flgTextureRead[kFrameIndices];  // to be loaded at the end of the step
extern int countTexture[kFrameIndices];    // 0 unloaded, 1 shown last step, n idle n-1 steps
extern int numberTexture[kAgeBuckets][kBucketCapacity];  // [b][0] count, then frames of age b
extern int countNoUseTexture;

// How a frame's picture gets into, and out of, its texture. Tests and the
// trace replace these to watch the cache without GL.
struct FrameTextureOps {
    void (*load)(const char* path, int frame);
    void (*release)(int frame);
};
extern FrameTextureOps frameTextureOps;

// The real ones: load through the shared picture reader into `fish_texture`;
// release by handing the picture's texture, storage and all, to the kept
// textures and giving the frame a fresh, empty name. A picture loaded later
// goes into a kept texture of its size, which then becomes its frame's name;
// at most kKeptFrameTextures are kept, the oldest beyond them deleted.
// They need the module's GL context to be current.
// The cache lets go of up to kMaxIdleTextures pictures in one step and loads
// as many again over the next ones: room for all of them means a picture's
// storage, once allocated, is used again rather than freed into the heap,
// where the smaller blocks around it soon leave its hole too short for the
// next picture. Kept and loaded together, there are never more textures of
// a size than the cache has held pictures of that size at once.
constexpr int kKeptFrameTextures = kMaxIdleTextures + 11;
void loadFrameTexture(const char* path, int frame);
void releaseFrameTexture(int frame);
int keptFrameTextureCount();
// Deletes the kept textures (GL current), or forgets them when the context
// they belonged to is gone.
void deleteKeptFrameTextures();
void forgetKeptFrameTextures();
// Whether frame f's texture holds a picture: set by a successful load,
// cleared by a release and when the texture names are made afresh. The
// drawing leaves out a creature whose picture is missing.
extern bool frameTextureFilled[kFrameIndices];

// Forgets every picture: all frames count as not loaded.
void clearFrameCache();
// Start of a step: nothing shown yet, no idle lists.
void beginFrameCacheStep();
inline void markFrameShown(int frame) { flgTexture[frame] = 1; }
// End of a step: ages idle pictures, releases and evicts, loads the new ones.
void runFrameCacheStep();

void FISH_numberTextureInit();
void FISH_numberTextureAdd(int bucket, int frame);
void FISH_numberTextureDelete();
void LoadGraphics(const int* flags);

}  // namespace aquarium
