// SPDX-License-Identifier: MIT
// The cache's pictures in real textures: loaded from a "cmp" resource on first
// show; on release the texture, storage and all, is kept for the next picture
// of its size, a bounded number of them, and the frame gets an empty name.
#include <GL/gl.h>

#include "creature_pictures.h"
#include "lumora/gl_view.h"
#include "lumora_test.h"
#include "saverkit/image_writer.h"
#include "tank_fixture.h"
#include "texture_cache.h"

using namespace aquarium;

namespace {
int textureWidth(unsigned name) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
}

int firstSample(unsigned name) {
    glBindTexture(GL_TEXTURE_2D, name);
    uint8_t texels[4 * 4 * 4] = {};
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    return texels[0];
}

void cacheStep(std::initializer_list<int> shown) {
    beginFrameCacheStep();
    for (int f : shown) markFrameShown(f);
    runFrameCacheStep();
}

// A width x height picture whose every sample is `value`.
std::string writePicture(const ScratchDir& dir, const std::string& name, int width, int height, uint8_t value) {
    saverkit::SgiPicture picture{width, height, 4, std::vector<uint8_t>(static_cast<std::size_t>(width * height * 4), value)};
    const std::vector<uint8_t> file = saverkit::packContainer(saverkit::encodeSgi(picture, saverkit::SgiStorage::Plain));
    std::string error;
    EXPECT_TRUE(saverkit::writeFileAtomically(dir.file(name), file, &error)) << error;
    return dir.file(name);
}

class FrameTextures : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        ASSERT_TRUE(gl.ok()) << gl.error();
        const uint32_t attrs[] = {kPFAAccelerated, 0};
        view = static_cast<OpenGLView*>(root.addSubview(std::make_unique<OpenGLView>(Rect{}, PixelFormat(attrs))));
        view->setFrameSize({4, 4});
        ASSERT_TRUE(view->openGLContext()->makeCurrentContext());
        forgetKeptFrameTextures();
        glGenTextures(kTextureNames, fish_texture);
        frameTextureOps = {loadFrameTexture, releaseFrameTexture};
    }
    void TearDown() override {
        if (view != nullptr) {
            deleteKeptFrameTextures();
            glDeleteTextures(kTextureNames, fish_texture);
            view->removeFromSuperview();
        }
        TankTest::TearDown();
    }

    HeadlessGL gl;
    View root;
    OpenGLView* view = nullptr;
    ScratchDir dir;
};
}  // namespace

TEST_F(FrameTextures, ReleasedStorageGoesToTheNextPictureOfItsSize) {
    REGISTNAME(writePicture(dir, "a.cmp", 2, 3, 200).c_str(), 5);
    REGISTNAME(dir.file("missing.cmp").c_str(), 6);
    REGISTNAME(writePicture(dir, "b.cmp", 2, 3, 50).c_str(), 7);
    REGISTNAME(writePicture(dir, "wide.cmp", 4, 3, 100).c_str(), 8);

    cacheStep({5, 6});
    const unsigned first = fish_texture[5];
    EXPECT_EQ(textureWidth(first), 2);
    EXPECT_TRUE(frameTextureFilled[5]);
    EXPECT_EQ(textureWidth(fish_texture[6]), 0);  // unreadable: left as it was
    EXPECT_FALSE(frameTextureFilled[6]);

    for (int idle = 0; idle < 10; ++idle) cacheStep({});
    // Released: the frame shows nothing and its name is a new, empty one; the
    // picture's texture is kept with its storage. The unreadable frame had
    // nothing to keep.
    EXPECT_FALSE(frameTextureFilled[5]);
    EXPECT_NE(fish_texture[5], first);
    EXPECT_EQ(textureWidth(fish_texture[5]), 0);
    EXPECT_EQ(keptFrameTextureCount(), 1);
    EXPECT_EQ(textureWidth(first), 2);

    // A picture of another size gets a texture of its own; one of the kept
    // size is uploaded into the kept texture, which becomes its frame's name.
    cacheStep({8, 7});
    EXPECT_NE(fish_texture[8], first);
    EXPECT_EQ(firstSample(fish_texture[8]), 100);
    EXPECT_EQ(fish_texture[7], first);
    EXPECT_EQ(firstSample(first), 50);
    EXPECT_TRUE(frameTextureFilled[7]);
    EXPECT_EQ(keptFrameTextureCount(), 0);
}

TEST_F(FrameTextures, AtMostABoundOfReleasedTexturesIsKeptTheOldestDeleted) {
    const std::string picture = writePicture(dir, "a.cmp", 2, 2, 7);
    const int count = kKeptFrameTextures + 3;
    std::vector<unsigned> names;
    for (int f = 0; f < count; ++f) {
        loadFrameTexture(picture.c_str(), f);
        names.push_back(fish_texture[f]);
    }
    for (int f = 0; f < count; ++f) releaseFrameTexture(f);
    EXPECT_EQ(keptFrameTextureCount(), kKeptFrameTextures);
    for (int f = 0; f < count; ++f) EXPECT_EQ(glIsTexture(names[f]) == GL_TRUE, f >= 3) << f;

    deleteKeptFrameTextures();
    EXPECT_EQ(keptFrameTextureCount(), 0);
    EXPECT_EQ(glIsTexture(names[count - 1]), GL_FALSE);
}

TEST_F(FrameTextures, TheEnhancedStoreKeepsAPictureTheCacheLetsGoAndTrimsIt) {
    // 8 x 8, transparent but for one opaque texel at (2, 5).
    saverkit::SgiPicture picture{8, 8, 4, std::vector<uint8_t>(8 * 8 * 4, 0)};
    for (int c = 0; c < 4; ++c) picture.samples[(5 * 8 + 2) * 4 + c] = 255;
    const std::vector<uint8_t> file = saverkit::packContainer(saverkit::encodeSgi(picture, saverkit::SgiStorage::Plain));
    std::string error;
    ASSERT_TRUE(saverkit::writeFileAtomically(dir.file("f.cmp"), file, &error)) << error;
    REGISTNAME(dir.file("f.cmp").c_str(), 5);
    REGISTNAME(dir.file("missing.cmp").c_str(), 6);

    {
        CreaturePictures store;
        store.install();
        cacheStep({5, 6});
        ASSERT_TRUE(store.has(5));
        EXPECT_FALSE(store.has(6));  // unreadable: not shown
        EXPECT_EQ(store.decodes(), 1);
        // Only the texels round the opaque one, and the engine's texture untouched.
        EXPECT_EQ(textureWidth(store.find(5)->texture), 3);
        EXPECT_EQ(textureWidth(fish_texture[5]), 0);

        // The engine lets it go after ten idle ticks and loads it again when
        // it is shown again: the store still has it and decodes nothing.
        for (int idle = 0; idle < 10; ++idle) cacheStep({});
        EXPECT_EQ(countTexture[5], 0);
        cacheStep({5});
        EXPECT_TRUE(store.has(5));
        EXPECT_EQ(store.decodes(), 1);

        store.release();
        EXPECT_FALSE(store.has(5));
        EXPECT_EQ(frameTextureOps.load, &loadFrameTexture);
        EXPECT_EQ(frameTextureOps.release, &releaseFrameTexture);
    }
}
