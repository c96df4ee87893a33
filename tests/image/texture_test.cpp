// SPDX-License-Identifier: MIT
// LoadTextureCMP read back from a headless GL context.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "image_fixtures.h"
#include "lumora/failure.h"
#include "lumora/log.h"
#include "lumora_test.h"
#include "saverkit/image.h"
#include "saverkit/texture.h"

using namespace image_test;

namespace {

// Gives a test a current GL context, two texture names, a scratch folder and a record of log
// lines. Module failure and log sink are global state, so they are reset on both sides of a test.
class TextureLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here prevents the test body from running, but TearDown still runs, which is why
        // it asks gl_.ok() again before calling GL.
        if (!gl_.ok()) GTEST_SKIP() << "no headless GL: " << gl_.error();
        ASSERT_TRUE(currentGLDriver()->makeCurrent());
        glGenTextures(2, names_);
        clearModuleFailure();
        setLogSink([this](std::string_view module, std::string_view text) {
            logged_.push_back(std::string(module) + ": " + std::string(text));
        });
    }
    void TearDown() override {
        // The sink captures this, so it has to be removed before the fixture is destroyed.
        setLogSink(nullptr);
        clearModuleFailure();
        if (gl_.ok()) glDeleteTextures(2, names_);
    }

    // The RGBA texels and size of texture name.
    Bytes texels(unsigned name, int* width, int* height) {
        // The texture stays bound after the call. Tests rely on that when they query its
        // parameters afterwards.
        glBindTexture(GL_TEXTURE_2D, name);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, height);
        Bytes out(static_cast<size_t>(*width) * *height * 4);
        // Rows are packed without padding, so the data fits the buffer of width * height * 4
        // bytes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        if (!out.empty()) glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    }

    // Writes a container holding a plain image and returns its path. The planes are given channel
    // by channel, not pixel by pixel.
    std::string picture(const std::string& name, int xsize, int ysize, int zsize, const Bytes& planes) {
        const std::string path = dir_.file(name);
        writeBytes(path, container(plainSgi(xsize, ysize, zsize, planes)));
        return path;
    }

    HeadlessGL gl_;
    ScratchDir dir_;
    // GL ignores the name 0 on deletion, so TearDown can pass these even if SetUp stopped before
    // generating them.
    unsigned names_[2] = {};
    std::vector<std::string> logged_;
};

TEST_F(TextureLoadTest, UploadsRgbaWithTheModulesFilterAndModulate) {
    // 3 x 1 RGB, and 1 x 2 grey with alpha.
    const std::string rgb = picture("rgb.cmp", 3, 1, 3, {10, 20, 30, 11, 21, 31, 12, 22, 32});
    const std::string grey = picture("ga.cmp", 1, 2, 2, {100, 200, 7, 8});
    const saverkit::TextureSet set{names_, GL_LINEAR, saverkit::TextureFailurePolicy::StopModule, "fireworks"};
    ASSERT_TRUE(saverkit::LoadTextureCMP(set, rgb.c_str(), 0));
    ASSERT_TRUE(saverkit::LoadTextureCMP(set, grey.c_str(), 1));

    int w = 0, h = 0;
    // The planes are 10 20 30, 11 21 31 and 12 22 32, so the first texel is 10, 11, 12 with alpha
    // 255.
    EXPECT_EQ(texels(names_[0], &w, &h), (Bytes{10, 11, 12, 255, 20, 21, 22, 255, 30, 31, 32, 255}));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 1);
    GLint minFilter = 0, magFilter = 0, envMode = 0;
    // This asks about the texture that texels has just bound, names_[0], so it must come before
    // the next texels call.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
    EXPECT_EQ(envMode, GL_MODULATE);

    // Grey 100 and 200 fill the colours, and the second plane supplies the alphas 7 and 8.
    EXPECT_EQ(texels(names_[1], &w, &h), (Bytes{100, 100, 100, 7, 200, 200, 200, 8}));
    EXPECT_FALSE(pendingModuleFailure());
}

TEST_F(TextureLoadTest, SecondLoadIntoOneIndexReplacesTheFirst) {
    const std::string first = picture("first.cmp", 2, 2, 1, {1, 2, 3, 4});
    const std::string second = picture("second.cmp", 1, 1, 1, {99});
    const saverkit::TextureSet set{names_, GL_NEAREST, saverkit::TextureFailurePolicy::LeaveEntry, "aquarium"};
    ASSERT_TRUE(saverkit::LoadTextureCMP(set, first.c_str(), 0));
    ASSERT_TRUE(saverkit::LoadTextureCMP(set, second.c_str(), 0));
    int w = 0, h = 0;
    // Comparing the whole vector checks the size too: a texture left at 2 x 2 would return 16
    // bytes, not 4.
    EXPECT_EQ(texels(names_[0], &w, &h), (Bytes{99, 99, 99, 255}));
    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(minFilter, GL_NEAREST);
}

TEST_F(TextureLoadTest, LeaveEntryKeepsTheTextureAndGoesOn) {
    const std::string good = picture("good.cmp", 1, 1, 1, {42});
    const std::string broken = dir_.file("broken.cmp");
    // Twenty equal bytes do not form a container, so this covers a file that exists but cannot be
    // decoded, next to the missing file and the null path.
    writeBytes(broken, Bytes(20, 0xEE));
    const saverkit::TextureSet set{names_, GL_NEAREST, saverkit::TextureFailurePolicy::LeaveEntry, "aquarium"};
    ASSERT_TRUE(saverkit::LoadTextureCMP(set, good.c_str(), 0));
    glBindTexture(GL_TEXTURE_2D, names_[1]);  // failures must not rebind either

    // The captured lines are dropped; the capture just keeps the expected messages out of the test
    // output.
    stderrLinesOf([&] {
        EXPECT_FALSE(saverkit::LoadTextureCMP(set, broken.c_str(), 0));
        EXPECT_FALSE(saverkit::LoadTextureCMP(set, dir_.file("missing.cmp").c_str(), 0));
    });
    EXPECT_FALSE(saverkit::LoadTextureCMP(set, nullptr, 0));
    GLint bound = 0;
    // The binding must be read before texels is called, since texels binds names_[0] itself.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<unsigned>(bound), names_[1]);
    int w = 0, h = 0;
    EXPECT_EQ(texels(names_[0], &w, &h), (Bytes{42, 42, 42, 255}));
    EXPECT_FALSE(pendingModuleFailure());
    // Under this policy a failure shows in the return value, with no pending module failure and no
    // log line.
    EXPECT_TRUE(logged_.empty());
}

TEST_F(TextureLoadTest, StopModuleReportsWhichPictureFailed) {
    const saverkit::TextureSet set{names_, GL_LINEAR, saverkit::TextureFailurePolicy::StopModule, "warp"};
    const std::string missing = dir_.file("inseki.cmp");
    stderrLinesOf([&] { EXPECT_FALSE(saverkit::LoadTextureCMP(set, missing.c_str(), 0)); });
    ASSERT_TRUE(pendingModuleFailure());
    // The message must carry both the module's name and the full path, so that a user can tell
    // which picture is at fault.
    EXPECT_NE(pendingModuleFailure()->find("warp: "), std::string::npos);
    EXPECT_NE(pendingModuleFailure()->find(missing), std::string::npos);
    // A fatal check, because the next line indexes the first entry.
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_NE(logged_[0].find(missing), std::string::npos);

    // A resource that was not found at all fails the same way.
    clearModuleFailure();
    // With no path to quote, the message has to identify the picture by its index. Clearing first
    // ensures that the failure found below comes from this call and not from the missing file.
    EXPECT_FALSE(saverkit::LoadTextureCMP(set, nullptr, 3));
    ASSERT_TRUE(pendingModuleFailure());
    EXPECT_NE(pendingModuleFailure()->find("texture 3"), std::string::npos);
}

}  // namespace
