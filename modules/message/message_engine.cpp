// SPDX-License-Identifier: MIT
#include "message_engine.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <lumora/clock.h>
#include <saverkit/random.h>

#include "message_settings.h"
#include "motions.h"
#include "word_textures.h"

namespace message {

using saverkit::message::SSRandomIntBetween;

// Runs the message one frame at a time: doRedraw clears the picture, and Draw_Main recounts the
// characters and hands the frame to the chosen motion, through Draw_Type0 when random play does
// the choosing. The parts are joined by firstRun: Draw_Init and random play set it, and startUpDue
// clears it while loading the projection. Textures must be built before a frame can show
// characters, because drawCharacter leaves out those without one. It can also note each quad in
// eye space for the enhanced look to redraw.
int n = 0;
unsigned char firstRun = 1;
unsigned char atFirst = 1;
int randomPlay = 0;
int randomBeforePlay = 0;
double randomStartTime = 0.0;
double randomNowTime = 0.0;

namespace {
constexpr int kMotionTypes = 5;

void runMotion(int type) {
    switch (type) {
        case 1: Draw_Type1(); break;
        case 2: Draw_Type2(); break;
        case 3: Draw_Type3(); break;
        case 4: Draw_Type4(); break;
        case 5: Draw_Type5(); break;
        default: break;
    }
}
}  // namespace

void Draw_Type1() { Draw_Type1_Main(gMessage); }
void Draw_Type2() { Draw_Type2_Main(gMessage); }
void Draw_Type3() { Draw_Type3_Main(gMessage); }
void Draw_Type4() { Draw_Type4_Main(gMessage); }
void Draw_Type5() { Draw_Type5_Main(gMessage); }

void Init() {
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    Draw_Init();
}

void Draw_Init() {
    CreateWordsTexture(gMessage);
    firstRun = 1;
}

void Draw_End() {}

void setProjection() {}

void resize(int width, int height) {
    glViewport(0, 0, width, height);
    setProjection();
}

void doRedraw() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    Draw_Main();
    glFlush();
}

// The cast drops the fraction, so 5.9 plays motion 5 and -0.5 counts as 0, random play. The
// negated range test also turns away NaN, which must not reach the cast.
void Draw_Main() {
    n = shared::characterCountOf(gMessage);
    // The integer part of the type picks the motion.
    float type = gType;
    if (!(type > -1.0f && type < static_cast<float>(kMotionTypes + 1))) return;
    int motion = static_cast<int>(type);
    if (motion == 0) {
        Draw_Type0();
    } else {
        runMotion(motion);
    }
}

void Draw_Type0() {
    double now = clockSeconds();
    randomNowTime = now;
    // Draw_Init does not set atFirst again, so rebuilding the textures restarts the current motion
    // but keeps the pick and its running minute.
    if (atFirst) {
        atFirst = 0;
        randomStartTime = now;
        randomPlay = SSRandomIntBetween(1, kMotionTypes);
        randomBeforePlay = randomPlay;
        firstRun = 1;
    }
    if (now > randomStartTime + kRandomPlaySeconds) {
        // Counted from this frame, not from the old start plus 60, so a long pause causes one
        // change rather than several in a row.
        randomStartTime = now;
        // Never the motion that has just played: every minute shows a change.
        do {
            randomPlay = SSRandomIntBetween(1, kMotionTypes);
        } while (randomPlay == randomBeforePlay);
        randomBeforePlay = randomPlay;
        firstRun = 1;
    }
    runMotion(randomPlay);
}

// An insertion sort; order needs room for count entries. Depths -5, -9, -5 give 1, 2, 0: the last
// goes in ahead of its equal.
void paintersOrder(const MesChar* pt, int count, int* order) {
    int ordered = 0;
    for (int k = 0; k < count; ++k) {
        int at = 0;
        while (at < ordered && pt[order[at]].z < pt[k].z) ++at;
        for (int m = ordered; m > at; --m) order[m] = order[m - 1];
        order[at] = k;
        ++ordered;
    }
}

namespace shared {

// Answers true once for each time firstRun is set. The frustum must stay symmetric and 2 wide: the
// first projection entry then equals nearPlane, which is how the enhanced look reads it back.
// Modelview is left current because doRedraw and lookFrom load their matrices without selecting a
// mode.
bool startUpDue(double nearPlane) {
    if (!firstRun) return false;
    firstRun = 0;
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1.0, 1.0, -1.0, 1.0, nearPlane, 500.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return true;
}

void lookFrom(float eyeDistance) {
    glLoadIdentity();
    gluLookAt(0.0, 0.0, eyeDistance, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
}

namespace {
// Borrowed, not owned: the vector must outlive the noting, which ends when null is set.
std::vector<DrawnCharacter>* drawnSink = nullptr;

void noteDrawn(int k, float cx, float cy, float z, float h, float r, float g, float b) {
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    DrawnCharacter d{k, {}, r, g, b};
    const float corners[4][2] = {{cx - h, cy - h}, {cx + h, cy - h}, {cx + h, cy + h}, {cx - h, cy + h}};
    for (int c = 0; c < 4; ++c) {
        const float x = corners[c][0], y = corners[c][1];
        // OpenGL stores matrices by column, so m[12 + row] is the translation. The corner order
        // matters: litQuad builds its square from corners 0, 1 and 3.
        for (int row = 0; row < 3; ++row) d.corners[c][row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row];
    }
    drawnSink->push_back(d);
}
}  // namespace

void noteDrawnCharacters(std::vector<DrawnCharacter>* sink) { drawnSink = sink; }

// h is half the side of the square. f darkens the colour towards black while alpha stays 1, so a
// dimmed character does not turn transparent through f.
void drawCharacter(int k, float cx, float cy, float z, float h, const MesChar& colour, float f) {
    // A character without a picture (none was built for it) is left out.
    if (k < 0 || k >= wordTextureCount) return;
    if (drawnSink) noteDrawn(k, cx, cy, z, h, colour.red * f, colour.green * f, colour.blue * f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, wordTexture[k]);
    glColor4f(colour.red * f, colour.green * f, colour.blue * f, 1.0f);
    glBegin(GL_TRIANGLE_FAN);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(cx - h, cy - h, z);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(cx + h, cy - h, z);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(cx + h, cy + h, z);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(cx - h, cy + h, z);
    glEnd();
}

int characterCountOf(const std::string& text) {
    return static_cast<int>(characterCount(text, kMaxCharacters));
}

}  // namespace shared

}  // namespace message
