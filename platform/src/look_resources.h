// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <vector>

#include "look_shaders.h"
#include "look_targets.h"
#include "lumora/look_pipeline.h"

// Sprites up to this radius in pixels are drawn as points, their radii
// rounded to 1/kPointSteps of a pixel.
constexpr int kPointSpriteMaxRadius = 8;
constexpr int kPointSteps = 8;

// The GL objects of one pipeline, each made on first use.
struct LookPipeline::Resources {
    unsigned long generation = 0;  // of the driver that made them
    RenderTarget classic;          // the engine's picture nobody sees
    RenderTarget sceneSamples;     // the multisampled scene, when asked for
    RenderTarget scene;            // the scene as a texture
    bool sceneHoldsLastFrame = false;  // for trails
    RenderTarget bloomQuarter[2], bloomEighth[2];
    RenderTarget kept;             // the layer that keeps what is painted into it
    bool keptNeedsClear = true;
    float keptClear[3] = {0, 0, 0};
    LookShader brightDownsample, downsample, blur, toneMap;
    GLuint falloffTexture = 0;     // the soft disc of sprites
    std::vector<float> vertices;   // scratch for the glow batches
    std::vector<float> colors;
    std::vector<float> texCoords;
    // Small sprites drawn as points, grouped by their rounded radius.
    struct PointGroup {
        std::vector<float> vertices, colors;
    };
    std::array<PointGroup, kPointSpriteMaxRadius * kPointSteps + 1> pointGroups;

    void releaseAll();
    void forgetAll();
};
