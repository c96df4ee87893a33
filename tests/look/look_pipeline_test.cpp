// SPDX-License-Identifier: MIT
// The pipeline's stages as a module uses them, drawn on Mesa's software
// renderer and read back: each shows the property it exists for.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "lumora/aspect_projection.h"
#include "lumora/gl_saver_view.h"
#include "lumora_test.h"

namespace {
const uint32_t kFormat[] = {kPFAAccelerated, 0};
constexpr int kSize = 64;

using Drawing = std::function<void(LookPipeline&)>;

// A view whose enhanced drawing is whatever the test hands it.
class StageView : public GLSaverView {
public:
    StageView() : GLSaverView("circles", kFormat) {}
    Drawing drawing;

protected:
    bool hasEnhancedDrawing() const override { return true; }
    EnhancedTick enhancedTick() const override { return EnhancedTick::StepOnly; }
    void setUpGL(int, int) override {}
    void drawFrame() override {}
    void drawEnhanced(const DisplayFrame&) override { drawing(pipeline()); }
};

// The picture after one engine frame and one picture per drawing, with a
// tenth of a second between pictures; red channel, indexed [y][x] from the
// bottom row, as GL counts.
class Pictures {
public:
    Pictures() {
        view_.initWithFrame(Rect{0, 0, kSize, kSize}, false);
        view_.setFrameSize(Size{kSize, kSize});
        view_.animateOneFrame();
    }
    std::vector<std::vector<int>> draw(const Drawing& drawing) {
        view_.drawing = drawing;
        view_.drawDisplayFrame(DisplayFrame{0, 0.1, 0.1});
        const std::vector<uint8_t> rgba = view_.glView()->readPixels();
        std::vector<std::vector<int>> red(kSize, std::vector<int>(kSize));
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) red[y][x] = rgba[((kSize - 1 - y) * kSize + x) * 4];
        return red;
    }

private:
    StageView view_;
};

// Pixel coordinates as scene units: x, y from the bottom left.
void pixelProjection() { loadOrtho(ViewVolume{0, kSize, 0, kSize, -1, 1}); }

Drawing sprite(float x, float y, float radius, float light, SceneSettings scene = {}, ToneMapping tone = {},
               BloomSettings bloom = {}) {
    return [=](LookPipeline& p) {
        p.beginScene(scene);
        p.setToneMapping(tone);
        p.setBloom(bloom);
        pixelProjection();
        GlowSprites sprites;
        sprites.add(x, y, 0, radius, light, light, light);
        p.drawSprites(sprites);
    };
}
}  // namespace

TEST(LookPipeline, ASpriteFallsOffSmoothlyFromItsCentreToNothingAtItsRadius) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    Pictures pictures;
    const auto red = pictures.draw(sprite(32, 32, 12, 0.8f, {}, ToneMapping{1, 1}));
    const std::vector<int>& row = red[32];
    EXPECT_GT(row[32], 150);
    for (int x = 33; x < 44; ++x) EXPECT_LE(row[x], row[x - 1]) << x;
    EXPECT_GT(row[38], 0);
    EXPECT_LT(row[38], row[32]);
    for (int x = 45; x < kSize; ++x) EXPECT_EQ(row[x], 0) << x;
    EXPECT_EQ(red[32][20], red[32][43] > 0 ? red[32][20] : 0);  // round both ways
    EXPECT_EQ(red[20][32], 0);
}

TEST(LookPipeline, ToneMappingKeepsOverlappingLightFromClippingToFlatWhite) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    Pictures pictures;
    auto whitePixels = [](const std::vector<std::vector<int>>& red) {
        int count = 0;
        for (const auto& row : red) count += static_cast<int>(std::count(row.begin(), row.end(), 255));
        return count;
    };
    const ToneMapping clip{1, 1};
    const auto clipped = pictures.draw(sprite(32, 32, 20, 6, {}, clip));
    const auto mapped = pictures.draw(sprite(32, 32, 20, 6));
    EXPECT_GT(whitePixels(clipped), 200);
    EXPECT_LT(whitePixels(mapped), 20);
    // Bright to its middle: the values still rise towards the centre.
    std::set<int> bright;
    for (int x = 20; x <= 32; ++x) bright.insert(mapped[32][x]);
    EXPECT_GE(bright.size(), 6u);
    // Below the knee a colour passes unchanged.
    const auto dim = pictures.draw([](LookPipeline& p) {
        p.beginScene();
        glColor3f(0.5f, 0.5f, 0.5f);
        glRectf(-1, -1, 1, 1);
    });
    EXPECT_NEAR(dim[10][10], 128, 1);
}

TEST(LookPipeline, TheOffscreenPictureHoldsLightAboveFullWhite) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    Pictures pictures;
    // Light of 2 seen at a quarter exposure is half grey; 8 bits would have
    // clipped it to 1 first and shown a quarter.
    auto twoTimesWhite = [](bool highRange) {
        return [highRange](LookPipeline& p) {
            SceneSettings scene;
            scene.highRange = highRange;
            p.beginScene(scene);
            p.setToneMapping(ToneMapping{0.25f, 1});
            glColor3f(2, 2, 2);
            glRectf(-1, -1, 1, 1);
        };
    };
    EXPECT_NEAR(pictures.draw(twoTimesWhite(true))[5][5], 128, 1);
    EXPECT_NEAR(pictures.draw(twoTimesWhite(false))[5][5], 64, 1);
}

TEST(LookPipeline, FeatheredLinesHaveASolidCoreAndSoftEdges) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    Pictures pictures;
    const auto red = pictures.draw([](LookPipeline& p) {
        p.beginScene();
        pixelProjection();
        FeatheredLines lines;
        lines.setWidth(2, 3);
        lines.add({8, 32, 0, 0.6f, 0.6f, 0.6f, 1}, {56, 32, 0, 0.6f, 0.6f, 0.6f, 1});
        p.drawLines(lines);
    });
    // Across the line at x = 32: full in the core, falling over three pixels.
    EXPECT_NEAR(red[31][32], 153, 2);
    EXPECT_NEAR(red[32][32], 153, 2);
    EXPECT_GT(red[34][32], 0);
    EXPECT_LT(red[34][32], 150);
    EXPECT_LT(red[35][32], red[34][32]);
    EXPECT_EQ(red[37][32], 0);
    EXPECT_EQ(red[26][32], 0);
    // The ends fade out past the end points too.
    EXPECT_GT(red[32][56], 0);
    EXPECT_LT(red[32][57], red[32][54]);
    EXPECT_EQ(red[32][61], 0);

    // Without faded ends a line stops at its end points, its core unchanged.
    const auto cut = pictures.draw([](LookPipeline& p) {
        p.beginScene();
        pixelProjection();
        FeatheredLines lines;
        lines.setWidth(2, 3);
        lines.setFadedEnds(false);
        lines.add({8, 32, 0, 0.6f, 0.6f, 0.6f, 1}, {56, 32, 0, 0.6f, 0.6f, 0.6f, 1});
        p.drawLines(lines);
    });
    EXPECT_NEAR(cut[32][32], 153, 2);
    EXPECT_NEAR(cut[32][54], 153, 2);
    EXPECT_EQ(cut[32][57], 0);
    EXPECT_EQ(cut[32][6], 0);
}

// A closed figure with a turn far sharper than a mitre can join: its long
// sides keep their full width right up to the tip instead of being pinched.
TEST(LookPipeline, FeatheredLinesKeepTheirWidthIntoASharpTurn) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    Pictures pictures;
    const auto red = pictures.draw([](LookPipeline& p) {
        p.beginScene();
        pixelProjection();
        FeatheredLines lines;
        lines.setWidth(2, 2);
        lines.setBlend(GlowBlend::Over);  // where the sides meet they do not add up
        const float c = 0.6f;
        lines.addStrip({{4, 20, 0, c, c, c, 1}, {60, 24, 0, c, c, c, 1}, {60, 48, 0, c, c, c, 1}}, true);
        p.drawLines(lines);
    });
    // Along the bottom side, from near the sharp corner at (4, 20) to its far
    // end, each column holds the light of the full width: a core of 2 pixels
    // and two feathers of 2 that fade linearly, 4 pixels' worth.
    for (int x = 24; x <= 52; x += 4) {
        const int y = static_cast<int>(20 + (x - 4) * 4.0 / 56);
        int light = 0;
        for (int row = y - 4; row <= y + 4; ++row) light += red[row][x];
        EXPECT_NEAR(light, 4 * 153, 60) << "x " << x;
    }
}

TEST(LookPipeline, BloomSpreadsABrightPointIntoAHaloWithTheModulesStrength) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    Pictures pictures;
    const auto none = pictures.draw(sprite(32, 32, 2, 20));
    const auto weak = pictures.draw(sprite(32, 32, 2, 20, {}, {}, BloomSettings{0.3f, 1}));
    const auto strong = pictures.draw(sprite(32, 32, 2, 20, {}, {}, BloomSettings{1.5f, 1}));
    EXPECT_EQ(none[32][44], 0);
    EXPECT_GT(weak[32][44], 0);
    EXPECT_GT(strong[32][44], weak[32][44]);
    // Nothing below the threshold blooms.
    const auto dim = pictures.draw(sprite(32, 32, 2, 0.5f, {}, {}, BloomSettings{1.5f, 1}));
    EXPECT_EQ(dim[32][44], 0);
}

TEST(LookPipeline, TrailsFadeByHalfEachHalfLifeInsteadOfBeingCleared) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    Pictures pictures;
    SceneSettings trails;
    trails.trailHalfLife = 0.1;  // the time between the test's pictures
    const ToneMapping linear{1, 1};
    const auto first = pictures.draw(sprite(16, 32, 6, 0.8f, trails, linear));
    const auto second = pictures.draw(sprite(48, 32, 6, 0.8f, trails, linear));
    EXPECT_NEAR(second[32][16], first[32][16] / 2, 2);
    EXPECT_NEAR(second[32][48], first[32][16], 2);
    // Without trails the scene starts cleared.
    const auto cleared = pictures.draw(sprite(48, 32, 6, 0.8f, {}, linear));
    EXPECT_EQ(cleared[32][16], 0);
}

TEST(LookPipeline, MultisamplingSmoothsTheEdgesOfOrdinaryGeometry) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    Pictures pictures;
    auto triangle = [](int samples) {
        return [samples](LookPipeline& p) {
            SceneSettings scene;
            scene.samples = samples;
            p.beginScene(scene);
            p.setToneMapping(ToneMapping{1, 1});
            pixelProjection();
            glColor3f(1, 1, 1);
            glBegin(GL_TRIANGLES);
            glVertex2f(4, 4);
            glVertex2f(60, 10);
            glVertex2f(20, 60);
            glEnd();
        };
    };
    auto inBetween = [](const std::vector<std::vector<int>>& red) {
        int count = 0;
        for (const auto& row : red)
            for (int v : row) count += v > 20 && v < 235;
        return count;
    };
    EXPECT_EQ(inBetween(pictures.draw(triangle(0))), 0);
    EXPECT_GT(inBetween(pictures.draw(triangle(4))), 40);
}

TEST(AspectProjection, FitsTheDesignedVolumeToThePicturesShape) {
    const ViewVolume designed{-0.6, 0.6, -0.45, 0.45, 1, 10};  // 4:3
    const struct {
        double width, height;
        AspectFit fit;
        ViewVolume expected;
    } cases[] = {
        {800, 600, AspectFit::Contain, designed},
        {1600, 600, AspectFit::Contain, {-1.2, 1.2, -0.45, 0.45, 1, 10}},
        {400, 600, AspectFit::Contain, {-0.6, 0.6, -0.9, 0.9, 1, 10}},
        {1600, 600, AspectFit::Cover, {-0.6, 0.6, -0.225, 0.225, 1, 10}},
        {400, 600, AspectFit::Cover, {-0.3, 0.3, -0.45, 0.45, 1, 10}},
        {0, 600, AspectFit::Contain, designed},
    };
    for (const auto& c : cases) {
        const ViewVolume v = fitViewVolume(designed, c.width, c.height, c.fit);
        EXPECT_NEAR(v.left, c.expected.left, 1e-9) << c.width << "x" << c.height;
        EXPECT_NEAR(v.right, c.expected.right, 1e-9) << c.width << "x" << c.height;
        EXPECT_NEAR(v.bottom, c.expected.bottom, 1e-9) << c.width << "x" << c.height;
        EXPECT_NEAR(v.top, c.expected.top, 1e-9) << c.width << "x" << c.height;
    }
    const ViewVolume p = perspectiveVolume(90, 1280, 720, 1, 100);
    EXPECT_NEAR(p.top, 1, 1e-9);
    EXPECT_NEAR(p.right / p.top, 1280.0 / 720.0, 1e-9);
}

TEST(LookPipeline, TheKeptLayerKeepsWhatWasPaintedUntilItIsCleared) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    Pictures pictures;
    // Paints a square at x into the layer (when asked), then shows the layer.
    auto picture = [](int paintAt) {
        return [=](LookPipeline& p) {
            ASSERT_TRUE(p.beginKeptLayer());
            if (paintAt >= 0) {
                pixelProjection();
                glColor3f(1, 1, 1);
                glRectf(static_cast<float>(paintAt), 28, static_cast<float>(paintAt + 8), 36);
            }
            p.endKeptLayer();
            p.drawKeptLayer();
        };
    };
    pictures.draw(picture(8));
    const auto both = pictures.draw(picture(40));
    EXPECT_EQ(both[32][12], 255) << "what an earlier picture painted is still there";
    EXPECT_EQ(both[32][44], 255);
    EXPECT_EQ(both[32][28], 0);
    const auto unchanged = pictures.draw(picture(-1));
    EXPECT_EQ(unchanged, both);
    pictures.draw([](LookPipeline& p) { p.clearKeptLayer(0.5f, 0, 0); });
    const auto cleared = pictures.draw(picture(-1));
    EXPECT_NEAR(cleared[32][12], 128, 1) << "cleared to its clear colour";
    EXPECT_NEAR(cleared[5][5], 128, 1);
}
