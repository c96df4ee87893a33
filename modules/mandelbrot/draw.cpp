// SPDX-License-Identifier: MIT
#include "draw.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>

#include "engine_state.h"
#include "tile.h"
#include "tour_table.h"
#include "lumora/fixed_projection.h"
#include "saverkit/textured_square.h"

namespace mandelbrot {

namespace {

// Runs the tour as a two-state machine over shared engine variables, which Init must set up before
// the first frame. While SCENE is 0, each advanceTour call tries to build one tile; otherwise it
// shows one step of a zoom to the next point or, after the pattern's last point, of a fade. The
// output goes through a TourShow, so the order of the tour is independent of how it is drawn.
constexpr int kRandomTint = 4;  // the Color setting that draws a tint per pattern

// A random tint for the next pattern, different from the previous pattern's
// when asked.
void chooseRandomTint(bool differFromPrevious) {
    float tint;
    do {
        // Draws 0 to 3, where 0 leaves the colours untinted; these small whole numbers compare
        // exactly as floats.
        tint = static_cast<float>(random() % 4);
    } while (differFromPrevious && tint == gOLDCOLOR);
    gNOWCOLOR = gOLDCOLOR = tint;
}

// One tile of the mosaic as a 2 x 2 square centred on its cell, mapped onto the view.
void drawTile(int i, double offsetx, double offsety, double scale, double shiftx, double shifty) {
    glPushMatrix();
    glTranslatef(shiftx, shifty, 0);
    // Sixteen tiles of width 2 span 32 units, and 32 * 0.15625 = 5, the width of the projection
    // from -2.5 to 2.5.
    glScalef(0.15625, 0.15625, 1);
    glScalef(scale, scale, 1);
    // Applied to the square first, so offsets count in tile units while the shift above is in view
    // units. Tile 0 is centred on (-15, -15), tile 17 on (-13, -13).
    glTranslatef(2 * (i % 16) - 15 + offsetx, 2 * (i / 16) - 15 + offsety, 0);
    saverkit::drawTexturedSquare(saverkit::FirstRow::AtBottom);
    glPopMatrix();
}

}  // namespace

void End() {
    if (texturesAllocated) glDeleteTextures(kTextureNames, mandelbrot_texture);
    texturesAllocated = false;
}

void Init() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_ACCUM_BUFFER_BIT);

    cam = {0, 0, 1};
    camd = {0, 0, 0};
    upv = {0, 1, -1};

    // Init also runs on a restart, so the old texture names are released before new ones overwrite
    // them.
    End();
    glGenTextures(kTextureNames, mandelbrot_texture);
    texturesAllocated = true;

    TEXTURE_SIZE = flgPreview ? 32 : textureSizeForResolution(gResolution);
    setEscapeConstants();

    ++tourStarts;
    SCENE = 0;
    LOOP = kFirstTile;
    COUNTCHANNEL = 0;
    zoom = 1;
    count = 0;
    NOWPATTERN = static_cast<int>(random() % kPatterns);
    gNOWCOLOR = gColor;
    // There is no previous pattern to differ from here, so any tint will do.
    if (settingInt(gColor) == kRandomTint) chooseRandomTint(false);
}

void setProjection() {
    loadOrthoProjection(-2.5, 2.5, -1.875, 1.875, 1, 30000);
}

void resize(int width, int height) {
    glViewport(0, 0, width, height);
    setProjection();
}

bool makeAndDrawPolygon(int mode, double offsetx, double offsety, double zoom, double px, double py, int i) {
    glBindTexture(GL_TEXTURE_2D, mandelbrot_texture[i]);
    // On failure nothing is drawn, and the false result makes advanceTour keep LOOP and try the
    // same tile again.
    if (!makeMandelbrot(texturebuff1, i, mode)) return false;
    drawTile(i, offsetx, offsety, zoom, px, py);
    glFlush();
    glFlush();
    return true;
}

void drawPolygon(int mode, bool fRedraw, double offsetx, double offsety, double zoom, double px, double py) {
    for (int i = 0; i < 256; ++i) {
        glBindTexture(GL_TEXTURE_2D, mandelbrot_texture[i]);
        if (fRedraw && !makeMandelbrot(texturebuff1, i, mode)) break;
        drawTile(i, offsetx, offsety, zoom, px, py);
        if (fRedraw) glFlush();
    }
    glFlush();
}

void fadeOut(float transparent) {
    glBindTexture(GL_TEXTURE_2D, 0);
    // Widens the square to 2.5 each way, enough to cover the view, which is only 1.875 high either
    // side of the centre.
    glScalef(2.5, 2.5, 1);
    glColor4f(0, 0, 0, transparent);
    glBegin(GL_POLYGON);
    glVertex3f(-1, -1, 0);
    glVertex3f(1, -1, 0);
    glVertex3f(1, 1, 0);
    glVertex3f(-1, 1, 0);
    glEnd();
    glFlush();
}

namespace {
// The classic look: the engine's own tiles, drawn straight into the picture.
class ClassicShow : public TourShow {
public:
    bool buildTile(int mode, int tile) override { return makeAndDrawPolygon(mode, 0, 0, zoom, 0, 0, tile); }
    void showZoom(double scale, double shiftx, double shifty) override {
        drawPolygon(COUNTCHANNEL, false, 0, 0, scale, shiftx, shifty);
    }
    void showFade(float transparent) override { fadeOut(transparent); }
};
}  // namespace

void doRedraw() {
    glLoadIdentity();
    // The colour buffer is deliberately left alone: building adds one tile per call, and the
    // earlier tiles must remain visible.
    glClear(GL_DEPTH_BUFFER_BIT);
    gluLookAt(cam.x, cam.y, cam.z, camd.x, camd.y, camd.z, upv.x, upv.y, upv.z);
    // Replaces the additive blending set by Init, under which the black square of the fade would
    // change nothing.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ClassicShow show;
    advanceTour(show);
}

void advanceTour(TourShow& show) {
    if (SCENE == 0) {
        if (show.buildTile(COUNTCHANNEL, LOOP)) ++LOOP;
        if (LOOP > kLastTile) {
            const TourPoint now = tourPoint(NOWPATTERN, COUNTCHANNEL);
            // From here on COUNTCHANNEL names the point being zoomed to, which is also the next
            // mosaic to build.
            ++COUNTCHANNEL;
            zoom = 1;
            count = 0;
            SCENE = 1;
            LOOP = kFirstTile;
            if (COUNTCHANNEL < kPointsPerPattern) {
                const TourPoint next = tourPoint(NOWPATTERN, COUNTCHANNEL);
                // The ratio of the radii: going from 1 to 0.25 needs a final zoom of 4.
                nextzoom = now.r / next.r;
                // Converts the distance between centres to view units, negated to bring the next
                // centre to the middle. With now.r 0.5 and a distance of 0.1, px is -0.5.
                px = -(2.5 / now.r) * (next.x - now.x);
                py = -(2.5 / now.r) * (next.y - now.y);
            }
        }
    } else {
        if (COUNTCHANNEL < kPointsPerPattern) {
            show.showZoom(zoom, px / 101 * count * zoom, py / 101 * count * zoom);
            // Computed after showing, so the scale trails the shift by one step; the first call
            // shows the mosaic unscaled and unshifted.
            zoom = 1 + (nextzoom - 1) / kZoomSteps * count;
        } else {
            show.showFade(count / 100.0f);
        }
        if (count > kZoomSteps) {
            zoom = 1;
            SCENE = 0;
            if (COUNTCHANNEL >= kPointsPerPattern) {
                COUNTCHANNEL = 0;
                int pattern;
                // Never repeats a pattern twice running, so the loop needs kPatterns to be at
                // least 2 to end.
                do {
                    pattern = static_cast<int>(random() % kPatterns);
                } while (pattern == NOWPATTERN);
                NOWPATTERN = pattern;
                if (settingInt(gColor) == kRandomTint) chooseRandomTint(true);
            }
        }
        // Also runs after the last step; the leftover count is harmless because finishing the next
        // mosaic sets it to 0.
        ++count;
    }
}

}  // namespace mandelbrot
