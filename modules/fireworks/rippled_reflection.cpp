// SPDX-License-Identifier: MIT
#define GL_GLEXT_PROTOTYPES 1
#include "rippled_reflection.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace fireworks {

namespace {

// The level of detail comes from the picture as it lies, without the jumps
// between strips: a jump would read as a steep slope and blur the rows at
// every strip's edge.
const char* const kReflectionShader = R"(#version 120
#extension GL_ARB_shader_texture_lod : require
uniform sampler2D picture;
uniform float shifts[48];
uniform vec2 rows;
void main() {
    float depth = clamp(gl_TexCoord[0].y, 0.0, 1.0);
    int strip = int(min(floor(depth * 48.0), 47.0));
    vec2 lying = vec2(gl_TexCoord[0].x, mix(rows.x, rows.y, depth));
    vec2 uv = vec2(lying.x + shifts[strip], lying.y);
    gl_FragColor = gl_Color * texture2DGradARB(picture, uv, dFdx(lying), dFdy(lying));
}
)";

}  // namespace

RippledReflection::RippledReflection() : program_(kReflectionShader) {}

bool RippledReflection::use(const float* shifts, float vTop, float vBottom) {
    if (!program_.use()) return false;
    glUniform1fv(program_.uniform("shifts"), kStrips, shifts);
    glUniform2f(program_.uniform("rows"), vTop, vBottom);
    glUniform1i(program_.uniform("picture"), 0);
    return true;
}

}  // namespace fireworks
