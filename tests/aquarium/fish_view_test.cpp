// SPDX-License-Identifier: MIT
// The aquarium's principal view: picture size and placement, the sheet, the
// object window and the scene's set-up and tear-down.
#include <saverkit/sound.h>

#include <map>

#include "fish_scene.h"
#include "fish_settings.h"
#include "fish_records.h"
#include "fish_tank.h"
#include "fish_view_fixture.h"
#include "lumora/defaults.h"
#include "lumora/workspace.h"
#include "texture_cache.h"

using namespace aquarium;

namespace {

// Collects the argument lists given to recordLaunch. It outlives a single test, so a test that
// uses it clears it first.
std::vector<std::vector<std::string>> launched;
// Stands in for the real launcher: it starts no process and reports success.
bool recordLaunch(const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
}

// Writes only the keys given; others keep what was stored. The ASSERT leaves just this helper, not
// the calling test.
void storeSettings(const std::map<std::string, float>& values) {
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName("Fish");
    ASSERT_NE(store, nullptr);
    for (const auto& [key, value] : values) store->setFloat(value, key);
}

}  // namespace

// The GL view is centred: at 70 % of 1000 x 800 it is 700 x 560, leaving (1000 - 700) / 2 = 150 at
// the sides and 120 above and below. A preview ignores the stored size. At 50 %, a width of 359
// would give 179.5 and falls back to the full area, while 360 gives 180 and is kept.
TEST_F(FishViewTest, PictureSizeAndPlace) {
    struct Case {
        const char* name;
        float screen;
        double width, height;
        bool preview;
        Rect glFrame;
        int viewport[4];
    };
    const Case cases[] = {
        {"full", 0, 1000, 800, false, {0, 0, 1000, 800}, {0, 0, 1000, 800}},
        {"70 %", 1, 1000, 800, false, {150, 120, 700, 560}, {0, 0, 700, 560}},
        {"50 %", 2, 1000, 800, false, {250, 200, 500, 400}, {0, 0, 500, 400}},
        {"preview", 1, 1000, 800, true, {0, 0, 1000, 800}, {0, 0, 1000, 800}},
        {"narrow", 2, 359, 300, false, {0, 0, 359, 300}, {0, 0, 359, 300}},
        {"just wide enough", 2, 360, 300, false, {90, 75, 180, 150}, {0, 0, 180, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings must be stored before open, which builds a fresh view that picks them up.
        storeSettings({{"Screen", c.screen}, {"Count", 4}});
        open(c.width, c.height, c.preview);
        const Rect f = view->glView()->frame();
        EXPECT_DOUBLE_EQ(f.x, c.glFrame.x);
        EXPECT_DOUBLE_EQ(f.y, c.glFrame.y);
        EXPECT_DOUBLE_EQ(f.width, c.glFrame.width);
        EXPECT_DOUBLE_EQ(f.height, c.glFrame.height);
        frames(1);
        // The viewport is relative to the GL view, so its origin stays 0, 0 even where the frame
        // is inset.
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(viewport[i], c.viewport[i]) << i;
    }
}

TEST_F(FishViewTest, AnUnknownStoredSizeKeepsTheGLViewAndTheSheetShowsFull) {
    // A view that starts with an unknown size has no GL view size to keep:
    // it shows the whole area rather than nothing.
    storeSettings({{"Screen", 5}});
    open(640, 480);
    EXPECT_DOUBLE_EQ(view->glView()->frame().width, 640);
    frames(1);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);

    storeSettings({{"Screen", 1}});
    open(1000, 800);
    // Storing alone does not change the running view's globals; readFishSettings loads the unknown
    // size before the resize.
    storeSettings({{"Screen", 5}});
    readFishSettings();
    view->setFrameSize({800, 600});
    // For the new width of 800, 70 % would be 560 and the full area 800, so 700 can only be the
    // earlier frame left alone.
    EXPECT_DOUBLE_EQ(view->glView()->frame().width, 700);  // as it was
    EXPECT_DOUBLE_EQ(view->glView()->frame().x, 150);
    frames(1);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 700);

    // Opening the sheet also resets the unknown size in gScreen to 0, so the setting and the
    // selected item agree.
    ASSERT_NE(view->configureSheet(), nullptr);
    EXPECT_EQ(gScreen, 0.0f);
    const Window* sheet = view->configureSheet();
    EXPECT_EQ(sheet->controlForKey("Screen")->indexOfSelectedItem(), 0);
}

// Any stored size beyond 0 to 2 shows as the full view on the sheet, and OK
// stores that; the picture itself takes the whole part (2.5 draws at 50 %).
TEST_F(FishViewTest, AFractionalStoredSizeBeyondTheChoicesShowsAndStoresFull) {
    storeSettings({{"Screen", 2.5f}});
    open(1000, 800);
    // 2.5 counts as 2 for the picture, giving half of 1000, although the sheet treats it as out of
    // range.
    EXPECT_DOUBLE_EQ(view->glView()->frame().width, 500);
    const Window* sheet = view->configureSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->controlForKey("Screen")->indexOfSelectedItem(), 0);
    ASSERT_TRUE(sheet->controlNamed("okButton")->sendAction());
    EXPECT_EQ(ScreenSaverDefaults::defaultsForModuleWithName("Fish")->floatForKey("Screen"), 0.0f);
}

TEST_F(FishViewTest, SheetShowsTheSettingsAndOKStoresAllFourteen) {
    open(800, 600);
    // Set after open, so the sheet has to show the live globals rather than the stored values.
    gCount = 7;
    gVolume = 100.6f;
    gG = 0;
    Window* sheet = view->configureSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->controlForKey("Count")->intValue(), 7);
    EXPECT_EQ(sheet->controlNamed("pCountDisplay")->string(), "7");
    // The fraction is cut, not rounded: 100.6 shows as 100, and OK later stores 100.
    EXPECT_EQ(sheet->controlForKey("Volume")->intValue(), 100);
    EXPECT_EQ(sheet->controlForKey("G")->intValue(), 0);
    EXPECT_EQ(sheet->controlForKey("A")->intValue(), 1);

    // The count cannot pass the tank's 24 slots; its read-out follows it.
    Control* count = sheet->controlForKey("Count");
    count->setFloatValue(30);
    // The clamp from 30 to 24 and the read-out are checked after the action has run, as they would
    // be when a user moves the control.
    count->sendAction();
    EXPECT_EQ(gCount, 24.0f);
    EXPECT_EQ(sheet->controlNamed("pCountDisplay")->string(), "24");

    // Runs the scene first so that OK has something to tear down.
    frames(2);
    ASSERT_TRUE(sheet->controlNamed("okButton")->sendAction());
    EXPECT_TRUE(sheet->ended());
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName("Fish");
    EXPECT_EQ(store->values().size(), 14u);
    EXPECT_EQ(store->floatForKey("Count"), 24.0f);
    EXPECT_EQ(store->floatForKey("Volume"), 100.0f);
    EXPECT_EQ(store->floatForKey("G"), 0.0f);
    // OK tore the scene down; the next frame builds it afresh with 24 slots.
    for (int n = 1; n <= kSoundCount; ++n) EXPECT_EQ(sound[n], -1);
    frames(1);
    int alive = 0;
    // flgUse is 1 for a creature in use, so the sum is the number alive.
    for (const fishrec& f : fishdata) alive += f.flgUse;
    EXPECT_EQ(alive, 24);
}

TEST_F(FishViewTest, TheObjectWindowLaunchesTheEditor) {
    launched.clear();
    setProgramLauncher(recordLaunch);
    open(800, 600);
    Window* sheet = view->configureSheet();
    ASSERT_NE(sheet, nullptr);
    Window* objects = nullptr;
    for (const auto& w : view->loadedWindows())
        if (w->name() == "objectWindow") objects = w.get();
    ASSERT_NE(objects, nullptr);
    // Marked ended first, so that finding it not ended afterwards proves the button showed it.
    objects->setEnded(true);
    ASSERT_TRUE(sheet->controlNamed("objectButton")->sendAction());
    EXPECT_FALSE(objects->ended()) << "the button shows the object window";
    ASSERT_TRUE(objects->controlNamed("objectEditorButton")->sendAction());
    // Both sizes are asserted before indexing, and exactly one launch is expected.
    ASSERT_EQ(launched.size(), 1u);
    ASSERT_EQ(launched[0].size(), 2u);
    EXPECT_NE(launched[0][0].find("lumora"), std::string::npos);
    EXPECT_EQ(launched[0][1], "objects");
    ASSERT_TRUE(objects->controlNamed("objectCloseButton")->sendAction());
    EXPECT_TRUE(objects->ended());
    EXPECT_EQ(objects->returnCode, 1);
    // Takes the recorder out again so that later tests do not launch through it.
    setProgramLauncher(nullptr);
}

TEST_F(FishViewTest, EndIsSafeBeforeInitAndTwice) {
    // No view has been opened yet, so End runs with no scene to release.
    End();
    End();
    open(800, 600);
    // glGetError hands back one recorded error per call, so the loop empties them; otherwise an
    // error from opening would be blamed on the frames.
    while (glGetError() != GL_NO_ERROR) {
    }
    frames(3);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));  // set-up and frames are clean GL
    EXPECT_NE(fish_texture[0], 0u);
    // GL calls act on the current context, so the view's own must be current before End releases
    // its textures.
    ASSERT_TRUE(view->glView()->openGLContext()->makeCurrentContext());
    End();
    End();
    // The name is zeroed as well as released, which lets the second End find nothing left to do.
    EXPECT_EQ(fish_texture[0], 0u);
    for (int n = 1; n <= kSoundCount; ++n) EXPECT_EQ(sound[n], -1);
}
