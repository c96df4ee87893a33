// SPDX-License-Identifier: MIT
#include "look_shaders.h"

#include <string>

#include "lumora/log.h"

namespace {
// Positions pass through unchanged, so the corners must already be in clip space and the matrices
// have no effect. The text starts right after the bracket because #version has to come before any
// other statement.
const char* const kVertex = R"(#version 120
void main() {
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_Position = gl_Vertex;
}
)";

// Gives 0 on failure, after logging the driver's message cut to 1023 characters.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        SysLog("look", "a shader of the look pipeline did not compile: %s", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

bool LookShader::ensure(const char* fragmentSource) {
    if (program) return true;
    // A failure is remembered, so a shader that will not build is neither compiled nor logged
    // again on every frame. Once a program exists, the source passed in is no longer looked at.
    if (failed) return false;
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertex);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader still attached to a program is only marked by this call and goes when the program
    // does, so both can be let go here.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    failed = program == 0;
    return !failed;
}

void LookShader::release() {
    if (program) glDeleteProgram(program);
    forget();
}

void drawFullPictureQuad() {
    // The corners span clip space from -1 to 1, so the quad fills the viewport only with identity
    // matrices or with a vertex shader that ignores them.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
}

namespace look_shaders {
// With a threshold of 1 the knee is about 0.5: a brightness of 0.5 gives almost nothing, 1 passes
// about an eighth of its colour, and 2 passes half. The small constants keep the divisions from
// meeting zero when the threshold or the pixel is black.
const char* const kBrightDownsample = R"(#version 120
uniform sampler2D source;
uniform vec2 texel;       // one source pixel
uniform float threshold;
// What of a colour is above the threshold, with a soft knee so that light
// just over it bleeds a little, not at once.
vec3 overThreshold(vec3 c) {
    float bright = max(max(c.r, c.g), c.b);
    float knee = 0.5 * threshold + 1e-4;
    float soft = clamp(bright - threshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee);
    return c * (max(soft, bright - threshold) / max(bright, 1e-4));
}
void main() {
    vec2 uv = gl_TexCoord[0].xy;
    // Four bilinear taps cover the 4x4 source pixels under this one; each is
    // cut at the threshold before they are averaged, so a small bright point
    // is not averaged away first.
    vec3 c = overThreshold(texture2D(source, uv + texel * vec2(-1.0, -1.0)).rgb) +
             overThreshold(texture2D(source, uv + texel * vec2(1.0, -1.0)).rgb) +
             overThreshold(texture2D(source, uv + texel * vec2(-1.0, 1.0)).rgb) +
             overThreshold(texture2D(source, uv + texel * vec2(1.0, 1.0)).rgb);
    gl_FragColor = vec4(c * 0.25, 1.0);
}
)";

// At half size, a target pixel's centre lies on the corner where four source pixels meet. Offsets
// of half a pixel therefore reach their centres, and the result is the plain average of the four.
const char* const kDownsample = R"(#version 120
uniform sampler2D source;
uniform vec2 texel;
void main() {
    vec2 uv = gl_TexCoord[0].xy;
    vec3 c = texture2D(source, uv + texel * vec2(-0.5, -0.5)).rgb + texture2D(source, uv + texel * vec2(0.5, -0.5)).rgb +
             texture2D(source, uv + texel * vec2(-0.5, 0.5)).rgb + texture2D(source, uv + texel * vec2(0.5, 0.5)).rgb;
    gl_FragColor = vec4(c * 0.25, 1.0);
}
)";

// The weights add up to 1 (0.227 + 2 × 0.316 + 2 × 0.070), so the blur spreads light without
// changing its total. An offset of 1.385 lets linear filtering mix the first and second neighbours
// in one fetch, so the source texture must be filtered linearly.
const char* const kBlur = R"(#version 120
uniform sampler2D source;
uniform vec2 direction;   // one pixel along the blur's direction
void main() {
    vec2 uv = gl_TexCoord[0].xy;
    // Nine Gaussian taps in five bilinear fetches.
    vec3 c = texture2D(source, uv).rgb * 0.2270270270;
    c += (texture2D(source, uv + direction * 1.3846153846).rgb + texture2D(source, uv - direction * 1.3846153846).rgb) * 0.3162162162;
    c += (texture2D(source, uv + direction * 3.2307692308).rgb + texture2D(source, uv - direction * 3.2307692308).rgb) * 0.0702702703;
    gl_FragColor = vec4(c, 1.0);
}
)";

// Bloom is added before the exposure, so both scale together. With a knee of 0.8 the room is 0.2:
// a value of 0.5 stays as it is, 1.0 becomes 0.9 and 1.2 becomes about 0.933. At a knee of 1 the
// room is almost nothing, and the curve acts like a plain cut at 1.
const char* const kToneMap = R"(#version 120
uniform sampler2D scene;
uniform sampler2D bloomNear;
uniform sampler2D bloomFar;
uniform float bloomStrength;  // 0: no bloom textures are read
uniform float exposure;
uniform float knee;
void main() {
    vec2 uv = gl_TexCoord[0].xy;
    vec3 c = texture2D(scene, uv).rgb;
    if (bloomStrength > 0.0)
        c += bloomStrength * (0.6 * texture2D(bloomNear, uv).rgb + 0.4 * texture2D(bloomFar, uv).rgb);
    c = max(c * exposure, 0.0);
    // Unchanged up to the knee, then a smooth roll-off that reaches 1 only
    // in the limit: overlapping light brightens without flattening.
    float room = max(1.0 - knee, 1e-4);
    vec3 over = max(c - knee, 0.0);
    c = min(c, vec3(knee)) + room * over / (over + room);
    // Half a step of noise hides the bands of soft gradients in 8 bits.
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    gl_FragColor = vec4(c + (noise - 0.5) / 255.0, 1.0);
}
)";
}  // namespace look_shaders
