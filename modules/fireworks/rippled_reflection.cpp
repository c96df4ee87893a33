// SPDX-License-Identifier: MIT
#define GL_GLEXT_PROTOTYPES 1
#include "rippled_reflection.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <lumora/gl_driver.h>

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

bool compiled(GLuint shader) {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok == GL_TRUE;
}

}  // namespace

bool RippledReflection::ensureProgram() {
    // Objects of a driver that is gone went with its contexts.
    if (generation_ != glDriverGeneration()) {
        program_ = 0;
        failed_ = false;
        generation_ = glDriverGeneration();
    }
    if (program_ || failed_) return program_ != 0;
    failed_ = true;
    const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &kReflectionShader, nullptr);
    glCompileShader(shader);
    if (!compiled(shader)) {
        glDeleteShader(shader);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    glDeleteShader(shader);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        glDeleteProgram(program);
        return false;
    }
    shiftsAt_ = glGetUniformLocation(program, "shifts");
    rowsAt_ = glGetUniformLocation(program, "rows");
    pictureAt_ = glGetUniformLocation(program, "picture");
    program_ = program;
    failed_ = false;
    return true;
}

bool RippledReflection::use(const float* shifts, float vTop, float vBottom) {
    if (!ensureProgram()) return false;
    glUseProgram(program_);
    glUniform1fv(shiftsAt_, kStrips, shifts);
    glUniform2f(rowsAt_, vTop, vBottom);
    glUniform1i(pictureAt_, 0);
    return true;
}

void RippledReflection::finish() { glUseProgram(0); }

void RippledReflection::release() {
    if (program_ && generation_ == glDriverGeneration()) glDeleteProgram(program_);
    program_ = 0;
    failed_ = false;
}

}  // namespace fireworks
