// SPDX-License-Identifier: MIT
// The tank in the enhanced look: creatures shown between ticks, fading in
// and out, held pictures cross-faded; the water's colours; the backdrop's
// crop; and the engine moving on exactly as in the classic look.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "backdrop_picture.h"
#include "creature_pictures.h"
#include "creature_tracks.h"
#include "fish_settings.h"
#include "fish_view_fixture.h"
#include "object_pictures.h"
#include "picture_header.h"
#include "water_layers.h"
#include "water_palette.h"

using namespace aquarium;

namespace {

fishrec creature(float x, float y, int frame, float angle = 90.0f, int kind = kKindA) {
    fishrec f{};
    f.flgUse = 1;
    f.x = x;
    f.y = y;
    f.angle = angle;
    f.kind = kind;
    f.frame = frame;
    return f;
}

auto allReady = [](int) { return true; };

// One slot's states, tick after tick, as the view records them: a picture at
// `time` comes after the tick floor(time) (tick n holds ticks[n - 1]).
CreatureTracks recordedUntil(const std::vector<fishrec>& ticks, double time) {
    CreatureTracks tracks;
    const auto n = std::min(ticks.size(), static_cast<std::size_t>(time));
    for (std::size_t i = 0; i < n; ++i) tracks.record(&ticks[i], 1);
    return tracks;
}

template <typename Ready>
std::vector<CreaturePose> posesAt(const std::vector<fishrec>& ticks, double time, Ready ready) {
    std::array<CreaturePose, 2 * kFishSlots> out;
    const int n = recordedUntil(ticks, time).poses(time, ready, &out);
    return {out.begin(), out.begin() + n};
}

std::vector<CreaturePose> posesAt(const std::vector<fishrec>& ticks, double time) {
    return posesAt(ticks, time, allReady);
}

}  // namespace

TEST(CreatureTracks, AnEvenSwimIsShownSmoothlyAndLate) {
    std::vector<fishrec> ticks;
    for (int t = 1; t <= 40; ++t) ticks.push_back(creature(0.01f * t, 0.5f, t));
    for (double time : {30.0, 30.25, 30.5, 30.75}) {
        const std::vector<CreaturePose> poses = posesAt(ticks, time);
        ASSERT_EQ(poses.size(), 1u) << time;
        EXPECT_NEAR(poses[0].x, 0.01 * (time - kShowDelay), 1e-5) << time;
        EXPECT_FLOAT_EQ(poses[0].y, 0.5f);
        EXPECT_EQ(poses[0].frame, static_cast<int>(time - kShowDelay)) << time;
    }
}

TEST(CreatureTracks, AStopToTurnSlowsDownAndSetsOffAgain) {
    // Swims right, stands for 20 ticks (turning), then swims left.
    std::vector<fishrec> ticks;
    float x = 0.0f;
    for (int t = 1; t <= 60; ++t) {
        if (t <= 20) x += 0.02f;
        if (t > 40) x -= 0.02f;
        ticks.push_back(creature(x, 0.0f, 1));
    }
    // Speeds a quarter tick apart never jump: the change of speed between
    // pictures stays a small share of the swimming speed.
    float previousX = posesAt(ticks, 10.0)[0].x, previousSpeed = 0.02f;
    float slowest = 1.0f;
    for (double time = 10.25; time < 55.0; time += 0.25) {
        const float now = posesAt(ticks, time)[0].x;
        const float speed = (now - previousX) / 0.25f;
        EXPECT_LT(std::fabs(speed - previousSpeed), 0.0025f) << time;
        slowest = std::min(slowest, std::fabs(speed));
        previousX = now;
        previousSpeed = speed;
    }
    EXPECT_LT(slowest, 1e-6f);  // it does stand still while it turns
}

TEST(CreatureTracks, NewcomersFadeInAndLeaversFadeOutBeyondTheSides) {
    struct Case {
        const char* name;
        float startX, step;
    };
    const Case cases[] = {
        {"enters at the left", -2.69f, 0.02f},
        {"enters at the right", 2.69f, -0.02f},
    };
    for (const Case& c : cases) {
        std::vector<fishrec> ticks;
        for (int t = 0; t < 60; ++t) ticks.push_back(creature(c.startX + c.step * t, 0.0f, 1));
        EXPECT_TRUE(posesAt(ticks, 1.0 + kShowDelay).empty()) << c.name;  // not yet, or not at all
        float opacity = 0.0f;
        for (double time = 1.5 + kShowDelay; time < 50.0; time += 0.5) {
            const std::vector<CreaturePose> poses = posesAt(ticks, time);
            ASSERT_EQ(poses.size(), 1u) << c.name << " " << time;
            EXPECT_GE(poses[0].opacity, opacity) << c.name << " " << time;
            EXPECT_LE(poses[0].opacity - opacity, 0.05f) << c.name << " " << time;  // no pop
            opacity = poses[0].opacity;
        }
        EXPECT_FLOAT_EQ(opacity, 1.0f) << c.name;
    }

    // A creature freed beyond the right side, its slot refilled the next
    // tick: the leaver shows on, faded out, beside the newcomer.
    std::vector<fishrec> ticks;
    for (int t = 0; t < 30; ++t) ticks.push_back(creature(2.2f + 0.02f * t, 0.0f, 1));
    ticks.back().flgUse = 0;  // the engine freed it at x = 2.78
    ticks.push_back(creature(-2.69f, 1.0f, 7, 90.0f, kKindB));
    const std::vector<CreaturePose> leaving = posesAt(ticks, 24.0 + kShowDelay);
    ASSERT_EQ(leaving.size(), 1u);  // the newcomer's time has not come yet
    EXPECT_EQ(leaving[0].kind, kKindA);
    EXPECT_LT(leaving[0].opacity, 0.05f);
    const std::vector<CreaturePose> arrived = posesAt(ticks, 31.5 + kShowDelay);
    ASSERT_EQ(arrived.size(), 1u);  // the leaver has gone
    EXPECT_EQ(arrived[0].kind, kKindB);
    EXPECT_EQ(arrived[0].frame, 7);
}

TEST(CreatureTracks, AHeldPictureFadesIntoTheNext) {
    // Pictures 10, 11, 12 ... each held for three ticks, as the shark's.
    std::vector<fishrec> ticks;
    for (int t = 1; t <= 30; ++t) ticks.push_back(creature(0.0f, 0.0f, 10 + (t - 1) / 3, 90.0f, kKindShark));
    // Picture 13 is shown from tick 10 to 12; at 10, 11 and 12 it has faded
    // 0, 1/3 and 2/3 of the way into 14.
    for (int k = 0; k < 3; ++k) {
        const CreaturePose p = posesAt(ticks, 10.0 + k + kShowDelay)[0];
        EXPECT_EQ(p.frame, 13);
        EXPECT_EQ(p.nextFrame, 14) << k;
        EXPECT_NEAR(p.blend, k / 3.0, 1e-5) << k;
    }
    // A picture not loaded is replaced by the next one that is.
    const std::vector<CreaturePose> later = posesAt(ticks, 10.0 + kShowDelay, [](int frame) { return frame != 13; });
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].frame, 14);
    EXPECT_TRUE(posesAt(ticks, 10.0 + kShowDelay, [](int) { return false; }).empty());
}

TEST(CreatureTracks, SideFadeIsNothingAtTheBoundsAndAllInside) {
    const struct {
        float x, y, fade;
    } cases[] = {{0, 0, 1}, {2.7f, 0, 0}, {-2.7f, 0, 0}, {0, 2.5f, 0}, {2.0f, 1.5f, 1}, {3.0f, 0, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(sideFade(c.x, c.y), c.fade) << c.x << "," << c.y;
    EXPECT_GT(sideFade(2.5f, 0), 0.0f);
    EXPECT_LT(sideFade(2.5f, 0), 1.0f);
}

TEST(WaterPalette, OwnSeaWaterWithoutAScene) {
    const FishPref none;
    EXPECT_TRUE(emptyObjectScene(none));
    const WaterPalette sea = waterPalette(none);
    EXPECT_EQ(sea.haze, WaterPalette::Haze::Light);
    EXPECT_GT(sea.deep.b, 0.1f);  // water, not black
    EXPECT_GT(waterAt(sea, 1).g, waterAt(sea, 0.5f).g);
    EXPECT_GT(waterAt(sea, 0.5f).g, waterAt(sea, 0).g);

    // A scene's colour is the water half way down; its fog switches decide the haze.
    FishPref pref;
    pref.setWaterColour(0.5f, 0.2f, 0.1f);
    WaterPalette tinted = waterPalette(pref);
    EXPECT_FALSE(emptyObjectScene(pref));
    EXPECT_FLOAT_EQ(waterAt(tinted, 0.5f).r, 0.5f);
    EXPECT_GT(tinted.light.r, tinted.light.b);
    EXPECT_EQ(tinted.haze, WaterPalette::Haze::None);
    pref.setFog(FogSwitch::Tank, 1);
    pref.setFog(FogSwitch::Creatures, 1);
    EXPECT_EQ(waterPalette(pref).haze, WaterPalette::Haze::SceneFog);
}

TEST(BackdropPicture, CoverCropCutsOnlyTheLongerSide) {
    const struct {
        double picture, area;
        CoverCrop crop;
    } cases[] = {
        {4.0 / 3, 16.0 / 9, {0, 1, 0.125f, 0.875f}},  // a 4:3 picture on a wide screen
        {16.0 / 9, 4.0 / 3, {0.125f, 0.875f, 0, 1}},
        {1.5, 1.5, {0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        const CoverCrop got = coverCrop(c.picture, c.area);
        EXPECT_NEAR(got.u0, c.crop.u0, 1e-6);
        EXPECT_NEAR(got.u1, c.crop.u1, 1e-6);
        EXPECT_NEAR(got.v0, c.crop.v0, 1e-6);
        EXPECT_NEAR(got.v1, c.crop.v1, 1e-6);
    }
}

TEST(BackdropPicture, DecodesAtItsOwnProportionsUpToTheLargestSide) {
    ScratchDir dir;
    const std::string path = dir.file("wide.png");
    GdkPixbuf* p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 3000, 1000);
    gdk_pixbuf_fill(p, 0x336699ff);
    ASSERT_TRUE(gdk_pixbuf_save(p, path.c_str(), "png", nullptr, nullptr));
    g_object_unref(p);
    BackdropPixels pixels;
    std::string why;
    ASSERT_TRUE(decodeBackdrop(path, &pixels, &why)) << why;
    EXPECT_EQ(pixels.width, kBackdropLargestSide);
    EXPECT_EQ(pixels.height, 683);
    EXPECT_EQ(pixels.rgba[0], 0x33);
    EXPECT_EQ(pixels.rgba[3], 0xff);
    EXPECT_FALSE(decodeBackdrop(dir.file("missing.png"), &pixels, &why));
}

TEST(BackdropPicture, RefusesWhatAnObjectPictureWouldWithTheSameReason) {
    ScratchDir dir;
    const std::string text = dir.file("notes.png"), huge = dir.file("huge.png");
    FILE* f = std::fopen(text.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("not a picture at all\n", f);
    std::fclose(f);
    f = std::fopen(huge.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    ASSERT_EQ(::truncate(huge.c_str(), static_cast<off_t>(kLargestPictureFile) + 1), 0);  // sparse: no disk used
    for (const std::string& path : {text, huge}) {
        BackdropPixels pixels;
        std::string backdropWhy, objectWhy;
        OpenPicture picture;
        PictureHeader header;
        EXPECT_FALSE(openPicture(path, &picture, &header, &objectWhy));
        EXPECT_FALSE(decodeBackdrop(path, &pixels, &backdropWhy));
        EXPECT_EQ(backdropWhy, objectWhy);
    }
    std::string why;
    BackdropPixels pixels;
    decodeBackdrop(huge, &pixels, &why);
    EXPECT_NE(why.find("is larger than 64 MiB"), std::string::npos) << why;
}

TEST(CreaturePictures, BandsCoverWhatShowsWithAOneTexelMargin) {
    // 8 x 12 texels in bands of 4 rows: something at (3, 1), at (5, 2) and at
    // (1, 8); rows 4-7 hold nothing but border a row that does.
    std::vector<uint8_t> rgba(8 * 12 * 4, 0);
    auto show = [&](int x, int y, uint8_t alpha) { rgba[static_cast<std::size_t>(y * 8 + x) * 4 + 3] = alpha; };
    show(3, 1, 255);
    show(5, 2, 10);
    show(1, 8, 255);
    const std::vector<PictureBand> bands = pictureBands(rgba.data(), 8, 12, 4);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_FLOAT_EQ(bands[0].u0, 2 / 8.0f);  // columns 3-5, one more each side
    EXPECT_FLOAT_EQ(bands[0].u1, 7 / 8.0f);
    EXPECT_FLOAT_EQ(bands[0].v0, 0.0f);
    EXPECT_FLOAT_EQ(bands[0].v1, 4 / 12.0f);
    EXPECT_FLOAT_EQ(bands[1].u0, 0.0f);  // row 8 starts the band below: its edge
    EXPECT_FLOAT_EQ(bands[1].u1, 3 / 8.0f);
    EXPECT_FLOAT_EQ(bands[1].v0, 4 / 12.0f);
    EXPECT_FLOAT_EQ(bands[2].v1, 1.0f);
    // Nothing shows: no bands at all.
    EXPECT_TRUE(pictureBands(std::vector<uint8_t>(16 * 4, 0).data(), 4, 4, 4).empty());
}

TEST(WaterLayers, CausticsTileAndVary) {
    const int side = 64;
    const std::vector<uint8_t> net = causticPattern(side, 4);
    // Tiling: the first and last columns (and rows) are neighbours.
    int seam = 0, inside = 0;
    for (int y = 0; y < side; ++y) {
        seam += std::abs(net[y * side] - net[y * side + side - 1]);
        inside += std::abs(net[y * side + side / 2] - net[y * side + side / 2 - 1]);
    }
    EXPECT_LT(seam, 3 * inside + side * 8);
    const auto [low, high] = std::minmax_element(net.begin(), net.end());
    EXPECT_LT(*low, 40);
    EXPECT_GT(*high, 150);
    EXPECT_EQ(causticPattern(side, 4), net);
    EXPECT_NE(hashUnit(1, 2), hashUnit(2, 2));
}

TEST_F(FishViewTest, TheEngineMovesOnAlikeInBothLooks) {
    auto run = [&](Look look) {
        aquarium::fishRandom = ::random;
        ::srandom(11);
        open(640, 360).setLook(look);
        for (int i = 0; i < 120; ++i) {
            view->animateOneFrame();
            if (view->drawsAtDisplayRate()) view->drawDisplayFrame({0.5, 0.025, 0.0125});
        }
        std::vector<uint8_t> state(sizeof fishdata);
        std::memcpy(state.data(), fishdata, sizeof fishdata);
        return state;
    };
    const std::vector<uint8_t> classic = run(Look::Classic);
    EXPECT_EQ(run(Look::Enhanced), classic);
}

TEST_F(FishViewTest, WithoutFishPrefTheEnhancedTankIsWaterNotBlack) {
    open(320, 180);
    for (int i = 0; i < 3; ++i) {
        view->animateOneFrame();
        view->drawDisplayFrame({0.0, 0.025, 0.025});
    }
    const std::vector<uint8_t> pixels = view->glView()->readPixels();
    std::size_t black = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        if (pixels[i] < 8 && pixels[i + 1] < 8 && pixels[i + 2] < 8) ++black;
    }
    EXPECT_EQ(black, 0u);
    // Lighter under the surface (rows are read top row first).
    const std::size_t top = 160 * 4, bottom = (static_cast<std::size_t>(179) * 320 + 160) * 4;
    EXPECT_GT(pixels[top + 1], pixels[bottom + 1] + 40);
}
