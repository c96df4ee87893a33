// SPDX-License-Identifier: MIT
#include "texture_cache.h"

#include <cstring>

namespace aquarium {

// Tracks how long each frame's picture has been idle and decides what to load and release, doing
// both through frameTextureOps. A step has a fixed order: beginFrameCacheStep clears the flags and
// lists, the frames shown are marked, then runFrameCacheStep ages, evicts and loads.
unsigned fish_texture[kTextureNames];
int flgTexture[kFrameIndices];
int flgTextureRead[kFrameIndices];
int countTexture[kFrameIndices];
int numberTexture[kAgeBuckets][kBucketCapacity];
int countNoUseTexture;

namespace {

void releasePicture(int frame) {
    countTexture[frame] = 0;
    frameTextureOps.release(frame);
}

}  // namespace

FrameTextureOps frameTextureOps = {loadFrameTexture, releaseFrameTexture};

void clearFrameCache() {
    std::memset(flgTexture, 0, sizeof flgTexture);
    std::memset(flgTextureRead, 0, sizeof flgTextureRead);
    std::memset(countTexture, 0, sizeof countTexture);
}

void beginFrameCacheStep() {
    std::memset(flgTexture, 0, sizeof flgTexture);
    std::memset(flgTextureRead, 0, sizeof flgTextureRead);
    FISH_numberTextureInit();
}

void FISH_numberTextureInit() {
    for (auto& bucket : numberTexture) bucket[0] = 0;
    countNoUseTexture = 0;
}

void FISH_numberTextureAdd(int bucket, int frame) {
    int& count = numberTexture[bucket][0];
    // Entry 0 holds the count, so 599 frames fit. One more is neither listed nor counted as idle,
    // though countTexture still ages it.
    if (count + 1 >= kBucketCapacity) return;
    count += 1;
    numberTexture[bucket][count] = frame;
    countNoUseTexture += 1;
}

void FISH_numberTextureDelete() {
    if (countNoUseTexture <= kMaxIdleTextures) return;
    for (int b = kAgeBuckets - 1; b >= 2; --b) {
        // The last two frames filed in a bucket are kept.
        const int count = numberTexture[b][0];
        // The total is checked between buckets, not inside one: with 160 idle and 20 of them in
        // bucket 10, 18 go and 142 remain.
        for (int i = 1; i <= count - 2; ++i) {
            releasePicture(numberTexture[b][i]);
            countNoUseTexture -= 1;
        }
        if (countNoUseTexture <= kMaxIdleTextures) return;
    }
}

void LoadGraphics(const int* flags) {
    for (int f = 0; f < kFrameIndices; ++f) {
        if (flags[f] && filename[f] != nullptr) frameTextureOps.load(filename[f], f);
    }
}

void runFrameCacheStep() {
    for (int f = 0; f < kFrameIndices; ++f) {
        if (flgTexture[f]) {
            if (countTexture[f] == 0) flgTextureRead[f] = 1;
            // Set whether or not the load succeeds, so a picture that failed is not requested
            // again until its frame has been released.
            countTexture[f] = 1;
        } else if (countTexture[f] > 0) {
            countTexture[f] += 1;
            if (countTexture[f] > kIdleLimit) {
                releasePicture(f);
            } else {
                FISH_numberTextureAdd(countTexture[f], f);
            }
        }
    }
    // Releasing first lets the loads below reuse textures just given up.
    FISH_numberTextureDelete();
    LoadGraphics(flgTextureRead);
}

}  // namespace aquarium
