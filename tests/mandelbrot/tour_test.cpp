// SPDX-License-Identifier: MIT
// The zoom tour: its pace, its order and what it leaves on screen.
#include <algorithm>
#include <cmath>

#include "draw.h"
#include "mandelbrot_fixture.h"
#include "tour_table.h"

using namespace mandelbrot;

namespace {

TEST_F(MandelbrotViewTest, SpeedDividesTheFrames) {
    struct Case {
        float speed;
        int frames;
        std::vector<int> advances;  // frames (from 1) on which the tour stepped
    };
    const Case cases[] = {
        {100, 4, {1, 2, 3, 4}},
        {90, 33, {11, 22, 33}},
        {0, 202, {101, 202}},
    };
    for (const Case& c : cases) {
        open(320, 240);
        gSpeed = c.speed;
        CountWait = 0;
        std::vector<int> advances;
        for (int f = 1; f <= c.frames; ++f) {
            const int before = LOOP;
            view->animateOneFrame();
            // The first frame restarts the tour (LOOP 16) before it steps.
            if (LOOP != (f == 1 ? kFirstTile : before)) advances.push_back(f);
        }
        EXPECT_EQ(advances, c.advances) << "Speed " << c.speed;
    }
}

// One whole pattern at the smallest tiles: ten mosaics of 224 tiles, nine
// zooms and a fade of 102 steps each, then the next pattern.
TEST_F(MandelbrotViewTest, WholePatternLogsEachPointAndEndsInAFade) {
    open(320, 240);
    gResolution = 0;
    frames(1);
    ASSERT_EQ(TEXTURE_SIZE, 32);
    const int pattern = NOWPATTERN;
    std::vector<std::string> expected;
    for (int k = 0; k <= 10; ++k) expected.push_back("mandelbrot: pattern : " + std::to_string(pattern) + " - " + std::to_string(k));
    EXPECT_EQ(log, std::vector<std::string>{expected[0]});

    const int built = 224, zoomSteps = 102;
    frames(built - 1);
    EXPECT_EQ(log.size(), 2u) << "the first mosaic is done on frame 224";
    EXPECT_EQ(SCENE, 1);
    std::vector<uint8_t> mosaic = view->glView()->readPixels();
    int dark = 0;
    for (size_t i = 0; i < mosaic.size(); i += 4) dark += (mosaic[i] | mosaic[i + 1] | mosaic[i + 2]) == 0;
    EXPECT_LT(dark, static_cast<int>(mosaic.size() / 4)) << "the first mosaic is on screen";

    frames(9 * (built + zoomSteps) + zoomSteps - 1);  // up to the fade's first fully black step
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.end()), expected);
    EXPECT_EQ(COUNTCHANNEL, 10);
    std::vector<uint8_t> faded = view->glView()->readPixels();
    ASSERT_FALSE(faded.empty());
    int lit = 0;
    for (size_t i = 0; i < faded.size(); i += 4) lit += (faded[i] | faded[i + 1] | faded[i + 2]) != 0;
    EXPECT_EQ(lit, 0) << "the fade ends in black";

    frames(1);
    ASSERT_EQ(log.size(), 12u);
    EXPECT_NE(NOWPATTERN, pattern);
    EXPECT_EQ(log.back(), "mandelbrot: pattern : " + std::to_string(NOWPATTERN) + " - 0");
    EXPECT_EQ(SCENE, 0);
}

TEST_F(MandelbrotViewTest, SuccessivePatternsAndRandomTintsDiffer) {
    open(320, 240);
    gColor = 4;
    frames(1);
    std::vector<int> patternsSeen(kPatterns), tintsSeen(4);
    for (int i = 0; i < 300; ++i) {
        const int pattern = NOWPATTERN;
        const float tint = gNOWCOLOR;
        SCENE = 1;
        COUNTCHANNEL = 10;
        count = 101;  // the last step of a fade
        doRedraw();
        ASSERT_EQ(SCENE, 0);
        ASSERT_EQ(COUNTCHANNEL, 0);
        ASSERT_NE(NOWPATTERN, pattern);
        ASSERT_NE(gNOWCOLOR, tint);
        ASSERT_EQ(gOLDCOLOR, gNOWCOLOR);
        ++patternsSeen.at(NOWPATTERN);
        ++tintsSeen.at(static_cast<int>(gNOWCOLOR));
    }
    EXPECT_EQ(std::count(patternsSeen.begin(), patternsSeen.end(), 0), 0);
    EXPECT_EQ(std::count(tintsSeen.begin(), tintsSeen.end(), 0), 0);
}

TEST_F(MandelbrotViewTest, FixedTintStaysForEveryPattern) {
    open(320, 240);
    gColor = 2;
    frames(1);
    for (int i = 0; i < 5; ++i) {
        SCENE = 1;
        COUNTCHANNEL = 10;
        count = 101;
        doRedraw();
        EXPECT_EQ(gNOWCOLOR, 2);
    }
}

TEST_F(MandelbrotViewTest, ZoomEndsOnTheNextPointCentred) {
    open(320, 240);
    frames(1);
    NOWPATTERN = 4;
    COUNTCHANNEL = 2;
    LOOP = kLastTile;
    doRedraw();
    ASSERT_EQ(SCENE, 1);
    const TourPoint now = tourPoint(4, 2), next = tourPoint(4, 3);
    EXPECT_DOUBLE_EQ(nextzoom, now.r / next.r);
    // 102 steps: the last drawn at the full zoom, shifted by the whole drift.
    for (int step = 0; step <= 100; ++step) doRedraw();
    EXPECT_EQ(SCENE, 1);
    EXPECT_DOUBLE_EQ(zoom, nextzoom);
    doRedraw();
    EXPECT_EQ(SCENE, 0);
    EXPECT_EQ(zoom, 1);
    EXPECT_EQ(COUNTCHANNEL, 3);
    // The next point's mosaic then starts at its first visible tile.
    EXPECT_EQ(LOOP, kFirstTile);
}

// The frame drawn on a zoom's last step shows exactly the next point's view:
// with every tile painted one flat colour naming its column and row, each
// pixel must show the tile of the old mosaic that its place in the next view
// falls in. Zooms towards the upper right and towards the lower left.
TEST_F(MandelbrotViewTest, ZoomLandsOnTheNextView) {
    struct Case {
        int pattern, point;
    };
    for (const Case c : {Case{0, 0}, Case{0, 1}}) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " point " << c.point);
        open(320, 240);
        frames(1);
        NOWPATTERN = c.pattern;
        COUNTCHANNEL = c.point;
        LOOP = kLastTile;
        doRedraw();
        ASSERT_EQ(SCENE, 1);
        ASSERT_TRUE(view->glView()->openGLContext()->makeCurrentContext());
        for (int i = 0; i < 256; ++i) {
            const unsigned char rgba[4] = {static_cast<unsigned char>(16 * (i % 16)),
                                           static_cast<unsigned char>(16 * (i / 16)), 255, 255};
            glBindTexture(GL_TEXTURE_2D, mandelbrot_texture[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        for (int step = 0; step <= 101; ++step) doRedraw();
        ASSERT_EQ(SCENE, 0);

        const std::vector<uint8_t> picture = view->glView()->readPixels();
        ASSERT_EQ(picture.size(), 320u * 240 * 4);
        const TourPoint now = tourPoint(c.pattern, c.point), next = tourPoint(c.pattern, c.point + 1);
        const double pixel = 16 * (2 * next.r / 320) / now.r;  // one pixel in mosaic units
        int checked = 0, wrong = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                // Where the pixel's centre lies in the next view, then in the old mosaic's units.
                const double vx = next.x + next.r * ((x + 0.5) / 160 - 1);
                const double vy = next.y + 0.75 * next.r * ((y + 0.5) / 120 - 1);
                const double mx = (16 * (vx - now.x) / now.r + 16) / 2;
                const double my = (16 * (vy - now.y) / now.r + 16) / 2;
                const double fx = mx - std::floor(mx), fy = my - std::floor(my);
                // A pixel whose centre is within half a pixel of a tile edge could fall either side of it.
                if (std::min(fx, 1 - fx) * 2 < pixel / 2 || std::min(fy, 1 - fy) * 2 < pixel / 2) continue;
                const uint8_t* p = &picture[((239 - y) * 320 + x) * 4];
                ++checked;
                wrong += p[0] != 16 * static_cast<int>(std::floor(mx)) || p[1] != 16 * static_cast<int>(std::floor(my));
            }
        EXPECT_GT(checked, 320 * 240 / 2);
        EXPECT_EQ(wrong, 0);
    }
}

// The fade darkens the picture a little more on every step, from the first
// step on, and leaves it black.
TEST_F(MandelbrotViewTest, FadeDarkensStepByStep) {
    open(320, 240);
    frames(1);
    ASSERT_TRUE(view->glView()->openGLContext()->makeCurrentContext());
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    SCENE = 1;
    COUNTCHANNEL = 10;
    count = 0;
    std::vector<int> grey;  // the centre pixel's red after each step
    for (int step = 0; step <= 101; ++step) {
        doRedraw();
        grey.push_back(view->glView()->readPixels()[(120 * 320 + 160) * 4]);
    }
    EXPECT_EQ(grey[0], 255) << "the first step is fully transparent";
    for (int step = 1; step <= 10; ++step) EXPECT_LT(grey[step], grey[step - 1]) << "step " << step;
    EXPECT_GT(grey[10], 0);
    EXPECT_TRUE(std::is_sorted(grey.rbegin(), grey.rend()));
    EXPECT_EQ(grey.back(), 0);
    EXPECT_EQ(SCENE, 0);
}

}  // namespace

// The enhanced look builds its own tiles at the picture's resolution, but
// the tour moves on exactly as in the classic look: the same tile on the same
// frame, the same zooms and the same patterns, for both fractals.
TEST_F(MandelbrotViewTest, TheEnhancedLookKeepsTheToursStepsAndShowsItsTilesAtOnce) {
    for (float fractal : {0.0f, 1.0f}) {
        auto run = [&](Look look) {
            srandom(11);
            CountWait = 0;
            open(400, 225);
            view->setLook(look);
            gFractal = fractal;
            std::vector<double> steps;
            for (int f = 0; f < 700; ++f) {  // a mosaic, its zoom and most of the next mosaic
                view->animateOneFrame();
                if (look == Look::Enhanced) view->drawDisplayFrame(DisplayFrame{0, 0.01, 0.01});
                steps.insert(steps.end(), {static_cast<double>(SCENE), static_cast<double>(LOOP),
                                           static_cast<double>(COUNTCHANNEL), zoom, static_cast<double>(NOWPATTERN)});
            }
            return steps;
        };
        const std::vector<double> classic = run(Look::Classic);
        EXPECT_EQ(classic, run(Look::Enhanced)) << "fractal " << fractal;
        // The second mosaic, two thirds built over the first one zoomed: no
        // black left anywhere in the picture.
        std::vector<uint8_t> picture = view->glView()->readPixels();
        int black = 0;
        for (size_t i = 0; i < picture.size(); i += 4) black += (picture[i] | picture[i + 1] | picture[i + 2]) == 0;
        EXPECT_EQ(black, 0) << "fractal " << fractal;
    }
}
