// SPDX-License-Identifier: MIT
// The fireworks view: settings, sheet, the scene around the shells, the
// burst sounds and what OK and a resize do.
#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include <lumora/clock.h>
#include <lumora/defaults.h>

#include "lumora/module_registry.h"
#include "lumora/screensaver_view.h"
#include "lumora/setting_values.h"
#include "fireworks_fixture.h"

using namespace fireworks;
using fireworks_test::SoundLog;

namespace {

// Drives the fireworks view through its public calls and then reads the engine's module-level
// state, the GL context and the sound log to see what happened. The fixture's open() has to come
// before runFrames(), control() or pressOK(), which use the view it makes. Engine state outlives a
// view, so tests that go through several cases reset it between them. Settings reach the engine
// from the store when a view opens, from the sheet's controls, or by a test writing the globals
// directly.
std::string bundleForClassPath(const std::string& sound) {
    return Bundle::named("fireworks").pathForResource(sound, "aiff").value_or("(missing)");
}

class FireworksViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        fireworks_test::resetModuleState();
        saved = burstSoundCalls;
        SoundLog::install();
        // The engine seeds rand() from the clock at every set-up: a fixed
        // clock makes every run of a test see the same shells.
        useSimulatedClock(5);
    }
    void TearDown() override {
        // The view goes first, while the sound recorder and the simulated clock are still in place
        // for whatever its destruction does.
        view.reset();
        burstSoundCalls = saved;
        useWallClock();
    }
    // A view of 64 x 48 with the settings of a fresh store.
    void open(bool preview = false, Size size = {64, 48}) {
        // The new view is made before the assignment destroys the old one, so on a second open()
        // both exist for a moment.
        view = makeModuleView("fireworks");
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->initWithFrame({0, 0, size.width, size.height}, preview));
        view->setFrameSize(size);
    }
    void runFrames(int frames) {
        for (int k = 0; k < frames; ++k) view->animateOneFrame();
    }
    Control* control(const char* key) {
        Window* sheet = view->configureSheet();
        return sheet ? sheet->controlForKey(key) : nullptr;
    }
    void pressOK() {
        Window* sheet = view->configureSheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->controlNamed("okButton")->sendAction());
        EXPECT_TRUE(sheet->ended());
    }
    // Copies all the shell's records, so the result stays a snapshot while the engine moves on.
    std::vector<HanabiSpark> shell(int i) { return {Hanabi[i], Hanabi[i] + kSparksPerShell}; }
    // Compares bytes, so a change in any field counts. Both vectors must have the same length,
    // since only a's size is used.
    static bool same(const std::vector<HanabiSpark>& a, const std::vector<HanabiSpark>& b) {
        return std::memcmp(a.data(), b.data(), a.size() * sizeof(HanabiSpark)) == 0;
    }

    HeadlessGL gl;
    ScratchSettings settings;
    std::unique_ptr<ScreenSaverView> view;
    BurstSoundCalls saved{};
};

}  // namespace

TEST_F(FireworksViewTest, SettingsComeFromTheStoreOrTheirDefaults) {
    // Without any store the harbour starts with one shell.
    const ModuleDescriptor* module = registeredModule("fireworks");
    ASSERT_NE(module, nullptr);
    // One value for each declared setting, in the module's order; the loop runs to settingCount,
    // so a new setting needs its value here.
    const float withoutStore[] = {0.2f, 1, 0};
    for (std::size_t i = 0; i < module->settingCount; ++i)
        EXPECT_EQ(readSettingNumber(module->settings[i], module->missingKeys, module->settings, nullptr),
                  withoutStore[i]);
    open();
    EXPECT_EQ(gHanabi, 5.0f);
    EXPECT_EQ(gPreview, 0);
    // Speed 0.2 gives 0.1 here and 0.25 gives 0.05 below; both fit 0.3 minus the speed, so a
    // higher speed means a shorter interval.
    EXPECT_NEAR(view->animationTimeInterval(), 0.1, 1e-6);

    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName);
    ASSERT_NE(store, nullptr);
    store->setFloat(0.25f, "speed");
    store->setFloat(7, "hanabi");
    store->setFloat(2, "view");
    open(true);
    EXPECT_EQ(gSpeed, 0.25f);
    EXPECT_EQ(gHanabi, 7.0f);
    EXPECT_EQ(gView, 2.0f);
    EXPECT_EQ(gPreview, 1);
    EXPECT_NEAR(view->animationTimeInterval(), 0.05, 1e-6);
}

TEST_F(FireworksViewTest, SheetShowsTheLiveValuesAndAsksForTenShellsAtMost) {
    open();
    // Written after the view opened and never stored, so the sheet can show 3 and view 1 only by
    // reading the live globals.
    gHanabi = 3;
    gView = 1;
    Window* sheet = view->configureSheet();
    ASSERT_NE(sheet, nullptr);
    Control* hanabi = sheet->controlForKey("hanabi");
    Control* viewPopup = sheet->controlForKey("view");
    ASSERT_TRUE(hanabi && viewPopup && sheet->controlForKey("speed"));
    EXPECT_EQ(hanabi->floatValue(), 3.0f);
    EXPECT_EQ(viewPopup->indexOfSelectedItem(), 1);
    EXPECT_EQ(viewPopup->items().size(), 3u);
    hanabi->setFloatValue(25);
    ASSERT_TRUE(hanabi->sendAction());
    EXPECT_EQ(gHanabi, 10.0f);
    viewPopup->selectItemAtIndex(2);
    viewPopup->sendAction();
    EXPECT_EQ(gView, 2.0f);
}

TEST_F(FireworksViewTest, AStoredCountOverTenServesTheTenShells) {
    ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName)->setFloat(25, "hanabi");
    open();
    runFrames(2);
    // The stored count is kept as it is, unlike one entered in the sheet, which becomes 10. The
    // limit is applied where shells are stepped; a loop up to 25 would run past the kShells rows
    // of Hanabi.
    EXPECT_EQ(gHanabi, 25.0f);
    for (int i = 0; i < kShells; ++i) EXPECT_NE(Hanabi[i][0].state, 0) << i;
}

TEST_F(FireworksViewTest, NoShellsDrawOnlyTheHarbour) {
    open();
    gHanabi = 0;
    gView = 1;
    runFrames(30);
    // The reset filled Hanabi with zeros, so a shell that still equals blank records was never
    // stepped. starFirst at 0 shows that the harbour was drawn all the same.
    const std::vector<HanabiSpark> untouched(kSparksPerShell, HanabiSpark{});
    for (int i = 0; i < kShells; ++i) EXPECT_TRUE(same(shell(i), untouched)) << i;
    EXPECT_TRUE(SoundLog::calls().empty());
    EXPECT_EQ(starFirst, 0);
}

TEST_F(FireworksViewTest, LoweringTheCountFreezesTheShellsAboveItAndRaisingResumesThem) {
    open();
    runFrames(60);
    gHanabi = 2;
    const auto frozen3 = shell(3), frozen4 = shell(4), running0 = shell(0);
    runFrames(40);
    EXPECT_TRUE(same(shell(3), frozen3));
    EXPECT_TRUE(same(shell(4), frozen4));
    EXPECT_FALSE(same(shell(0), running0));
    gHanabi = 5;
    runFrames(1);
    // One changed shell of the two is enough to show that stepping has resumed.
    EXPECT_FALSE(same(shell(3), frozen3) && same(shell(4), frozen4));
}

TEST_F(FireworksViewTest, OkStoresTheSettingsAndSetsUpAgainWithoutRestartingTheShells) {
    open();
    runFrames(50);
    // Makes sure that the zero after OK comes from the new set-up and not from a rotation that
    // never started.
    ASSERT_GT(rot, 0.0f);
    Control* hanabi = control("hanabi");
    hanabi->setFloatValue(8);
    hanabi->sendAction();
    const auto before = shell(0);
    const float ripple = suimenDeg;
    pressOK();
    EXPECT_EQ(rot, 0.0f);
    EXPECT_TRUE(same(shell(0), before));
    EXPECT_EQ(suimenDeg, ripple);
    // The view was opened with preview false, so this 1 comes from pressing OK.
    EXPECT_EQ(gPreview, 1) << "bursts stay silent after the sheet";
    runFrames(1);
    EXPECT_EQ(rot, 0.5f);

    // Drops the cached defaults so that the checks below see what OK stored rather than values
    // still held in memory.
    ScreenSaverDefaults::resetCache();
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName);
    ASSERT_TRUE(store && store->objectForKey("hanabi") && store->objectForKey("speed") && store->objectForKey("view"));
    EXPECT_EQ(store->floatForKey("hanabi"), 8.0f);
}

TEST_F(FireworksViewTest, EachSetUpReleasesTheTexturesOfTheLastOne) {
    open();
    runFrames(1);
    const std::vector<unsigned> first(ftc_texture, ftc_texture + kTextureNames);
    view->setFrameSize({80, 60});
    runFrames(1);
    pressOK();
    for (unsigned old : first) {
        bool reused = false;
        // GL may hand out a deleted name again, so an old name that is back in ftc_texture proves
        // nothing. Only names no longer in the table must have stopped being textures.
        for (unsigned now : ftc_texture) reused = reused || now == old;
        if (!reused) {
            EXPECT_FALSE(glIsTexture(old)) << old;
        }
    }
    // Stays 0 if the texture bound below has no image, so 256 shows that the current set-up's
    // water texture is loaded.
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, ftc_texture[kSuimenTexture]);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 256);
}

// Every burst sounds on its first frame, the sound of its kind, cutting off
// the one before; the preview pane stays silent.
TEST_F(FireworksViewTest, BurstsSoundOnTheirFirstFrameExceptInThePreview) {
    for (bool preview : {false, true}) {
        SCOPED_TRACE(preview);
        fireworks_test::resetModuleState();
        SoundLog::install();
        open(preview);
        gHanabi = 10;
        std::vector<std::string> expected;
        int bursts = 0;
        for (int frame = 0; frame < 400; ++frame) {
            int state[kShells];
            // State and sound flag are read before the frame, because the frame that plays a
            // burst's sound also clears its burstSound.
            for (int i = 0; i < kShells; ++i) state[i] = Hanabi[i][0].state;
            int sounds[kShells];
            for (int i = 0; i < kShells; ++i) sounds[i] = Hanabi[i][0].burstSound;
            runFrames(1);
            for (int i = 0; i < kShells; ++i) {
                // A burst counts once: in state 3 with its flag still set. Later frames of the
                // same burst find the flag at 0.
                if (state[i] != 3 || sounds[i] == 0) continue;
                ++bursts;
                if (preview) continue;
                const int kind = Hanabi[i][0].kind;
                const int sound = kind == 0 || kind == 4 ? 1 : kind == 3 || kind == 5 ? 3 : 2;
                ASSERT_EQ(sounds[i], sound);
                // The recorder's play reports that the sound is still going, so every burst but
                // the first starts with "end". Kind 0 followed by kind 3 gives load bomb1, play,
                // end, load bomb3, play.
                if (!expected.empty()) expected.push_back("end");
                expected.push_back("load " + bundleForClassPath("bomb" + std::to_string(sound)) + " 127");
                expected.push_back("play");
            }
        }
        // Bursts are counted in the preview too, so its empty log means silence and not a lack of
        // bursts.
        EXPECT_GT(bursts, 10);
        EXPECT_EQ(SoundLog::calls(), expected);
        for (int i = 0; i < kShells; ++i) EXPECT_TRUE(Hanabi[i][0].state != 3 || Hanabi[i][0].burstSound == 0);
        view.reset();
    }
}

TEST_F(FireworksViewTest, OnlyTheHarbourViewDrawsTheHarbour) {
    for (int v : {0, 2}) {
        SCOPED_TRACE(v);
        fireworks_test::resetModuleState();
        open();
        gView = static_cast<float>(v);
        runFrames(30);
        // Both values are those of the reset, so no harbour frame has touched them.
        EXPECT_EQ(starFirst, 1);
        EXPECT_EQ(suimenDeg, 0.0f);
    }
    // View 1: the stars are placed on its first frame and then one a frame
    // jumps to a new place; the water ripples through a cycle in 24 frames.
    gView = 1;
    runFrames(1);
    EXPECT_EQ(starFirst, 0);
    EXPECT_EQ(starRedraw, 1);
    EXPECT_EQ(suimenDeg, 15.0f);
    std::vector<float> xs(starX, starX + kStars);
    runFrames(1);
    // starRedraw was 1 after the first frame, so star 1 is the one that moves in the second.
    for (int i = 0; i < kStars; ++i) EXPECT_EQ(starX[i] != xs[i], i == 1) << i;
    // This makes 100 harbour frames: the star index has gone round to 0, and 100 steps of 15
    // degrees are 1500, which leaves 60.
    runFrames(98);
    EXPECT_EQ(starRedraw, 0);
    EXPECT_EQ(suimenDeg, 100 * 15 % 360);
    // The 30 frames of the view 2 pass count as well, since the same view is still open. 30 + 100
    // + 590 is 720, and at half a degree each that is a full 360.
    runFrames(720 - 100 - 30);
    EXPECT_EQ(rot, 0.0f) << "one turn every 720 frames";
}

TEST_F(FireworksViewTest, TheHarbourPictureShowsWaterBelowAndTheCityAcrossIt) {
    open(false, {160, 120});
    view->setLook(Look::Classic);
    gView = 1;
    runFrames(10);
    const std::vector<uint8_t> pixels = view->glView()->readPixels();
    ASSERT_EQ(pixels.size(), 160u * 120u * 4u);
    // Rows counted from the bottom: the open water nearest the eye, only
    // blue; the skyline's lights across it.
    auto at = [&](int x, int y, int c) { return pixels[(static_cast<size_t>(119 - y) * 160 + x) * 4 + c]; };
    int blueWater = 0, litCity = 0;
    for (int x = 0; x < 160; ++x) {
        // The lowest 20 rows hold 3200 pixels, of which more than 2880 must be pure blue.
        for (int y = 0; y < 20; ++y) blueWater += at(x, y, 2) > 0 && at(x, y, 0) == 0 && at(x, y, 1) == 0;
        // Asks for red and green together, which the pure blue water cannot supply, in the band of
        // rows 45 to 74.
        for (int y = 45; y < 75; ++y) litCity += at(x, y, 0) > 60 && at(x, y, 1) > 40;
    }
    EXPECT_GT(blueWater, 160 * 20 * 9 / 10);
    EXPECT_GT(litCity, 30);
}
