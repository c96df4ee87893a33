// SPDX-License-Identifier: MIT
// The fragment programs that draw the harbour's reflections and the water's
// ripples in one pass give the picture the geometry and the second pass it
// replaces give.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "harbour_backdrop.h"
#include "lumora_test.h"
#include "offscreen_target.h"

using namespace fireworks;

namespace {

constexpr int kWidth = 160, kHeight = 120;

class WaterProgramsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        target.emplace(kWidth, kHeight, GL_RGBA16F, GL_HALF_FLOAT);
        ASSERT_TRUE(target->complete());
        picture = makePicture();
    }
    void TearDown() override {
        reflection.release();
        water.release();
        target.reset();
        glDeleteTextures(1, &picture);
    }

    // Columns and rows of different colours, so a strip moved sideways or a
    // row read from the wrong place shows.
    static GLuint makePicture() {
        constexpr int kSize = 64;
        std::vector<unsigned char> pixels(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                unsigned char* p = &pixels[static_cast<size_t>(y * kSize + x) * 4];
                p[0] = static_cast<unsigned char>((x * 37) % 256);
                p[1] = static_cast<unsigned char>((y * 53) % 256);
                p[2] = static_cast<unsigned char>(((x / 4 + y / 4) % 2) * 255);
                p[3] = static_cast<unsigned char>(160 + (x % 3) * 40);
            }
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindTexture(GL_TEXTURE_2D, 0);
        return name;
    }

    // The picture drawn by draw over a grey ground, seen by a camera above
    // the water looking across it.
    std::vector<float> drawn(const std::function<void()>& draw) {
        glClearColor(0.1f, 0.1f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-1.33, 1.33, -1, 1, 2, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(12, 1, 0, 0);
        glTranslatef(0, -0.2f, -1);
        draw();
        std::vector<float> pixels(kWidth * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_FLOAT, pixels.data());
        return pixels;
    }

    // Both pictures agree but for a few pixels along the strips' edges, and
    // show something (not the bare ground).
    static void expectAlike(const std::vector<float>& a, const std::vector<float>& b) {
        int differ = 0, shown = 0;
        for (size_t i = 0; i < a.size(); i += 4) {
            float worst = 0;
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::fabs(a[i + c] - b[i + c]));
            differ += worst > 0.02f;
            shown += std::fabs(a[i] - 0.1f) > 0.02f;
        }
        EXPECT_LT(differ, kWidth * kHeight / 100) << "pixels that differ";
        EXPECT_GT(shown, kWidth * kHeight / 10) << "pixels drawn";
    }

    HeadlessGL gl;
    std::optional<OffscreenTarget> target;
    GLuint picture = 0;
    RippledReflection reflection;
    RipplingWater water;
};

TEST_F(WaterProgramsTest, AReflectionCutPerPixelMatchesItsStrips) {
    for (bool round : {false, true}) {
        SCOPED_TRACE(round ? "round" : "flat");
        BandLayout band;
        band.round = round;
        band.distance = 8;
        band.width = round ? 30 : 12;
        band.repeats = round ? 2.5f : 1;
        auto reflected = [&](RippledReflection* program) {
            return drawn([&] { drawMirroredBand(band, picture, 1.5f, 0.9f, 0.3f, 1.2f, 3.7, program); });
        };
        expectAlike(reflected(nullptr), reflected(&reflection));
    }
}

TEST_F(WaterProgramsTest, RipplesAddedWithTheWaterMatchASecondPass) {
    for (bool round : {false, true}) {
        SCOPED_TRACE(round ? "round" : "flat");
        WaterLight light{{0.3f, 0.2f, 1.5f}, 12.5, 0.4f, {1, 0.6f, 0.3f}};
        // Strong ripples, so a difference shows against the water's colour.
        glBindTexture(GL_TEXTURE_2D, picture);
        auto rippled = [&](RipplingWater* program) {
            return drawn([&] { drawWaterSurface(round, round ? 12 : -9, light, picture, program); });
        };
        expectAlike(rippled(nullptr), rippled(&water));
    }
}

}  // namespace
