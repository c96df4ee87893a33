// SPDX-License-Identifier: MIT
#include "circles_engine.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "saverkit/random.h"
#include "lumora/fixed_projection.h"

namespace circles {

using saverkit::circles::MyRandom;
using saverkit::circles::MyRandomf;

// Picture::stepEngine copies these arrays before it calls step(), because the move overwrites the
// place each disc was drawn at.
float X[kSlots], Y[kSlots], Z[kSlots], R[kSlots];
float addx[kSlots], addy[kSlots], addr[kSlots];
saverkit::point cam, camd, upv;
float gSpeed = 0.1f;
float drawnRed[kSlots], drawnGreen[kSlots], drawnBlue[kSlots];

namespace {
// A fresh random colour every frame, drawn red, blue, green.
void chooseColour(int i) {
    // The order of these calls decides which random number each channel gets, so reordering them
    // changes every colour.
    drawnRed[i] = MyRandomf(1);
    drawnBlue[i] = MyRandomf(1);
    drawnGreen[i] = MyRandomf(1);
}

void moveDisc(int i) {
    // Z climbs from 0.8 to just under 1 in ten moves and passes 1 on the eleventh, so a disc is
    // drawn in eleven frames before it is replaced.
    Z[i] = static_cast<float>(static_cast<double>(Z[i]) + 0.02);
    X[i] += addx[i];
    Y[i] += addy[i];
    R[i] += addr[i];
    if (Z[i] > 1.0f) createDisc(i);
}
}  // namespace

void createDisc(int i) {
    X[i] = MyRandomf(1);
    Y[i] = MyRandomf(1);
    Z[i] = 0.8f;
    R[i] = MyRandomf(0.3f);
    addx[i] = MyRandom(0.05f);
    addy[i] = MyRandom(0.05f);
    addr[i] = MyRandomf(0.01f);
}

void Init() {
    glBlendFunc(GL_ONE, GL_ONE);
    glDisable(GL_BLEND);
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    upv = {0, 1, 0};
    cam = {0.5f, 0.5f, 101};
    camd = {0.5f, 0.5f, 0.5f};
    for (int i = 0; i < kDiscs; ++i) createDisc(i);
}

void setProjection() {
    // With the eye at z 101 the near plane lies at z 1.01, just in front of the highest centre a
    // disc is drawn at.
    loadFrustumProjection(-0.6, 0.6, -0.45, 0.45, 99.99, 1000);
}

void resize(int width, int height) {
    glViewport(0, 0, width, height);
    setProjection();
}

void doRedraw() {
    glLoadIdentity();
    gluLookAt(cam.x, cam.y, cam.z, camd.x, camd.y, camd.z, upv.x, upv.y, upv.z);
    // One quadric for the frame, released before the frame ends.
    GLUquadric* quadric = gluNewQuadric();
    gluQuadricNormals(quadric, GLU_SMOOTH);
    gluQuadricTexture(quadric, GL_FALSE);
    for (int i = 0; i < kDiscs; ++i) {
        // Colour first, motion last: step() keeps the same order for each disc, as a replaced disc
        // draws random numbers between two discs' colours.
        chooseColour(i);
        glColor4f(drawnRed[i], drawnGreen[i], drawnBlue[i], 1);
        glPushMatrix();
        glTranslatef(X[i], Y[i], Z[i]);
        gluSphere(quadric, R[i], 32, 32);
        glPopMatrix();
        moveDisc(i);
    }
    gluDeleteQuadric(quadric);
    glFlush();
}

void step() {
    for (int i = 0; i < kDiscs; ++i) {
        chooseColour(i);
        moveDisc(i);
    }
}

}  // namespace circles
