// SPDX-License-Identifier: MIT
#include "creature_shading.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

namespace aquarium {

namespace {

// hazeTerm is the haze colour times (1 - clearness): the colour the fog
// adds, so a pixel costs one multiply-add.
const char* const kSingleShader = R"(#version 120
uniform sampler2D picture;
uniform vec3 hazeTerm;
uniform float clearness;
uniform float opacity;
void main() {
    vec4 a = texture2D(picture, gl_TexCoord[0].st);
    gl_FragColor = vec4(a.rgb * clearness + hazeTerm, a.a * opacity);
}
)";

// Both pictures premultiplied and mixed, so where only one of them shows,
// it fades out or in alone, and where both do, one turns into the other.
const char* const kBlendShader = R"(#version 120
uniform sampler2D picture;
uniform sampler2D nextPicture;
uniform vec3 hazeTerm;
uniform float clearness;
uniform float opacity;
uniform float fade;
void main() {
    vec4 a = texture2D(picture, gl_TexCoord[0].st);
    vec4 b = texture2D(nextPicture, gl_TexCoord[0].pq);
    float alpha = mix(a.a, b.a, fade);
    vec3 colour = mix(a.rgb * a.a, b.rgb * b.a, fade);
    gl_FragColor = vec4(colour * clearness + hazeTerm * alpha, alpha) * opacity;
}
)";

}  // namespace

float hazeClearness(float start, float end, float distance) {
    if (!(end != start)) return 1.0f;
    return std::clamp((end - distance) / (end - start), 0.0f, 1.0f);
}

CreatureShading::CreatureShading() : single_(kSingleShader), blend_(kBlendShader) {}

// The locations are looked up on every use: a program made again (a new
// driver) may place them elsewhere.
bool CreatureShading::beginSingle() {
    if (!single_.use()) return false;
    glUniform1i(single_.uniform("picture"), 0);
    singleHaze_ = single_.uniform("hazeTerm");
    singleClear_ = single_.uniform("clearness");
    singleOpacity_ = single_.uniform("opacity");
    return true;
}

bool CreatureShading::beginBlend() {
    if (!blend_.use()) return false;
    glUniform1i(blend_.uniform("picture"), 0);
    glUniform1i(blend_.uniform("nextPicture"), 1);
    blendHaze_ = blend_.uniform("hazeTerm");
    blendClear_ = blend_.uniform("clearness");
    blendOpacity_ = blend_.uniform("opacity");
    blendFade_ = blend_.uniform("fade");
    return true;
}

void CreatureShading::setSingle(const WaterColour& haze, float clearness, float opacity) {
    const float h = 1.0f - clearness;
    glUniform3f(singleHaze_, haze.r * h, haze.g * h, haze.b * h);
    glUniform1f(singleClear_, clearness);
    glUniform1f(singleOpacity_, opacity);
}

void CreatureShading::setBlend(const WaterColour& haze, float clearness, float opacity, float fade) {
    const float h = 1.0f - clearness;
    glUniform3f(blendHaze_, haze.r * h, haze.g * h, haze.b * h);
    glUniform1f(blendClear_, clearness);
    glUniform1f(blendOpacity_, opacity);
    glUniform1f(blendFade_, fade);
}

void CreatureShading::finish() { FragmentProgram::finish(); }

void CreatureShading::release() {
    single_.release();
    blend_.release();
    singleHaze_ = singleClear_ = singleOpacity_ = -1;
    blendHaze_ = blendClear_ = blendOpacity_ = blendFade_ = -1;
}

}  // namespace aquarium
