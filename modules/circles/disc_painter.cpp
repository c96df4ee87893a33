// SPDX-License-Identifier: MIT
#include "disc_painter.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>


namespace {
// Texture coordinates: the pixel's offset from the centre (xy), the radius
// (z) and the shadow's width (w), all in pixels. The colour is written
// premultiplied: the disc over its own shadow.
const char* const kDiscShader = R"(#version 120
uniform vec2 shadowShift;
void main() {
    vec2 offset = gl_TexCoord[0].xy;
    float radius = gl_TexCoord[0].z;
    float shadow = gl_TexCoord[0].w;
    float d = length(offset);
    float cover = clamp(radius - d + 0.5, 0.0, 1.0);
    vec2 u = offset / max(radius, 1.0);
    // Light from the upper left falling off across the face, and a rim a
    // little darker, so a disc reads as a soft rounded shape.
    float lit = 1.0 - 0.45 * length(u - vec2(-0.4, 0.45));
    float rim = 1.0 - 0.2 * smoothstep(0.55, 1.0, length(u));
    vec3 colour = gl_Color.rgb * (0.72 + 0.38 * lit) * rim;
    float shade = 0.0;
    if (shadow > 0.0) {
        float outside = length(offset - shadowShift) - radius;
        shade = 0.55 * (1.0 - smoothstep(-0.3 * shadow, shadow, outside));
    }
    float alpha = cover + (1.0 - cover) * shade;
    gl_FragColor = vec4(colour * cover, alpha);
}
)";
}  // namespace

DiscPainter::DiscPainter() : program_(kDiscShader) {}

DiscPainter::~DiscPainter() = default;

void DiscPainter::release() { program_.release(); }

void DiscPainter::draw(const std::vector<Disc>& discs, int width, int height, float shadowPixels) {
    // Returning here leaves the matrices and blending untouched; a zero width or height would also
    // be an invalid glOrtho volume.
    if (discs.empty() || width <= 0 || height <= 0) return;
    const bool shaded = program_.use();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel with the origin at the lower left, so disc coordinates go in
    // unchanged. The caller's projection and modelview are replaced, not restored.
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (!shaded) {
        // Without the shader: flat discs with hard edges, still in their
        // place and colour.
        for (const Disc& d : discs) {
            // Written as a negated test so that a NaN radius is skipped along with zero and
            // negative ones.
            if (!(d.radius > 0)) continue;
            glColor4f(d.r, d.g, d.b, 1);
            glBegin(GL_TRIANGLE_FAN);
            glVertex2f(d.x, d.y);
            // Runs to 64 inclusive: the last point falls on the first again and closes the fan.
            for (int i = 0; i <= 64; ++i) {
                const double a = i * (2 * 3.14159265358979 / 64);
                glVertex2f(d.x + d.radius * static_cast<float>(std::cos(a)), d.y + d.radius * static_cast<float>(std::sin(a)));
            }
            glEnd();
        }
        return;
    }
    glEnable(GL_BLEND);
    // The shader writes premultiplied colour.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const float shadow = shadowPixels;
    // The shadow falls to the right and down, as y points up: a width of 10 shifts it by 3.5 and
    // -5.
    const float shiftX = 0.35f * shadow, shiftY = -0.5f * shadow;
    // Uniforms must be set while the program is in use and before glBegin, as glUniform is not
    // allowed inside a glBegin/glEnd pair.
    glUniform2f(program_.uniform("shadowShift"), shiftX, shiftY);
    glBegin(GL_QUADS);
    for (const Disc& d : discs) {
        if (!(d.radius > 0)) continue;
        // The square must hold the disc, its shifted and faded shadow and a pixel for the smooth
        // edge, or the shadow would be cut off straight. Radius 20 with shadow 10 gives 20 + 10 +
        // 5 + 1 = 36.
        const float reach = d.radius + shadow + std::fabs(shiftY) + 1;
        glColor4f(d.r, d.g, d.b, 1);
        const float corners[4][2] = {{-reach, -reach}, {reach, -reach}, {reach, reach}, {-reach, reach}};
        for (const auto& c : corners) {
            // The offset is interpolated across the square into each pixel's distance from the
            // centre, while radius and shadow are equal at all four corners and so stay constant.
            glTexCoord4f(c[0], c[1], d.radius, shadow);
            glVertex2f(d.x + c[0], d.y + c[1]);
        }
    }
    glEnd();
    FragmentProgram::finish();
    // Blending is left off, whatever it was before the call.
    glDisable(GL_BLEND);
}
