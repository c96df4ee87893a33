// SPDX-License-Identifier: MIT
// The module class: its eight settings, its sheet and the sheet's sound list.
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include <lumora/defaults.h>
#include <lumora/module_registry.h>
#include <lumora/screensaver_view.h>
#include <lumora/setting_values.h>
#include <lumora/panels.h>

#include "sound_list_file.h"
#include "sound_test_files.h"
#include "warp_fixture.h"
#include "warp_flight.h"
#include "warp_settings.h"

using namespace warp;

namespace {

// Ties a stored key to the live variable it fills and to the default the tests expect for it.
struct Setting {
    const char* key;
    float* variable;
    float fallback;
};
// The order counts: the defaults test compares row i with the module's own setting i and runs to
// the module's count. A setting added to the module needs its row here at the same index.
const std::vector<Setting> kSettings = {
    {"star", &gStar, 5000}, {"color", &gColor, 0}, {"speed", &gSpeed, 10}, {"move", &gMove, 0},
    {"turn", &gTurn, 0},    {"ura", &gUra, 0},     {"sound", &gSound, 0},  {"volume", &gVolume, 128},
};

// What the stand-in open panel answers.
std::vector<std::string> panelChoice;
// False stands for a cancelled panel. These variables keep their values between presses and
// between tests, so a test sets them before it presses addButton.
bool panelAnswer = false;
std::vector<std::string> panelTypes;
// Hands over panelChoice even when it answers false, so the sheet has to go by the return value
// and not by whether the list is empty. The types asked for are kept for the test to look at.
bool fakeOpenPanel(const std::string&, const std::vector<std::string>& types, bool multiple,
                   std::vector<std::string>* chosen) {
    EXPECT_TRUE(multiple);
    panelTypes = types;
    *chosen = panelChoice;
    return panelAnswer;
}

}  // namespace

TEST(WarpSettings, DefaultsAreTheSameWithAndWithoutAStoreAndStoredValuesWin) {
    ScratchSettings scratch;
    const ModuleDescriptor* module = registeredModule("warp");
    ASSERT_NE(module, nullptr);
    // The null last argument is the case without a store; the views made further down cover the
    // case with one.
    for (std::size_t i = 0; i < module->settingCount; ++i)
        EXPECT_EQ(readSettingNumber(module->settings[i], module->missingKeys, module->settings, nullptr),
                  kSettings[i].fallback)
            << kSettings[i].key << " without a store";
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName);
    ASSERT_NE(store, nullptr);
    auto readByAView = [] {
        // -7 is neither a default nor a value stored below, so a variable that initWithFrame
        // leaves unread shows up in the comparison.
        for (const Setting& s : kSettings) *s.variable = -7;
        makeModuleView("warp")->initWithFrame({0, 0, 64, 48}, false);
    };
    readByAView();
    for (const Setting& s : kSettings) EXPECT_EQ(*s.variable, s.fallback) << s.key;
    // Stores 1 to 8 in table order, star 1 up to volume 8. As the values differ, two settings read
    // from each other's keys would fail.
    float value = 1;
    for (const Setting& s : kSettings) store->setFloat(value++, s.key);
    readByAView();
    value = 1;
    for (const Setting& s : kSettings) EXPECT_EQ(*s.variable, value++) << s.key;

    // A stored number above the table's size must be cut down on reading, not only in the sheet:
    // 20000 becomes 15000.
    store->setFloat(20000, "star");
    readByAView();
    EXPECT_EQ(gStar, 15000) << "the star table holds 15 000";
}

// A store edited by hand can hold a choice no int holds: its popup shows the
// first choice, so that moving another control reads back 0, not "none".
TEST_F(WarpTest, AChoiceNoIntHoldsShowsTheFirstItem) {
    // 1e10 is beyond a 32-bit int, which ends near 2.1e9, and converting such a float straight to
    // int is undefined in C++. Both signs are tried, since a check of the upper end alone would
    // let -1e10 through.
    gColor = 1e10f;
    gUra = -1e10f;
    Window* sheet = view->configureSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->controlForKey("color")->indexOfSelectedItem(), 0);
    EXPECT_EQ(sheet->controlForKey("ura")->indexOfSelectedItem(), 0);
    // The star control's action reads the other controls back too, so color and ura become 0
    // though neither popup was touched.
    ASSERT_TRUE(sheet->controlForKey("star")->sendAction());
    EXPECT_EQ(gColor, 0);
    EXPECT_EQ(gUra, 0);
}

TEST_F(WarpTest, SheetShowsTheLiveSettingsAndDisablesTurnWhileCircling) {
    // The values go into the live variables and not into the store, so the sheet must show what
    // the module is using now.
    gStar = 1234;
    gMove = 2;
    gTurn = 2;
    gVolume = 77;
    Window* sheet = view->configureSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->controlForKey("star")->floatValue(), 1234);
    EXPECT_EQ(sheet->controlForKey("move")->indexOfSelectedItem(), 2);
    Control* turn = sheet->controlForKey("turn");
    EXPECT_EQ(turn->indexOfSelectedItem(), 2);
    EXPECT_FALSE(turn->isEnabled());
    EXPECT_EQ(sheet->controlForKey("volume")->floatValue(), 77);

    Control* move = sheet->controlForKey("move");
    // Choice 2 of move disabled turn; choice 0 must enable it again as soon as the action is sent,
    // without reopening the sheet.
    move->selectItemAtIndex(0);
    ASSERT_TRUE(move->sendAction());
    EXPECT_TRUE(turn->isEnabled());
    EXPECT_EQ(gMove, 0);
    EXPECT_EQ(gTurn, 2) << "a disabled turn keeps its value";

    Control* star = sheet->controlForKey("star");
    // 50000 is cut to 15000, the same bound that applies when the store is read.
    star->setFloatValue(50000);
    star->sendAction();
    EXPECT_EQ(gStar, 15000) << "the control cannot ask for more stars than the table holds";

    Control* volume = sheet->controlForKey("volume");
    // Volume sends an action of its own, so its path to the live variable is checked apart from
    // the other controls.
    EXPECT_EQ(volume->action, "changeVolume:");
    volume->setFloatValue(200);
    volume->sendAction();
    EXPECT_EQ(gVolume, 200);
}

TEST_F(WarpTest, OkStoresTheEightSettingsAndTheListAndANeverConfiguredModuleStoresNothing) {
    // Running frames first shows that drawing with the defaults writes neither the settings nor
    // the sound list.
    runFrames(3);
    EXPECT_EQ(gStar, 5000);
    EXPECT_EQ(gSpeed, 10);
    EXPECT_EQ(gSound, 0);
    const std::string store = ScreenSaverDefaults::storeDirectory();
    struct stat st {};
    // stat returns 0 for a file that exists, so anything else means it has not been written.
    EXPECT_NE(::stat((store + "/Lumora_Warp.conf").c_str(), &st), 0) << "nothing is written before OK";
    EXPECT_NE(::stat(soundListPath().c_str(), &st), 0);

    Window* sheet = view->configureSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->controlForKey("move")->selectItemAtIndex(2);
    sheet->controlForKey("turn")->selectItemAtIndex(1);
    sheet->controlForKey("speed")->setFloatValue(20);
    // Three controls were changed but only move sends its action. The values of turn and speed
    // must still reach the store by the time OK is done.
    sheet->controlForKey("move")->sendAction();
    // The list has a value while the sheet is open and is emptied by OK, so it must be checked
    // before it is dereferenced.
    ASSERT_TRUE(fileList.has_value());
    fileList->push_back("/music/a.mp3");
    ASSERT_TRUE(sheet->controlNamed("okButton")->sendAction());
    EXPECT_TRUE(sheet->ended());
    EXPECT_FALSE(fileList.has_value()) << "the list is released after OK";

    // Without dropping the cache, the values below could come from the object OK has just filled,
    // and the test would pass even if nothing had reached the disk.
    ScreenSaverDefaults::resetCache();
    ScreenSaverDefaults* stored = ScreenSaverDefaults::defaultsForModuleWithName(kPreferenceName);
    ASSERT_NE(stored, nullptr);
    // Untouched settings are stored as well, so star and volume appear with their defaults 5000
    // and 128.
    EXPECT_EQ(stored->values().size(), 8u);
    EXPECT_EQ(stored->floatForKey("move"), 2);
    EXPECT_EQ(stored->floatForKey("turn"), 1);
    EXPECT_EQ(stored->floatForKey("speed"), 20);
    EXPECT_EQ(stored->floatForKey("star"), 5000);
    EXPECT_EQ(stored->floatForKey("volume"), 128);
    const SoundListRead read = readSoundListFile(soundListPath());
    ASSERT_TRUE(read.entries);
    EXPECT_EQ(*read.entries, std::vector<std::string>{"/music/a.mp3"});
}

// Opens the sheet with a scripted open panel, for tests that work on the sound list through its
// buttons.
class WarpSheetList : public WarpTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, as the view used below belongs to it.
        WarpTest::SetUp();
        setPanelHandlers(PanelHandlers{nullptr, nullptr, fakeOpenPanel});
        sheet = view->configureSheet();
        ASSERT_NE(sheet, nullptr);
        list = sheet->controlNamed("listBox");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->kind(), ControlKind::FileList);
    }
    void TearDown() override {
        // The handlers outlive the test, so the fake panel is taken out before the next one runs.
        setPanelHandlers(PanelHandlers{});
        WarpTest::TearDown();
    }
    // Looks the button up in the newest window, because several tests open the sheet a second time
    // after SetUp. A failed ASSERT here leaves this helper only; the calling test goes on.
    void press(const char* button) { ASSERT_TRUE(view->loadedWindows().back()->controlNamed(button)->sendAction()); }
    Control* table() { return view->loadedWindows().back()->controlNamed("listBox"); }
    // Presses a button with a row selected; returns how often it beeped.
    int pressWithRow(const char* button, int row) {
        // Row -1 means that nothing is selected.
        table()->selectedRow = row;
        // The beep count is a running total, so the difference across the press is what matters.
        const int before = beepCount();
        press(button);
        return beepCount() - before;
    }

    // These two point at the sheet opened in SetUp. After another configureSheet call, use press()
    // and table(), which follow the newest window.
    Window* sheet = nullptr;
    Control* list = nullptr;
};

TEST_F(WarpSheetList, UpAndDownMoveTheSelectedEntryOrOnlyBeepAtTheEnds) {
    std::string error;
    ASSERT_TRUE(writeSoundListFile(soundListPath(), {"/a", "/b", "/c"}, &error)) << error;
    // SetUp opened the sheet before this list was written, so it is opened again to read the file.
    view->configureSheet();
    EXPECT_EQ(table()->rows(), (std::vector<std::string>{"/a", "/b", "/c"}));

    struct Case {
        const char* button;
        int row;
        int beeps;
        std::vector<std::string> after;
        int selectedAfter;
    };
    // The cases share one list and must run in this order, each starting from the entries the last
    // one left. Up on row 2 turns a, b, c into a, c, b; down on row 0 then gives c, a, b; deleting
    // row 1 leaves c, b with row 1 still selected, now on b.
    const Case cases[] = {
        {"upButton", 0, 1, {"/a", "/b", "/c"}, 0},     {"upButton", -1, 1, {"/a", "/b", "/c"}, -1},
        {"downButton", 2, 1, {"/a", "/b", "/c"}, 2},   {"downButton", -1, 1, {"/a", "/b", "/c"}, -1},
        {"upButton", 2, 0, {"/a", "/c", "/b"}, 1},     {"downButton", 0, 0, {"/c", "/a", "/b"}, 1},
        {"deleteButton", -1, 1, {"/c", "/a", "/b"}, -1}, {"deleteButton", 1, 0, {"/c", "/b"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " on row " << c.row);
        EXPECT_EQ(pressWithRow(c.button, c.row), c.beeps);
        // The list and the rows on screen are compared separately, so a change that reaches one
        // but not the other fails.
        EXPECT_EQ(*fileList, c.after);
        EXPECT_EQ(table()->rows(), c.after);
        EXPECT_EQ(table()->selectedRow, c.selectedAfter);
    }
    // Row 0 is both the first and the last row here, so there is nothing below to swap with.
    fileList = std::vector<std::string>{"/only"};
    EXPECT_EQ(pressWithRow("downButton", 0), 1) << "down with one entry only beeps";
    EXPECT_EQ(*fileList, std::vector<std::string>{"/only"});
}

TEST_F(WarpSheetList, AddTakesSoundsByContentUpToTwoHundredEntries) {
    ScratchDir dir;
    std::vector<std::string> sounds;
    for (int k = 0; k < 10; ++k) {
        sounds.push_back(dir.file("tone" + std::to_string(k) + ".wav"));
        writeToneWav(sounds.back(), 0.05);
    }
    std::vector<std::string> entries;
    // 195 entries leave room for five of the ten chosen sounds: 195 + 5 = 200.
    for (int k = 0; k < 195; ++k) entries.push_back("/music/" + std::to_string(k) + ".mp3");
    fileList = entries;

    panelChoice = sounds;
    panelAnswer = true;
    int before = beepCount();
    press("addButton");
    // Reaching the limit is silent: the sounds that no longer fit are dropped without a beep.
    EXPECT_EQ(beepCount(), before);
    ASSERT_EQ(fileList->size(), 200u);
    // The first five chosen are taken, in the panel's order, and go after the entries already
    // there.
    EXPECT_EQ(std::vector<std::string>(fileList->begin() + 195, fileList->end()),
              std::vector<std::string>(sounds.begin(), sounds.begin() + 5));
    EXPECT_EQ(table()->rows().size(), 200u);
    for (const char* type : {"aiff", "wav", "snd", "mp3", "cdda", "ogg", "flac"})
        EXPECT_NE(std::find(panelTypes.begin(), panelTypes.end(), type), panelTypes.end()) << type;

    // A file named like a sound but holding none is refused with a beep; a
    // sound with no telling name is taken.
    fileList = std::vector<std::string>{};
    writeTextFile(dir.file("notes.mp3"), "only words, however long the header looks\n");
    const std::string unnamed = dir.file("untitled");
    writeToneWav(unnamed, 0.05);
    panelChoice = {dir.file("notes.mp3"), unnamed};
    before = beepCount();
    press("addButton");
    // One beep for two files: refusing the first does not stop the second from being added.
    EXPECT_EQ(beepCount(), before + 1);
    EXPECT_EQ(*fileList, std::vector<std::string>{unnamed});

    // panelChoice still holds both files, so a sheet that ignored the panel's answer would add the
    // unnamed sound again.
    panelAnswer = false;
    press("addButton");
    EXPECT_EQ(*fileList, std::vector<std::string>{unnamed}) << "a cancelled panel adds nothing";
}

// A list another program wrote, longer than 200 and with an entry that is not
// a path: the sheet shows every path, and OK after deleting the first keeps
// all the others in place.
TEST_F(WarpSheetList, OkKeepsEveryEntryTheSheetDidNotTouch) {
    // The integer stands ahead of the first path, and the loop adds 203 paths, /m/0.wav to
    // /m/202.wav.
    std::string body = "<integer>42</integer>";
    for (int k = 0; k < 203; ++k) body += "<string>/m/" + std::to_string(k) + ".wav</string>";
    std::string error;
    ASSERT_TRUE(writeSoundListFile(soundListPath(), {}, &error)) << error;  // makes the folder
    writeTextFile(soundListPath(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>" + body +
                                       "</array></plist>\n");
    view->configureSheet();
    // The limit of 200 holds for adding, not for reading, so a longer list is shown whole.
    EXPECT_EQ(table()->rows().size(), 203u);
    EXPECT_EQ(pressWithRow("deleteButton", 0), 0);
    press("okButton");
    const SoundListRead read = readSoundListFile(soundListPath());
    ASSERT_TRUE(read.entries);
    // Deleting /m/0.wav leaves 203 - 1 = 202 paths. OK must write them back without cutting the
    // list at 200.
    ASSERT_EQ(read.entries->size(), 202u);
    EXPECT_EQ(read.entries->front(), "/m/1.wav");
    EXPECT_EQ(read.entries->back(), "/m/202.wav");
    ASSERT_EQ(read.kept.size(), 1u);
    // The entry that is no path still comes before path 0, although the path it used to precede
    // has been deleted.
    EXPECT_EQ(read.kept[0].beforePath, 0u);
}

// OK on a sheet that changed nothing leaves the list as another program left
// it meanwhile (a `soundlist warp add` while the sheet was open).
TEST_F(WarpSheetList, OkWithoutAChangeKeepsWhatAnotherProgramWroteMeanwhile) {
    std::string error;
    ASSERT_TRUE(writeSoundListFile(soundListPath(), {"/a"}, &error)) << error;
    view->configureSheet();
    // The open sheet still holds just /a. If OK wrote that list back regardless, /added.wav would
    // be lost.
    ASSERT_TRUE(writeSoundListFile(soundListPath(), {"/a", "/added.wav"}, &error)) << error;
    press("okButton");
    EXPECT_EQ(*readSoundListFile(soundListPath()).entries, (std::vector<std::string>{"/a", "/added.wav"}));
}
