// SPDX-License-Identifier: MIT
#include <cstring>

#include "lineart_engine.h"
#include "lineart_fixture.h"
#include "lineart_settings.h"
#include "saverkit/random.h"

using namespace lineart;

TEST_F(LineArtTest, TrailGrowsOneFigurePerFrameUpToTheShadowCount) {
    // Defaults with a store present: 5 corners, 2 figures.
    EXPECT_EQ(drawNextFrame().lineSegments, 5);
    EXPECT_EQ(drawNextFrame().lineSegments, 10);
    EXPECT_EQ(drawNextFrame().lineSegments, 10);
}

TEST_F(LineArtTest, LongTrailBuildsUpOverAsManyFramesAsItHasFigures) {
    gShadowLines = 4;
    gLines = 3;
    // The fifth frame repeats the factor 4: the trail has reached gShadowLines and stays at 12
    // segments.
    for (int figures : {1, 2, 3, 4, 4}) EXPECT_EQ(drawNextFrame().lineSegments, 3 * figures);
}

TEST_F(LineArtTest, FilledFigureIsAStripOfTriangles) {
    gPolygon = 1;
    gLines = 6;
    DrawnPrimitives first = drawNextFrame();
    EXPECT_EQ(first.lineSegments, 0);
    // A strip of n corners makes n - 2 triangles, so 6 corners give 4, and the second frame's two
    // figures give 8.
    EXPECT_EQ(first.triangles, 4);
    EXPECT_EQ(drawNextFrame().triangles, 8);
}

TEST_F(LineArtTest, CornersStartInTheUpperRightQuarterWithSpeedsBelowATenth) {
    // Set-up happens within the first frame, so the arrays hold nothing to check before it.
    view.animateOneFrame();
    // Set-up fills every history entry with the start position; entry 0 is never aged.
    for (int j = 0; j < kMaxCorners; ++j) {
        EXPECT_GT(p[j][0].x, 0.0f);
        EXPECT_LT(p[j][0].x, 1.0f);
        EXPECT_GT(p[j][0].y, 0.0f);
        EXPECT_LT(p[j][0].y, 1.0f);
        EXPECT_GT(v[j], 0.0f);
        EXPECT_LT(v[j], 0.1f);
        EXPECT_GE(r[j], 0);
        EXPECT_LT(r[j], kDirections);
    }
}

TEST_F(LineArtTest, CornerDrivenIntoAWallIsMirroredWithANewSlowerSpeed) {
    struct Case {
        const char* wall;
        Position start;
        short direction;
        Position clamped;  // the coordinate held at the wall (the other is not checked)
        bool clampsX;
        short mirrored;
    };
    // A direction index d stands for the heading 2d + 1 degrees, and a positive sine moves a
    // corner down. At the side walls old and new index add up to 90 or 270, as in 89 to 1 and 100
    // to 170. At the top and bottom they add up to 180, as in 135 to 45, but direction 0 is
    // expected to give 179 instead of 180.
    const Case cases[] = {
        {"right, heading 1 degree", {0.99f, 0.0f}, 0, {1.0f, 0.0f}, true, 90},
        {"left, heading 179 degrees", {-0.99f, 0.0f}, 89, {-1.0f, 0.0f}, true, 1},
        {"left, heading 201 degrees", {-0.99f, 0.0f}, 100, {-1.0f, 0.0f}, true, 170},
        {"top, heading 271 degrees", {0.0f, 0.99f}, 135, {0.0f, 1.0f}, false, 45},
        {"top, direction 0", {0.0f, 1.2f}, 0, {0.0f, 1.0f}, false, 179},
        {"bottom, direction 0", {0.0f, -0.998f}, 0, {0.0f, -1.0f}, false, 179},
    };
    // This frame gets set-up out of the way; otherwise it would overwrite the position, direction
    // and speed placed below.
    view.animateOneFrame();
    gLines = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        // Position, direction and speed are all replaced, so a case does not depend on the bounce
        // before it. From 0.99, a speed of 0.5 at heading 1 degree would reach about 1.49, well
        // past the wall.
        p[0][kCurrent] = c.start;
        r[0] = c.direction;
        v[0] = 0.5f;  // faster than any speed a bounce can give
        view.animateOneFrame();
        if (c.clampsX)
            EXPECT_EQ(p[0][kCurrent].x, c.clamped.x);
        else
            EXPECT_EQ(p[0][kCurrent].y, c.clamped.y);
        EXPECT_EQ(r[0], c.mirrored);
        EXPECT_GT(v[0], 0.0f);
        EXPECT_LT(v[0], 0.1f);
    }
}

TEST_F(LineArtTest, HistoryAgesByOneEntryPerFrameAndFadesWhenAsked) {
    struct Case {
        const char* name;
        float color;
        float shadow;
        float factor;
    };
    // The expected factor is 1 - 1 / (figures + 1): 3 figures give 0.75 and 9 give 0.9.
    const Case cases[] = {
        {"colours kept", 0, 3, 1.0f},
        {"fading, 3 figures", 1, 3, 0.75f},
        {"fading, 9 figures", 1, 9, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gColor = c.color;
        gShadowLines = c.shadow;
        view.setFrameSize({64, 48});  // restarts the figure
        // Several frames put different figures into neighbouring entries, so a missing shift would
        // show.
        for (int k = 0; k < 5; ++k) view.animateOneFrame();
        // With kHistory at 100, 3 figures start at entry 97 and 9 at entry 91. Entry 99 is the
        // current figure.
        const int start = kHistory - static_cast<int>(c.shadow);
        Position before[kHistory];
        float red[kHistory], green[kHistory], blue[kHistory];
        for (int i = 0; i < kHistory; ++i) before[i] = p[2][i];
        std::memcpy(red, gred, sizeof red);
        std::memcpy(green, ggreen, sizeof green);
        std::memcpy(blue, gblue, sizeof blue);
        view.animateOneFrame();
        // The loop stops short of kCurrent - 1, because that entry takes the figure made in this
        // very frame, which the saved copies don't have.
        for (int i = start; i < kCurrent - 1; ++i) {
            EXPECT_EQ(p[2][i].x, before[i + 1].x) << "entry " << i;
            EXPECT_EQ(p[2][i].y, before[i + 1].y) << "entry " << i;
            // The factor is applied again at each move, so the fading compounds: with 3 figures,
            // entry 98 has 0.75 of its figure's colour and entry 97 has 0.5625.
            EXPECT_FLOAT_EQ(gred[i], red[i + 1] * c.factor) << "entry " << i;
            EXPECT_FLOAT_EQ(ggreen[i], green[i + 1] * c.factor) << "entry " << i;
            EXPECT_FLOAT_EQ(gblue[i], blue[i + 1] * c.factor) << "entry " << i;
        }
        // The newest copy is this frame's figure, in this frame's colour.
        EXPECT_EQ(p[2][kCurrent - 1].x, p[2][kCurrent].x);
        EXPECT_FLOAT_EQ(gred[kCurrent - 1], gred[kCurrent] * c.factor);
        // Entries before the trail are left alone.
        EXPECT_EQ(p[2][start - 1].x, before[start - 1].x);
        EXPECT_EQ(gred[start - 1], red[start - 1]);
    }
}

TEST_F(LineArtTest, SingleShadowDrawsOnlyTheCurrentFigureAndAgesNothing) {
    gShadowLines = 1;
    gColor = 1;
    view.animateOneFrame();
    const Position kept = p[0][kCurrent - 1];
    const float keptRed = gred[kCurrent - 1];
    for (int k = 0; k < 4; ++k) EXPECT_EQ(drawNextFrame().lineSegments, 5);
    // The current corner must have moved, or the unchanged entry below would prove nothing. With
    // gColor on, ageing would also have faded keptRed.
    EXPECT_NE(p[0][kCurrent].x, kept.x);
    EXPECT_EQ(p[0][kCurrent - 1].x, kept.x);
    EXPECT_EQ(p[0][kCurrent - 1].y, kept.y);
    EXPECT_EQ(gred[kCurrent - 1], keptRed);
}

TEST_F(LineArtTest, ColourGlidesToItsTargetAndPicksTheNextAfter128Frames) {
    view.animateOneFrame();
    const float stepRed = TransColorR;
    // The first frame has already added one step, so taking it off gives the colour set-up chose.
    const float startRed = gred[kCurrent] - stepRed;
    // Together with the frame above this makes 127 frames, one short of the change of target.
    for (int k = 1; k < 127; ++k) view.animateOneFrame();
    EXPECT_EQ(ColorCounter, 127);
    EXPECT_NEAR(gred[kCurrent], startRed + 127 * stepRed, 1e-5);
    EXPECT_EQ(TransColorR, stepRed);
    view.animateOneFrame();
    EXPECT_EQ(ColorCounter, 0);
    EXPECT_NE(TransColorR, stepRed);
}

TEST_F(LineArtTest, RandomColourModeGivesEveryFrameANewColour) {
    gColorChange = 1;
    view.animateOneFrame();
    float previous = gred[kCurrent];
    int changes = 0;
    for (int k = 0; k < 10; ++k) {
        view.animateOneFrame();
        EXPECT_GT(gred[kCurrent], 0.0f);
        EXPECT_LT(gred[kCurrent], 1.0f);
        changes += gred[kCurrent] != previous;
        previous = gred[kCurrent];
    }
    // One chance repeat among the ten new colours is allowed.
    EXPECT_GE(changes, 9);
}

TEST_F(LineArtTest, CountsBeyondTheArraysAreHeldToTheirBounds) {
    // A hand-edited store can hold anything; the engine must stay inside its arrays.
    gLines = 100000;
    gShadowLines = 1000;
    for (int k = 0; k < 3; ++k) drawNextFrame();
    // The trail still grows by one figure a frame, so the fourth frame draws four figures however
    // large the shadow count is. Only the corner count shows its limit here.
    EXPECT_EQ(drawNextFrame().lineSegments, 4 * kMaxCorners);
    gLines = -4;
    gShadowLines = -2;
    EXPECT_EQ(drawNextFrame().lineSegments, 0);
}

TEST_F(LineArtTest, ResizeRestartsTheFigure) {
    for (int k = 0; k < 5; ++k) view.animateOneFrame();
    // DrawNo starts at kCurrent - 1 and falls by one a frame. It goes on falling after the
    // two-figure trail is full, so it counts frames and not figures shown.
    EXPECT_EQ(DrawNo, kCurrent - 1 - 5);
    view.setFrameSize({80, 60});
    EXPECT_EQ(drawNextFrame().lineSegments, 5);
    EXPECT_EQ(DrawNo, kCurrent - 2);
}

TEST(LineArtEngine, NewFigureTakesItsDrawsInOrder) {
    // Per corner: x, y, speed, direction; then red, blue, green; then the
    // targets for red, blue, green.
    namespace sk = saverkit::lineart;
    std::srand(11);
    Init_draw_Lum_LineArt_Convert();
    // The same seed again lets the test replay the draws that set-up made. One draw too many, too
    // few or out of order would shift those after it.
    std::srand(11);
    for (int j = 0; j < kMaxCorners; ++j) {
        SCOPED_TRACE(j);
        ASSERT_EQ(p[j][kCurrent].x, sk::frandomc());
        ASSERT_EQ(p[j][kCurrent].y, sk::frandomc());
        ASSERT_EQ(v[j], sk::frandomv());
        ASSERT_EQ(r[j], std::rand() % kDirections);
        ASSERT_EQ(p[j][0].x, p[j][kCurrent].x);
        ASSERT_EQ(p[j][0].y, p[j][kCurrent].y);
    }
    // Declarators in one declaration are initialised from left to right, so these draws keep the
    // order red, blue, green.
    const float red = sk::frandomc(), blue = sk::frandomc(), green = sk::frandomc();
    EXPECT_EQ(gred[kCurrent], red);
    EXPECT_EQ(gblue[kCurrent], blue);
    EXPECT_EQ(ggreen[kCurrent], green);
    EXPECT_EQ(gblue[0], blue);
    // The step is a 128th of the way to the target: from 0.2 to 0.84 it would be 0.005 a frame.
    EXPECT_EQ(TransColorR, (sk::frandomc() - red) / 128);
    EXPECT_EQ(TransColorB, (sk::frandomc() - blue) / 128);
    EXPECT_EQ(TransColorG, (sk::frandomc() - green) / 128);
    EXPECT_EQ(ColorCounter, 0);
    EXPECT_EQ(DrawNo, 98);
}

// The enhanced look steps the engine without drawing: the same history,
// colours and random numbers as drawn frames, in every colour mode, and a copy
// of exactly what the frame would have drawn.
TEST_F(LineArtTest, AStepChangesTheStateAsADrawnFrameDoesAndKeepsWhatItWouldDraw) {
    gShadowLines = 6;
    gLines = 4;
    for (float colorChange : {0.0f, 1.0f}) {
        gColorChange = colorChange;
        gColor = 1;
        // Both ways start from the same seed and a fresh Init, so the order in which EXPECT_EQ
        // evaluates its two runs doesn't matter.
        auto run = [&](bool drawn, DrawnTrail* trail) {
            std::srand(21);
            view.glView()->openGLContext()->makeCurrentContext();
            Init();
            // The trail is handed to step anew for each frame, and what is checked afterwards is
            // the last one.
            for (int f = 0; f < 30; ++f) drawn ? doRedraw() : step(trail);
            std::vector<float> state;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < kHistory; ++i) state.insert(state.end(), {p[j][i].x, p[j][i].y});
            for (int i = 0; i < kHistory; ++i) state.insert(state.end(), {gred[i], gblue[i], ggreen[i]});
            // The closing rand() shows whether both ways used up the same number of draws, even
            // where no other value would differ.
            state.insert(state.end(), {v[0], static_cast<float>(r[0]), static_cast<float>(DrawNo),
                                       static_cast<float>(ColorCounter), static_cast<float>(std::rand())});
            return state;
        };
        DrawnTrail trail;
        EXPECT_EQ(run(true, nullptr), run(false, &trail)) << colorChange;
        // The 30th frame drew entries 94 to 99; entry 99 is the figure, now also in entry 98.
        EXPECT_EQ(trail.corners, 4);
        EXPECT_EQ(trail.start, kHistory - 6);
        ASSERT_EQ(trail.points.size(), 6u * 4u);
        // Points are stored figure by figure: index 22 is corner 2 of the sixth and newest figure.
        EXPECT_EQ(trail.points[5 * 4 + 2].x, p[2][kCurrent - 1].x);
        // Drawn as red, blue, green: the arrays' blue shows as green.
        EXPECT_EQ(trail.green[5], gblue[kCurrent]);
        EXPECT_EQ(trail.blue[5], ggreen[kCurrent]);
    }
}
