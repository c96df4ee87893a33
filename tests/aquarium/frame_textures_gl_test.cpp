// SPDX-License-Identifier: MIT
// The cache's pictures in real textures: loaded from a "cmp" resource on first
// show, cleared to one transparent texel when released, the texture name kept.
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

void cacheStep(std::initializer_list<int> shown) {
    beginFrameCacheStep();
    for (int f : shown) markFrameShown(f);
    runFrameCacheStep();
}
}  // namespace

using FrameTextures = TankTest;

TEST_F(FrameTextures, ShownFrameIsUploadedAndReleasedToATransparentTexel) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    const uint32_t attrs[] = {kPFAAccelerated, 0};
    View root;
    auto* view = static_cast<OpenGLView*>(root.addSubview(std::make_unique<OpenGLView>(Rect{}, PixelFormat(attrs))));
    view->setFrameSize({4, 4});
    ASSERT_TRUE(view->openGLContext()->makeCurrentContext());
    glGenTextures(kTextureNames, fish_texture);

    ScratchDir dir;
    saverkit::SgiPicture picture{2, 3, 4, std::vector<uint8_t>(2 * 3 * 4, 200)};
    const std::vector<uint8_t> file = saverkit::packContainer(saverkit::encodeSgi(picture, saverkit::SgiStorage::Plain));
    std::string error;
    ASSERT_TRUE(saverkit::writeFileAtomically(dir.file("f.cmp"), file, &error)) << error;
    REGISTNAME(dir.file("f.cmp").c_str(), 5);
    REGISTNAME(dir.file("missing.cmp").c_str(), 6);
    frameTextureOps = {loadFrameTexture, releaseFrameTexture};

    cacheStep({5, 6});
    EXPECT_EQ(textureWidth(fish_texture[5]), 2);
    EXPECT_EQ(textureWidth(fish_texture[6]), 0);  // unreadable: left as it was
    for (int idle = 0; idle < 10; ++idle) cacheStep({});
    // Released: the picture gives way to one transparent texel, which frees
    // its storage; the name stays.
    EXPECT_EQ(textureWidth(fish_texture[5]), 1);
    uint8_t texel[4] = {9, 9, 9, 9};
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    EXPECT_EQ(texel[3], 0);
    EXPECT_EQ(glIsTexture(fish_texture[5]), GL_TRUE);

    glDeleteTextures(kTextureNames, fish_texture);
    view->removeFromSuperview();
}

TEST_F(FrameTextures, TheEnhancedStoreKeepsAPictureTheCacheLetsGoAndTrimsIt) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    const uint32_t attrs[] = {kPFAAccelerated, 0};
    View root;
    auto* view = static_cast<OpenGLView*>(root.addSubview(std::make_unique<OpenGLView>(Rect{}, PixelFormat(attrs))));
    view->setFrameSize({4, 4});
    ASSERT_TRUE(view->openGLContext()->makeCurrentContext());
    glGenTextures(kTextureNames, fish_texture);

    // 8 x 8, transparent but for one opaque texel at (2, 5).
    ScratchDir dir;
    saverkit::SgiPicture picture{8, 8, 4, std::vector<uint8_t>(8 * 8 * 4, 0)};
    for (int c = 0; c < 4; ++c) picture.samples[(5 * 8 + 2) * 4 + c] = 255;
    const std::vector<uint8_t> file = saverkit::packContainer(saverkit::encodeSgi(picture, saverkit::SgiStorage::Plain));
    std::string error;
    ASSERT_TRUE(saverkit::writeFileAtomically(dir.file("f.cmp"), file, &error)) << error;
    REGISTNAME(dir.file("f.cmp").c_str(), 5);
    REGISTNAME(dir.file("missing.cmp").c_str(), 6);
    frameTextureOps = {loadFrameTexture, releaseFrameTexture};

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

    glDeleteTextures(kTextureNames, fish_texture);
    view->removeFromSuperview();
}
