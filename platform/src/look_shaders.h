// SPDX-License-Identifier: MIT
#pragma once
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

// The look pipeline's full-picture passes, each a small GLSL 1.20 program
// over the fixed-function vertex stage of a compatibility context.
struct LookShader {
    GLuint program = 0;
    bool failed = false;  // built once, and not again after a failure

    // Builds from a fragment shader's source the first time; true when usable.
    bool ensure(const char* fragmentSource);
    GLint uniform(const char* name) const { return glGetUniformLocation(program, name); }
    void release();
    void forget() { *this = LookShader{}; }
};

// Fragment shaders of the passes.
namespace look_shaders {
// Bright parts of the scene, averaged over 4x4 pixels into a quarter-size picture.
extern const char* const kBrightDownsample;
// A 4-tap box average into a half-size picture.
extern const char* const kDownsample;
// One direction of a 9-tap Gaussian blur.
extern const char* const kBlur;
// Scene plus bloom, exposure and the highlight roll-off, dithered to 8 bits.
extern const char* const kToneMap;
}  // namespace look_shaders

// Draws a quad over the whole target with texture coordinates 0..1, with
// identity matrices (the caller's matrices are saved around the pipeline).
void drawFullPictureQuad();
