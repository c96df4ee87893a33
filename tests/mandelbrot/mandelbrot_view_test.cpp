// SPDX-License-Identifier: MIT
// The principal view: settings, sheet, preview switch and GL surface.
#include <map>

#include "draw.h"
#include "tile.h"
#include "lumora/defaults.h"
#include "mandelbrot_fixture.h"

using namespace mandelbrot;

namespace {

TEST_F(MandelbrotViewTest, SettingsAreReadOnlyWhenSpeedIsStored) {
    struct Case {
        const char* name;
        std::map<std::string, float> stored;
        float speed, fractal, color, resolution;
    };
    const Case cases[] = {
        {"nothing stored", {}, 100, 0, 0, 1},
        {"no Speed", {{"Color", 2}, {"Resolution", 3}, {"Fractal", 1}}, 100, 0, 0, 1},
        {"Speed and some", {{"Speed", 40}, {"Color", 3}}, 40, 0, 3, 0},
        {"all four", {{"Speed", 7}, {"Fractal", 1}, {"Color", 4}, {"Resolution", 2}}, 7, 1, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchSettings fresh;
        ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName("Mandelbrot");
        ASSERT_NE(store, nullptr);
        for (const auto& [key, value] : c.stored) store->setFloat(value, key);
        open(640, 480);
        EXPECT_EQ(gSpeed, c.speed);
        EXPECT_EQ(gFractal, c.fractal);
        EXPECT_EQ(gColor, c.color);
        EXPECT_EQ(gResolution, c.resolution);
    }
}

TEST_F(MandelbrotViewTest, SurfaceAndPace) {
    open(640, 480);
    EXPECT_EQ(view->glView()->pixelFormat().depthBits(), 0);
    EXPECT_DOUBLE_EQ(view->animationTimeInterval(), 0.01);
    EXPECT_TRUE(view->hasConfigureSheet());
    EXPECT_TRUE(view->performGammaFade());
}

TEST_F(MandelbrotViewTest, TileSizeFollowsResolutionAndThePreviewWidth) {
    struct Case {
        double width;
        float resolution;
        int size;
    };
    const Case cases[] = {{640, 1, 64}, {640, 3, 256}, {640, 9, 512}, {640, -1, 32}, {319, 4, 32}, {320, 2, 128}};
    for (const Case& c : cases) {
        open(c.width, c.width * 0.75);
        gResolution = c.resolution;
        frames(1);
        EXPECT_EQ(TEXTURE_SIZE, c.size) << "width " << c.width << " Resolution " << c.resolution;
        EXPECT_EQ(flgPreview, c.width < 320 ? 1 : 0);
    }
}

TEST_F(MandelbrotViewTest, CrossingThePreviewWidthRestartsTheTour) {
    open(640, 480);
    gResolution = 2;
    frames(5);
    ASSERT_EQ(LOOP, kFirstTile + 5);
    view->setFrameSize({200, 150});
    frames(1);
    EXPECT_EQ(flgPreview, 1);
    EXPECT_EQ(TEXTURE_SIZE, 32);
    EXPECT_EQ(LOOP, kFirstTile + 1);
    frames(3);
    view->setFrameSize({800, 600});
    frames(1);
    EXPECT_EQ(flgPreview, 0);
    EXPECT_EQ(TEXTURE_SIZE, 128);
    EXPECT_EQ(LOOP, kFirstTile + 1);
}

TEST_F(MandelbrotViewTest, SheetShowsTheLiveValuesButNotTheFractal) {
    open(640, 480);
    gSpeed = 37.8f;
    gColor = 3;
    gResolution = 2;
    gFractal = 1;
    Window* sheet = view->configureSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title, "Mandelbrot");
    EXPECT_EQ(sheet->controlForKey("Speed")->intValue(), 37);
    EXPECT_EQ(sheet->controlForKey("Color")->indexOfSelectedItem(), 3);
    EXPECT_EQ(sheet->controlForKey("Resolution")->indexOfSelectedItem(), 2);
    Control* fractal = sheet->controlForKey("Fractal");
    ASSERT_NE(fractal, nullptr);
    EXPECT_NE(fractal->indexOfSelectedItem(), 1) << "the Fractal choice is not set from the setting";

    // Any change reads every control back, the Fractal choice with them.
    fractal->selectItemAtIndex(1);
    sheet->controlForKey("Speed")->setFloatValue(55.5f);
    ASSERT_TRUE(sheet->controlForKey("Speed")->sendAction());
    EXPECT_EQ(gSpeed, 55);
    EXPECT_EQ(gFractal, 1);
    EXPECT_EQ(gColor, 3);
    EXPECT_EQ(gResolution, 2);
}

TEST_F(MandelbrotViewTest, ClosingTheSheetStoresAndRestartsTheTour) {
    open(640, 480);
    frames(6);
    ASSERT_EQ(LOOP, kFirstTile + 6);
    Window* sheet = view->configureSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->controlForKey("Resolution")->selectItemAtIndex(0);
    sheet->controlForKey("Color")->selectItemAtIndex(1);
    ASSERT_TRUE(sheet->controlForKey("Color")->sendAction());
    ASSERT_TRUE(sheet->controlNamed("okButton")->sendAction());
    EXPECT_TRUE(sheet->ended());

    ScreenSaverDefaults::resetCache();
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName("Mandelbrot");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->floatForKey("Speed"), 100);
    EXPECT_EQ(store->floatForKey("Color"), 1);
    EXPECT_EQ(store->floatForKey("Resolution"), 0);
    EXPECT_TRUE(store->objectForKey("Fractal").has_value());

    frames(1);
    EXPECT_EQ(LOOP, kFirstTile + 1);
    EXPECT_EQ(TEXTURE_SIZE, 32);
    EXPECT_EQ(gNOWCOLOR, 1);
}

TEST_F(MandelbrotViewTest, TileIsDrawnInItsPlaceOfTheMosaic) {
    open(320, 240);
    frames(1);
    ASSERT_TRUE(view->glView()->openGLContext()->makeCurrentContext());
    glClear(GL_COLOR_BUFFER_BIT);
    NOWPATTERN = 0;  // the overview: its corner tiles are all outside the set
    COUNTCHANNEL = 0;
    LOOP = 32;
    doRedraw();
    std::vector<uint8_t> picture = view->glView()->readPixels();
    ASSERT_EQ(picture.size(), 320u * 240 * 4);
    // Tile 32 is the leftmost of the lowest visible row (row 1 is built as a
    // margin just below the view): the lowest, leftmost 20 x 20 pixels
    // (the picture is read back top row first).
    int litInside = 0, litOutside = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const uint8_t* p = &picture[((239 - y) * 320 + x) * 4];
            if ((p[0] | p[1] | p[2]) == 0) continue;
            ++(x < 20 && y < 20 ? litInside : litOutside);
        }
    EXPECT_EQ(litInside, 20 * 20);
    EXPECT_EQ(litOutside, 0);
}

// Texture row 0 is a tile's bottom and column 0 its left: every tile drawn
// with a 2 x 2 texture shows its four texels in the matching quarters.
TEST_F(MandelbrotViewTest, TileTexturesStandUpright) {
    open(320, 240);
    frames(1);
    ASSERT_TRUE(view->glView()->openGLContext()->makeCurrentContext());
    const unsigned char texels[16] = {255, 0, 0, 255, 0, 255, 0, 255,        // row 0: red, green
                                      0, 0, 255, 255, 255, 255, 255, 255};  // row 1: blue, white
    for (int i = 0; i < 256; ++i) {
        glBindTexture(GL_TEXTURE_2D, mandelbrot_texture[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    drawPolygon(0, false, 0, 0, 1, 0, 0);
    const std::vector<uint8_t> picture = view->glView()->readPixels();
    ASSERT_EQ(picture.size(), 320u * 240 * 4);
    // Tiles are 20 x 20 pixels here; y counts from the bottom (the picture is read back top row first).
    int wrong = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const uint8_t* p = &picture[((239 - y) * 320 + x) * 4];
            const unsigned char* want = &texels[((y % 20 >= 10) * 2 + (x % 20 >= 10)) * 4];
            wrong += p[0] != want[0] || p[1] != want[1] || p[2] != want[2];
        }
    EXPECT_EQ(wrong, 0);
}

// A tile is drawn with its texture coordinates running exactly to 1.0; with
// the default repeat a texel there would come from the opposite edge.
TEST_F(MandelbrotViewTest, TileTexturesClampToTheirEdges) {
    open(320, 240);
    frames(1);
    ASSERT_TRUE(view->glView()->openGLContext()->makeCurrentContext());
    TEXTURE_SIZE = 32;
    std::vector<unsigned char> buffer(kMaxTextureSize * kMaxTextureSize * 4);
    glBindTexture(GL_TEXTURE_2D, mandelbrot_texture[0]);
    ASSERT_TRUE(makeMandelbrot(buffer.data(), 0, 0));
    GLint wrapS = 0, wrapT = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    EXPECT_EQ(wrapS, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(wrapT, GL_CLAMP_TO_EDGE);
}

// The tour draws from random(): a start takes the pattern, then (Color 4) the
// tint; a new pattern redraws the pattern until it differs, then the tint.
TEST_F(MandelbrotViewTest, RandomDrawsPatternThenTint) {
    srandom(2024);
    const long firstPattern = random() % 30, firstTint = random() % 4;
    long nextPattern, nextTint;
    do nextPattern = random() % 30; while (nextPattern == firstPattern);
    do nextTint = random() % 4; while (nextTint == firstTint);

    srandom(2024);
    open(320, 240);
    gColor = 4;
    frames(1);
    EXPECT_EQ(NOWPATTERN, firstPattern);
    EXPECT_EQ(gNOWCOLOR, firstTint);
    SCENE = 1;
    COUNTCHANNEL = 10;
    count = 101;
    doRedraw();
    EXPECT_EQ(NOWPATTERN, nextPattern);
    EXPECT_EQ(gNOWCOLOR, nextTint);
}

}  // namespace
