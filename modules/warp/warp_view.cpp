// SPDX-License-Identifier: MIT
#include "warp_view.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include <lumora/defaults.h>
#include <lumora/module_support.h>
#include <lumora/panels.h>
#include <lumora/workspace.h>

#include "sound_file_type.h"
#include "sound_list.h"
#include "sound_list_editing.h"
#include "warp_flight.h"
#include "warp_settings.h"

namespace {

// Connects the warp engine's globals and functions to the saver's life cycle and to the settings
// sheet. Settings and sound list are loaded when the view is initialised; setUpGL then prepares
// the engine, and each interval either draws a classic frame or steps the flight for the enhanced
// drawing. The sheet copies the globals into its controls, its actions copy them back at once, and
// closing it stores them and restarts the flight. The list buttons edit the shared warp::fileList,
// so they need it loaded.
constexpr const char* kNibName = "warp";
// 16 is the value belonging to kPFADepthSize; the closing 0 ends the list, which GLSaverView takes
// without a length.
constexpr uint32_t kPixelFormatAttributes[] = {kPFAAccelerated, kPFADepthSize, 16, kPFAMinimumPolicy,
                                               kPFAClosestPolicy, 0};

// HOME counts only when it is an absolute path: with HOME unset, empty or "work", the folder comes
// from the password database, and "/" is the last resort.
std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

void selectIndex(Control* popup, float value) {
    if (popup) popup->selectItemAtIndex(warp::settingInt(value));
}

float selectedIndex(const Control* popup, float current) {
    // Without the popup the current value comes back, so the setting keeps its value.
    return popup ? static_cast<float>(popup->indexOfSelectedItem()) : current;
}

}  // namespace

WarpView::WarpView() : GLSaverView(LUMORA_MODULE_NAME, kPixelFormatAttributes) {
    registerWindowOutlet("configSheet", &configSheet);
    registerOutlet("listBox", &listBox);
    registerOutlet("pColor", &pColor);
    registerOutlet("pMove", &pMove);
    registerOutlet("pSpeed", &pSpeed);
    registerOutlet("pStar", &pStar);
    registerOutlet("pTurn", &pTurn);
    registerOutlet("pSound", &pSound);
    registerOutlet("pVolume", &pVolume);
    registerOutlet("pUra", &pUra);
    registerOutlet("pHomepageButton", &pHomepageButton);
    registerAction("changeSheet:", [this](Control* s) { changeSheet(s); });
    registerAction("changeVolume:", [this](Control* s) { changeVolume(s); });
    registerAction("closeSheet:", [this](Control* s) { closeSheet(s); });
    registerAction("jumpHomepage:", [this](Control* s) { jumpHomepage(s); });
    registerAction("openDoc:", [this](Control* s) { openDoc(s); });
    registerAction("Up:", [this](Control* s) { Up(s); });
    registerAction("Down:", [this](Control* s) { Down(s); });
    // Deleting goes straight to the data source; Up and Down pass through the view, which beeps
    // and moves the selection.
    registerAction("Delete:", [this](Control* s) { dataSource_.Delete(s); });
}

WarpView::~WarpView() {
    // The enhanced drawing is released only with this view's context current; the engine's
    // shutdown and the list's release run either way.
    if (makeContextCurrent()) enhanced_.release();
    warp::drawEnd();
    warp::releaseFileList();
}

bool WarpView::initWithFrame(Rect frame, bool isPreview) {
    const bool ok = GLSaverView::initWithFrame(frame, isPreview);
    warp::readSettings(ScreenSaverDefaults::defaultsForModuleWithName(warp::kPreferenceName));
    const bool haveList = warp::loadFileList();
    warp::gPreview = isPreview ? 1 : 0;
    // A missing list is logged but does not fail the initialisation; the result is the base
    // class's alone.
    if (!haveList) MODULE_LOG("fileList is NULL\n");
    return ok;
}

void WarpView::setUpGL(int width, int height) {
    // This runs again after a resize, so a new size also starts the flight again.
    warp::Init_first();
    warp::resize(width, height);
}

void WarpView::drawFrame() { warp::doRedraw(); }

// Stands in for the classic frame in the enhanced look, so the flight must advance here just as
// doRedraw advances it, random numbers included.
void WarpView::stepEngine() {
    enhanced_.beforeStep();
    warp::stepFlight();
    enhanced_.afterStep();
}

void WarpView::setUpEnhanced(int width, int height) { enhanced_.setUp(width, height); }

void WarpView::drawEnhanced(const DisplayFrame& frame) { enhanced_.draw(pipeline(), frame); }

Window* WarpView::configureSheet() {
    // closeSheet releases the list, so each opening loads it again before the data source shows
    // it.
    warp::loadFileList();
    if (!loadNibNamed(kNibName, this)) return configSheet;
    if (pStar) pStar->setFloatValue(warp::gStar);
    selectIndex(pColor, warp::gColor);
    if (pSpeed) pSpeed->setFloatValue(warp::gSpeed);
    selectIndex(pMove, warp::gMove);
    selectIndex(pTurn, warp::gTurn);
    selectIndex(pUra, warp::gUra);
    if (pSound) pSound->setFloatValue(warp::gSound);
    if (pVolume) pVolume->setFloatValue(warp::gVolume);
    // Move choice 2 disables the turn popup; changeSheet repeats this test so that the popup
    // follows a new choice.
    if (pTurn) pTurn->setEnabled(warp::settingInt(warp::gMove) != 2);
    listBoxDataSrc = listBox;
    dataSource_.TView = listBox;
    dataSource_.SView = listBox;
    dataSource_.reloadData();
    return configSheet;
}

void WarpView::changeSheet(Control*) {
    if (pStar) warp::gStar = pStar->floatValue();
    warp::gColor = selectedIndex(pColor, warp::gColor);
    if (pSpeed) warp::gSpeed = pSpeed->floatValue();
    warp::gMove = selectedIndex(pMove, warp::gMove);
    warp::gTurn = selectedIndex(pTurn, warp::gTurn);
    warp::gUra = selectedIndex(pUra, warp::gUra);
    if (pSound) warp::gSound = pSound->floatValue();
    if (pVolume) warp::gVolume = pVolume->floatValue();
    if (pTurn) pTurn->setEnabled(warp::settingInt(warp::gMove) != 2);
}

// A new volume applies from the next sound loaded.
void WarpView::changeVolume(Control*) {
    if (pVolume) warp::gVolume = pVolume->floatValue();
}

void WarpView::closeSheet(Control*) {
    // With no store nothing is written, yet the globals keep the new values for this run.
    if (ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName(warp::kPreferenceName))
        warp::writeSettings(*store);
    warp::saveFileList();
    App::endSheet(configSheet);
    // The flight starts again from the settings just stored, and so does the
    // hour until the next UFO.
    if (makeContextCurrent())
        warp::Init_first();
    else
        restartGL();
    // Released last, since saveFileList above still needs the entries.
    warp::releaseFileList();
}

void WarpView::jumpHomepage(Control*) { openURL(LUMORA_HOMEPAGE); }

void WarpView::openDoc(Control*) {
    std::vector<std::string> chosen;
    if (!runOpenPanel(homeDirectory(), warp::soundFileExtensions(), true, &chosen)) return;
    if (!warp::fileList) {
        beep();
        return;
    }
    // The panel filters by name; what is added is decided by content.
    std::vector<std::string> sounds;
    // One refused file does not stop the others: of three chosen with one refused, two are
    // appended and a single beep follows.
    bool refused = false;
    for (const std::string& path : chosen) {
        const std::string full = warp::absoluteSoundPath(path);
        if (warp::storablePath(full) && warp::soundFileTypeOf(full) != warp::SoundFileType::NotSound)
            sounds.push_back(full);
        else
            refused = true;
    }
    warp::appendToSoundList(*warp::fileList, sounds);
    if (refused) beep();
    dataSource_.reloadData();
}

void WarpView::Up(Control*) {
    const int row = dataSource_.selectedRow();
    // A missing list and a move that fails both end in a beep, with the selection untouched.
    if (!warp::fileList || !warp::moveSoundListEntryUp(*warp::fileList, row)) {
        beep();
        return;
    }
    dataSource_.reloadData();
    // The selection follows the moved entry: from row 3 it goes to row 2.
    dataSource_.selectRow(row - 1);
}

void WarpView::Down(Control*) {
    const int row = dataSource_.selectedRow();
    if (!warp::fileList || !warp::moveSoundListEntryDown(*warp::fileList, row)) {
        beep();
        return;
    }
    dataSource_.reloadData();
    dataSource_.selectRow(row + 1);
}

// A reference to the shared list, not a copy: later edits and the release show through it, and it
// is empty while no list is loaded.
const std::optional<std::vector<std::string>>& WarpView::GetFileList() const { return warp::fileList; }
