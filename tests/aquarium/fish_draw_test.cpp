// SPDX-License-Identifier: MIT
// Painting the creatures: the draw order, the shark's tilt, sizes by kind
// and depth, and the picture mirrored by heading.
#include <GL/glu.h>

#include "fish_draw.h"
#include "fish_settings.h"
#include "fish_view_fixture.h"
#include "saverkit/image_writer.h"
#include "texture_cache.h"

using namespace aquarium;

TEST(FishDraw, FarthestFirstAndEqualDepthsInSlotOrder) {
    struct Case {
        const char* name;
        std::vector<float> z;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"all equal", {0, 0, 0, 0}, {0, 1, 2, 3}},
        {"near to far", {1, 0, -1, -2}, {3, 2, 1, 0}},
        {"ties among others", {0, -2, 0, 1, -2}, {1, 4, 2, 0, 3}},
        {"none", {}, {}},
    };
    // gCount is a global that other tests read too, so the value the loop overwrites is put back
    // at the end.
    const float savedCount = gCount;
    for (const Case& c : cases) {
        gCount = static_cast<float>(c.z.size());
        for (std::size_t i = 0; i < c.z.size(); ++i) fishdata[i].z = c.z[i];
        std::array<int, kFishSlots> order;
        const int n = fishDrawOrder(&order);
        // The array starts uninitialised, so only the n entries that fishDrawOrder reports may be
        // compared; with no creatures that is an empty range.
        EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + n), c.order) << c.name;
    }
    gCount = savedCount;
}

TEST(FishDraw, SharkTiltSizeAndMirror) {
    // The expected tilt is 90 - angle below 180 and 270 - angle from there on, wrapped into 0 to
    // 360: 290 gives -20, hence 340.
    const std::pair<float, float> tilts[] = {{90, 0}, {270, 0}, {70, 20}, {290, 340}, {0, 90}, {180, 90}};
    for (const auto& [angle, tilt] : tilts) EXPECT_FLOAT_EQ(sharkTilt(angle), tilt) << angle;

    struct Size {
        int kind;
        float z, scale;
    };
    // Kind C and the bubble have a fixed size; the others here follow 0.9 + 0.1 * z, so 1.0 at z 1
    // and 0.6 at z -3.
    const Size sizes[] = {{kKindC, 1, 0.5f},      {kKindC, -2, 0.5f},     {kKindBubble, -1, 0.15f},
                          {kKindA, 1, 1.0f},      {kKindShark, 0, 0.9f},  {kKindManta, -1, 0.8f},
                          {kKindToaster, -2, 0.7f}, {kKindX, -3, 0.6f}};
    for (const Size& s : sizes) EXPECT_FLOAT_EQ(spriteScale(s.kind, s.z), s.scale) << s.kind << " at " << s.z;

    EXPECT_FALSE(spriteMirrored(0));    // a bubble, straight up
    EXPECT_FALSE(spriteMirrored(90));
    EXPECT_FALSE(spriteMirrored(179.9f));
    EXPECT_TRUE(spriteMirrored(180));
    EXPECT_TRUE(spriteMirrored(270));
}

namespace {

// A frame picture two pixels wide: red on its left, green on its right.
std::string writeTwoPixelFrame(const ScratchDir& dir) {
    saverkit::SgiPicture picture{2, 1, 4, {255, 0, 0, 255, 0, 255, 0, 255}};
    const std::vector<uint8_t> file = saverkit::packContainer(saverkit::encodeSgi(picture, saverkit::SgiStorage::Plain));
    std::string error;
    EXPECT_TRUE(saverkit::writeFileAtomically(dir.file("frame.cmp"), file, &error)) << error;
    return dir.file("frame.cmp");
}

// Draws the tank's creatures alone on black and reads the pixel `dx` from the
// centre of the 200 x 150 view.
std::vector<int> drawnAt(const ScreenSaverView& view, int dx) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(0, 0, 2, 0, 0, 0, 0, 1, 0);
    FISH_draw();
    glFinish();
    const std::vector<uint8_t> pixels = view.glView()->readPixels();
    const std::size_t at = (static_cast<std::size_t>(75) * 200 + 100 + dx) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

}  // namespace

TEST_F(FishViewTest, CreaturesFaceTheirWayAndMissingPicturesAreLeftOut) {
    ScratchDir dir;
    const std::string frame = writeTwoPixelFrame(dir);
    open(200, 150);
    frames(1);
    gCount = 1;
    fishrec& f = fishdata[0];
    f = fishrec{};
    f.flgUse = 1;
    f.kind = kKindA;
    f.frame = 5;
    loadFrameTexture(frame.c_str(), 5);

    const std::vector<int> red{255, 0, 0}, green{0, 255, 0}, black{0, 0, 0};
    f.angle = 90;  // heading right: the picture as drawn
    EXPECT_EQ(drawnAt(*view, -20), red);
    EXPECT_EQ(drawnAt(*view, 20), green);
    f.angle = 270;  // heading left: mirrored
    EXPECT_EQ(drawnAt(*view, -20), green);
    EXPECT_EQ(drawnAt(*view, 20), red);

    f.frame = 6;  // no picture: nothing, rather than a white square
    EXPECT_EQ(drawnAt(*view, -20), black);
    f.frame = 5;
    releaseFrameTexture(5);
    EXPECT_EQ(drawnAt(*view, 20), black);
    f.flgUse = 0;
}
