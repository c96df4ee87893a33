// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "circles_engine.h"
#include "circles_palette.h"
#include "lumora/defaults.h"
#include "lumora/screensaver_view.h"
#include "lumora_test.h"
#include "saverkit/random.h"

namespace {
// Pixels that are not black.
int painted(OpenGLView* gl) {
    std::vector<uint8_t> p = gl->readPixels();
    int n = 0;
    for (size_t i = 0; i < p.size(); i += 4) n += (p[i] | p[i + 1] | p[i + 2]) != 0;
    return n;
}

struct CirclesViewTest : ::testing::Test {
    HeadlessGL gl;
    ScratchSettings settings;
    std::unique_ptr<ScreenSaverView> view;

    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        std::srand(5);
        view = makeModuleView("circles");
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->initWithFrame(Rect{0, 0, 160, 120}, false));
        // The engine's own picture, which these tests read.
        view->setLook(Look::Classic);
        view->setFrameSize({160, 120});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) view->animateOneFrame();
    }
};
}  // namespace

TEST_F(CirclesViewTest, NeverClearsSoThePictureFillsUp) {
    frames(5);
    int early = painted(view->glView());
    frames(45);
    EXPECT_GT(painted(view->glView()), early);
}

TEST_F(CirclesViewTest, AResizeRestartsFromBlack) {
    frames(40);
    int full = painted(view->glView());
    view->setFrameSize({160, 120});
    frames(1);
    EXPECT_LT(painted(view->glView()), full);
    // The restart made four new discs at depth 0.8, moved once.
    for (int i = 0; i < circles::kDiscs; ++i) EXPECT_FLOAT_EQ(circles::Z[i], 0.82f);
}

TEST_F(CirclesViewTest, ADiscIsRecreatedInTheFrameItPassesDepthOne) {
    frames(1);
    for (int f = 2; f <= 10; ++f) frames(1);
    // Ten frames in, every disc sits at 1.00 (a float just under or at it).
    for (int i = 0; i < circles::kDiscs; ++i) EXPECT_NEAR(circles::Z[i], 1.0f, 1e-5);
    frames(1);
    for (int i = 0; i < circles::kDiscs; ++i) {
        EXPECT_LE(circles::Z[i], 1.0f);
        EXPECT_FLOAT_EQ(circles::Z[i], 0.8f) << "disc " << i << " drawn at 1.00 is re-created";
    }
    EXPECT_EQ(circles::X[4], 0.0f);  // slot 4 is never touched
}

TEST_F(CirclesViewTest, NeverConfiguredRunsOnDefaultsAndWritesNothing) {
    frames(3);
    EXPECT_DOUBLE_EQ(view->animationTimeInterval(), 0.2f - 0.1f);
    EXPECT_NEAR(view->animationTimeInterval(), 0.1, 1e-6);
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Zuve");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->values().empty());
    EXPECT_EQ(readFile(store->path()), "");
}

TEST_F(CirclesViewTest, SheetShowsLiveValuesAndOKStoresThem) {
    Window* sheet = view->configureSheet();
    ASSERT_NE(sheet, nullptr);
    Control* speed = sheet->controlForKey("speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_FLOAT_EQ(speed->floatValue(), 0.1f);

    // Moving the slider changes the running module before OK.
    speed->setFloatValue(0.15f);
    ASSERT_TRUE(speed->sendAction());
    EXPECT_NEAR(view->animationTimeInterval(), 0.05, 1e-6);
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Zuve");
    EXPECT_FALSE(store->objectForKey("speed"));

    // A second opening shows the live value, not a stored one.
    Window* again = view->configureSheet();
    ASSERT_NE(again, sheet);
    EXPECT_FLOAT_EQ(again->controlForKey("speed")->floatValue(), 0.15f);

    // The slider keeps the speed below the interval's constant.
    again->controlForKey("speed")->setFloatValue(5);
    again->controlForKey("speed")->sendAction();
    EXPECT_GT(view->animationTimeInterval(), 0.0);

    again->controlForKey("speed")->setFloatValue(0.15f);
    again->controlForKey("speed")->sendAction();
    ASSERT_TRUE(again->controlNamed("okButton")->sendAction());
    EXPECT_TRUE(again->ended());
    ScreenSaverDefaults::resetCache();
    EXPECT_FLOAT_EQ(ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Zuve")->floatForKey("speed"), 0.15f);
}

TEST(Circles, StoredSpeedIsReadAtCreation) {
    ScratchSettings settings;
    ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Zuve")->setFloat(0.05f, "speed");
    std::unique_ptr<ScreenSaverView> made = makeModuleView("circles");
    ScreenSaverView& view = *made;
    view.initWithFrame(Rect{0, 0, 10, 10}, true);
    EXPECT_NEAR(view.animationTimeInterval(), 0.15, 1e-6);
    EXPECT_TRUE(view.hasConfigureSheet());
    EXPECT_TRUE(view.performGammaFade());
}

// The look every module has: read from the store when the view is made,
// shown on the sheet as a popup, in effect at once, stored at OK.
TEST(Circles, TheLookIsReadAtCreationShownOnTheSheetAndStoredAtOK) {
    ScratchSettings settings;
    {
        std::unique_ptr<ScreenSaverView> made = makeModuleView("circles");
        ScreenSaverView& view = *made;
        view.setPreferenceName("Lumora_Zuve");
        view.initWithFrame(Rect{0, 0, 10, 10}, true);
        EXPECT_EQ(view.look(), Look::Enhanced) << "the default without anything stored";
    }
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Zuve");
    store->setFloat(0, "look");
    std::unique_ptr<ScreenSaverView> made = makeModuleView("circles");
    ScreenSaverView& view = *made;
    view.setPreferenceName("Lumora_Zuve");
    view.initWithFrame(Rect{0, 0, 10, 10}, true);
    EXPECT_EQ(view.look(), Look::Classic);

    Window* sheet = view.configureSheet();
    ASSERT_NE(sheet, nullptr);
    Control* look = sheet->controlForKey("look");
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->kind(), ControlKind::Popup);
    EXPECT_EQ(look->label, "Look");
    EXPECT_EQ(look->items(), (std::vector<std::string>{"Classic", "Enhanced"}));
    EXPECT_EQ(look->indexOfSelectedItem(), 0);
    look->selectItemAtIndex(1);
    ASSERT_TRUE(look->sendAction());
    EXPECT_EQ(view.look(), Look::Enhanced) << "a change on the sheet is seen by the next frame";
    EXPECT_FLOAT_EQ(store->floatForKey("look"), 0) << "nothing is stored before OK";

    // A second opening shows the live look and adds no second popup.
    Window* again = view.configureSheet();
    EXPECT_EQ(again->controlForKey("look")->indexOfSelectedItem(), 1);
    ASSERT_TRUE(again->controlNamed("okButton")->sendAction());
    ScreenSaverDefaults::resetCache();
    EXPECT_FLOAT_EQ(ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Zuve")->floatForKey("look"), 1);
}

TEST(CirclesEngine, NewDiscTakesItsDrawsInOrder) {
    using saverkit::circles::MyRandom;
    using saverkit::circles::MyRandomf;
    std::srand(17);
    circles::createDisc(2);
    std::srand(17);
    EXPECT_EQ(circles::X[2], MyRandomf(1));
    EXPECT_EQ(circles::Y[2], MyRandomf(1));
    EXPECT_EQ(circles::Z[2], 0.8f);
    EXPECT_EQ(circles::R[2], MyRandomf(0.3f));
    EXPECT_EQ(circles::addx[2], MyRandom(0.05f));
    EXPECT_EQ(circles::addy[2], MyRandom(0.05f));
    EXPECT_EQ(circles::addr[2], MyRandomf(0.01f));
}

// Each disc draws red, blue, green in that order; the second draw is shown as
// blue and the third as green.
TEST_F(CirclesViewTest, DiscColourDrawsAreRedBlueGreen) {
    frames(1);
    // The last disc, small and in the middle, is on top at the centre pixel.
    circles::X[3] = circles::Y[3] = 0.5f;
    circles::R[3] = 0.1f;
    std::srand(23);
    frames(1);
    std::srand(23);
    for (int k = 0; k < 3 * 3; ++k) saverkit::circles::MyRandomf(1);  // discs 0-2
    const float red = saverkit::circles::MyRandomf(1);
    const float blue = saverkit::circles::MyRandomf(1);
    const float green = saverkit::circles::MyRandomf(1);
    std::vector<uint8_t> p = view->glView()->readPixels();
    const size_t centre = (60u * 160u + 80u) * 4u;
    ASSERT_GT(p.size(), centre + 2);
    EXPECT_NEAR(p[centre], red * 255, 1);
    EXPECT_NEAR(p[centre + 1], green * 255, 1);
    EXPECT_NEAR(p[centre + 2], blue * 255, 1);
}

// The enhanced look steps the engine without drawing it: the same discs, the
// same colours and the same random numbers as the classic frames.
TEST(CirclesEngine, AStepChangesTheStateAsADrawnFrameDoes) {
    HeadlessGL gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    struct State {
        std::vector<float> values;
        int nextRandom;
    };
    auto run = [](bool drawn) {
        std::srand(9);
        circles::Init();
        for (int f = 0; f < 25; ++f) drawn ? circles::doRedraw() : circles::step();
        State s{{}, std::rand()};
        for (int i = 0; i < circles::kDiscs; ++i)
            s.values.insert(s.values.end(), {circles::X[i], circles::Y[i], circles::Z[i], circles::R[i], circles::addx[i],
                                             circles::addy[i], circles::addr[i], circles::drawnRed[i],
                                             circles::drawnGreen[i], circles::drawnBlue[i]});
        return s;
    };
    const State drawn = run(true), stepped = run(false);
    EXPECT_EQ(drawn.values, stepped.values);
    EXPECT_EQ(drawn.nextRandom, stepped.nextRandom);
}

// Every colour the engine can draw lands on the palette, between its stops.
TEST(CirclesPalette, MapsEveryEngineColourIntoTheVisibleRange) {
    for (float red : {0.0f, 0.25f, 0.5f, 0.99f, 1.0f})
        for (float green : {0.0f, 1.0f}) {
            const circles::PaletteColour c = circles::paletteColour(red, green, 0.5f);
            for (float v : {c.r, c.g, c.b}) {
                EXPECT_GE(v, 0.0f);
                EXPECT_LE(v, 1.0f);
            }
            EXPECT_GT(c.r + c.g + c.b, 0.3f) << "no disc is lost against the dark background";
        }
    const circles::PaletteColour odd = circles::paletteColour(NAN, 2, -1);
    EXPECT_TRUE(std::isfinite(odd.r) && std::isfinite(odd.g) && std::isfinite(odd.b));
}
