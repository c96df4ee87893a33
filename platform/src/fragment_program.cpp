// SPDX-License-Identifier: MIT
#define GL_GLEXT_PROTOTYPES 1
#include "lumora/fragment_program.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "lumora/gl_driver.h"

// Builds a program from one fragment shader on first use and keeps it for later calls. A failed
// build is remembered and not tried again until release or a new driver generation clears the
// flag. use must succeed before uniform is asked, and finish goes back to program 0.
bool FragmentProgram::ensureProgram() {
    // Objects of a driver that is gone went with its contexts.
    if (generation_ != glDriverGeneration()) {
        program_ = 0;
        failed_ = false;
        generation_ = glDriverGeneration();
    }
    if (program_ || failed_) return program_ != 0;
    // Set before the build so that both early returns leave the failure recorded.
    failed_ = true;
    const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &source_, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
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
    program_ = program;
    failed_ = false;
    return true;
}

bool FragmentProgram::use() {
    if (!ensureProgram()) return false;
    glUseProgram(program_);
    return true;
}

int FragmentProgram::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

void FragmentProgram::finish() { glUseProgram(0); }

void FragmentProgram::release() {
    // An id from an earlier driver generation is only forgotten, since its number may name another
    // object now.
    if (program_ && generation_ == glDriverGeneration()) glDeleteProgram(program_);
    program_ = 0;
    failed_ = false;
}
