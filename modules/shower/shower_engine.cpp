// SPDX-License-Identifier: MIT
#include "shower_engine.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include <saverkit/random.h>
#include <saverkit/sphere_mesh.h>

namespace shower {

using saverkit::shower::MyRandomf;

float X[kSpraySlots][kParticles];
float Y[kSpraySlots][kParticles];
float Z[kSpraySlots][kParticles];
float addx[kSpraySlots][kParticles];
float addy[kSpraySlots][kParticles];
float addz[kSpraySlots][kParticles];
short vx[kSpraySlots];
short vz[kSpraySlots];
float mv;
unsigned bursts[kSpraySlots];
saverkit::point cam = {0.5f, 0.5f, 1.5f};
saverkit::point camd = {0.5f, 0.5f, 0.5f};
saverkit::point upv = {0.0f, 1.0f, 0.0f};

namespace {

// Rounded on purpose, not std::numbers::pi: the pictures are drawn with exactly this value.
constexpr double kPi = 3.1415927;
constexpr float kTurnPerFrame = 0.5f;   // degrees: one turn every 720 frames
constexpr float kGravity = 0.01f;       // taken off the upward speed every frame
constexpr float kBurstSpeed = 0.05f;
constexpr double kParticleRadius = 0.005;
constexpr int kSphereDivisions = 8;

// A particle's sphere, worked out once: the triangles gluSphere would fill,
// drawn as one call per particle instead of eight primitives sent vertex by
// vertex. The picture is the same to the byte.
const saverkit::SphereMesh& particleSphere() {
    static const saverkit::SphereMesh mesh =
        saverkit::sphereMesh(kParticleRadius, kSphereDivisions, kSphereDivisions);
    return mesh;
}

void turnCamera() {
    mv += kTurnPerFrame;
    if (mv >= 360.0f) mv = 0.0f;
    double angle = mv * kPi / 180.0;
    cam.x = static_cast<float>(std::sin(angle) + 0.5);
    cam.z = static_cast<float>(std::cos(angle) + 0.5);
}

// Moves particle j of spray i one frame; true while it is above the floor.
bool moveParticle(int i, int j) {
    X[i][j] += addx[i][j];
    Y[i][j] += addy[i][j];
    Z[i][j] += addz[i][j];
    addy[i][j] -= kGravity;
    return Y[i][j] > 0.0f;
}

// Draws spray i's particles where they are, then moves them one frame.
// Returns whether any particle is still above the floor.
bool drawAndMoveSpray(int i, const saverkit::SphereMeshDrawing& sphere) {
    bool anyAbove = false;
    for (int j = 0; j < kParticles; ++j) {
        float g = brightnessAt(X[i][j], Y[i][j], Z[i][j]);
        glColor4f(g, g, g, 1.0f);
        glPushMatrix();
        glTranslatef(X[i][j], Y[i][j], Z[i][j]);
        sphere.draw();
        glPopMatrix();
        anyAbove = moveParticle(i, j) || anyAbove;
    }
    return anyAbove;
}

}  // namespace

// Nearer particles glow brighter; past 2 units from the eye they are dark.
float brightnessAt(float x, float y, float z) {
    float dx = x - cam.x, dy = y - cam.y, dz = z - cam.z;
    float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    return 1.0f - d / 2.0f;
}

void startSpray(int i) {
    ++bursts[i];
    float x0 = MyRandomf(1.0f);
    float y0 = MyRandomf(1.0f);
    float z0 = MyRandomf(1.0f);
    vx[i] = x0 > 0.5f ? -1 : 1;
    vz[i] = z0 > 0.5f ? -1 : 1;
    for (int j = 0; j < kParticles; ++j) {
        X[i][j] = x0;
        Y[i][j] = y0;
        Z[i][j] = z0;
        addx[i][j] = MyRandomf(kBurstSpeed) * vx[i];
        addy[i][j] = MyRandomf(kBurstSpeed);
        addz[i][j] = MyRandomf(kBurstSpeed) * vz[i];
    }
}

void Init() {
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // Overlapping particles add their light in any order: no depth test.
    glDisable(GL_DEPTH_TEST);
    upv = {0.0f, 1.0f, 0.0f};
    cam = {0.5f, 0.5f, 1.5f};
    camd = {0.5f, 0.5f, 0.5f};
    for (unsigned& b : bursts) b = 0;
    for (int i = 0; i < kSprays; ++i) startSpray(i);
    mv = 0.0f;
}

void setProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.5, 0.5, -0.5, 0.5, 0.5, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void resize(int width, int height) {
    glViewport(0, 0, width, height);
    setProjection();
}

void doRedraw() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    turnCamera();
    gluLookAt(cam.x, cam.y, cam.z, camd.x, camd.y, camd.z, upv.x, upv.y, upv.z);

    glCullFace(GL_BACK);
    {
        const saverkit::SphereMeshDrawing sphere(particleSphere());
        for (int i = 0; i < kSprays; ++i)
            if (!drawAndMoveSpray(i, sphere)) startSpray(i);
    }
    glFlush();
}

void step() {
    turnCamera();
    for (int i = 0; i < kSprays; ++i) {
        bool anyAbove = false;
        for (int j = 0; j < kParticles; ++j) anyAbove = moveParticle(i, j) || anyAbove;
        if (!anyAbove) startSpray(i);
    }
}

}  // namespace shower
