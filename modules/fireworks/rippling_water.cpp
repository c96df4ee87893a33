// SPDX-License-Identifier: MIT
#define GL_GLEXT_PROTOTYPES 1
#include "rippling_water.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace fireworks {

namespace {

// The water's own colour comes from the vertices; the ripples are the
// picture, slid by the drift, scaled down the further they lie from the eye
// and tinted blue.
const char* const kWaterShader = R"(#version 120
uniform sampler2D ripples;
uniform vec2 eye;
uniform float reach;
uniform float drift;
void main() {
    vec2 at = gl_TexCoord[0].xy;
    float near = clamp(1.0 - length(at - eye) / reach, 0.0, 1.0);
    float k = 0.24 * near * near;
    vec2 uv = vec2(at.x * 0.22 + drift, at.y * 0.45 - drift * 0.6);
    vec3 ripple = texture2D(ripples, uv).rgb * k * vec3(0.35, 0.45, 0.7);
    gl_FragColor = vec4(gl_Color.rgb + ripple, 1.0);
}
)";

}  // namespace

RipplingWater::RipplingWater() : program_(kWaterShader) {}

bool RipplingWater::use(unsigned rippleTexture, float eyeX, float eyeZ, float reach, float drift) {
    if (!rippleTexture || !program_.use()) return false;
    glBindTexture(GL_TEXTURE_2D, rippleTexture);
    glUniform1i(program_.uniform("ripples"), 0);
    glUniform2f(program_.uniform("eye"), eyeX, eyeZ);
    glUniform1f(program_.uniform("reach"), reach);
    glUniform1f(program_.uniform("drift"), drift);
    return true;
}

}  // namespace fireworks
