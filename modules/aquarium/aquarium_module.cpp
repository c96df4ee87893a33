// SPDX-License-Identifier: MIT
// The aquarium plug-in: its fourteen settings, the hooks that set the tank up
// and draw it, its sheet with the object window, the tick trace of its
// creatures, the editor of its objects and its registration. The tank may be
// shown smaller than its area (70 % or 50 %, centred); it is set up on the
// first frame after creation, a resize or the sheet's OK, draws the user's
// pictures behind and in front of the creatures and schedules the sounds.
#include <GL/gl.h>
#include <GL/glu.h>
#include <unistd.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>

#include <lumora/hooked_module.h>
#include <lumora/module_support.h>
#include <lumora/sheet.h>
#include <lumora/workspace.h>

#include "enhanced_tank.h"
#include "fish_draw.h"
#include "fish_scene.h"
#include "fish_settings.h"
#include "fish_tank.h"
#include "frame_registry.h"
#include "object_layer.h"
#include "objects_command.h"
#include "sound_schedule.h"
#include "trace_command.h"

namespace {

using namespace aquarium;

const SettingInfo kSettings[] = {
    choiceSetting("Screen", "0", 3, SettingControl::Popup, "Picture size", "Full view;70 %;50 %", "-picture-size"),
    switchSetting("A", "1", "Fish A", "-fish-a"),
    switchSetting("B", "1", "Fish B", "-fish-b"),
    switchSetting("C", "1", "Fish C", "-fish-c"),
    switchSetting("D", "1", "Fish D", "-fish-d"),
    switchSetting("E", "1", "Fish E", "-fish-e"),
    switchSetting("F", "1", "Fish F", "-fish-f"),
    switchSetting("G", "1", "Fish G", "-fish-g"),
    switchSetting("H", "1", "Fish H", "-fish-h"),
    switchSetting("X", "1", "Fish X", "-fish-x"),
    switchSetting("SHARK", "1", "Shark", "-shark"),
    switchSetting("MANTA", "1", "Manta", "-manta"),
    // The creature table has 24 places: a larger stored count reads as 24.
    heldInRange(countSetting("Count", "12", 0, 24, SettingControl::Slider, "Creatures", "-count")),
    countSetting("Volume", "128", 0, 256, SettingControl::Slider, "Volume", "-volume"),
};
const SettingVariable kVariables[] = {
    numberIn(&gScreen), numberIn(&gA), numberIn(&gB),     numberIn(&gC),     numberIn(&gD),
    numberIn(&gE),      numberIn(&gF), numberIn(&gG),     numberIn(&gH),     numberIn(&gX),
    numberIn(&gSHARK),  numberIn(&gMANTA), numberIn(&gCount), numberIn(&gVolume),
};

const ModuleCommand kCommands[] = {
    {"trace", kTraceUsage, traceCommand},
    {"objects", kObjectsUsage, objectsCommand},
};

constexpr double kNarrowView = 360;  // points

// The picture size in force: gScreen, or 0 in the preview and in views
// narrower than kNarrowView.
float scsize = 0.0f;
bool previewMode = false;
Size area;                // the view's area in points, as last given
double backingScale = 1;  // its pixels a point
std::unique_ptr<EnhancedTank> enhancedTank;

// The size and origin the GL view takes inside an area of `within` points for
// picture size `size` (0 full, 1 70 %, 2 50 %); false for any other size,
// which leaves the GL view as it is.
bool glViewPlacement(int size, Size within, Rect* placement) {
    double scale;
    switch (size) {
        case 0: scale = 1.0; break;
        case 1: scale = 0.7; break;
        case 2: scale = 0.5; break;
        default: return false;
    }
    const double width = scale * within.width, height = scale * within.height;
    *placement = {(within.width - width) / 2, (within.height - height) / 2, width, height};
    return true;
}

// The program that edits the tank's objects (`lumora objects`).
std::string objectEditorProgram() {
    // The lumora program beside the one running the tank (the host, or a
    // hack started under another name), else the one on the PATH.
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        std::string folder(self, static_cast<std::size_t>(n));
        folder.erase(folder.rfind('/') == std::string::npos ? 0 : folder.rfind('/'));
        const std::string beside = folder + "/lumora";
        if (::access(beside.c_str(), X_OK) == 0) return beside;
    }
    return "lumora";
}

// A size setting as one of the sizes the view knows, or -1 for any other
// value (also one no int can hold).
int sizeChoice(float value) {
    if (!(value >= 0.0f && value < 3.0f)) return -1;
    return static_cast<int>(value);
}

// The integer part a control shows; values no int can hold show as 0.
int controlInt(float value) {
    if (!(std::fabs(value) < 2.0e9f)) return 0;
    return static_cast<int>(value);
}

bool narrowOrPreview(double width) { return previewMode || width < kNarrowView; }

void setUp() {
    if (narrowOrPreview(area.width)) scsize = 0.0f;
    // The enhanced drawing's hold on the engine's picture loads ends with the
    // run it was set up for; the next set-up of that look takes it again.
    if (enhancedTank) enhancedTank->release();
    End();
    readObjectScene();  // the colours and fog the engine's set-up uses
    FISH_init();
    Init();
    loadObjectPictures();  // into the texture names Init has just made
    RegisterGraphicsFilename();
}

// `width` x `height` are the GL view's pixels. The smaller pictures are a
// share of the whole area, counted in the area's own pixels.
void resizeTank(int width, int height) {
    const double areaWidth = area.width * backingScale, areaHeight = area.height * backingScale;
    switch (sizeChoice(scsize)) {
        case 0: resize(width, height); break;
        case 1: resize(static_cast<int>(0.7 * areaWidth), static_cast<int>(0.7 * areaHeight)); break;
        case 2: resize(static_cast<int>(0.5 * areaWidth), static_cast<int>(0.5 * areaHeight)); break;
        default:
            // An unknown size keeps the GL view as it was: draw into all of it,
            // with the tank's projection, rather than into no viewport at all.
            resize(width, height);
            break;
    }
}

void scheduleSounds() {
    // Sound only on a real screen: never in the preview or a small view.
    if (!previewMode && area.width > kNarrowView) runSoundSchedule();
}

void drawTank() {
    FISH_step();
    glLoadIdentity();
    glClearColor(savedata.red(), savedata.green(), savedata.blue(), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    gluLookAt(cam.x, cam.y, cam.z, camd.x, camd.y, camd.z, upv.x, upv.y, upv.z);
    drawObject(0);
    FISH_draw();
    drawObject(1);
    glFlush();
    scheduleSounds();
}

// The enhanced look steps the engine without its classic drawing and draws
// the tank at the display's rate.
const EnhancedHooks kEnhanced = {
    EnhancedTick::StepOnly,
    [] {
        // Exactly the engine's part of a classic frame: the tick and the sounds.
        FISH_step();
        showReadyObjectPictures();  // as the classic drawing of the pictures does
        if (enhancedTank) enhancedTank->recordTick();
        scheduleSounds();
    },
    [](LookPipeline&, int, int) {
        if (!enhancedTank) enhancedTank = std::make_unique<EnhancedTank>();
        enhancedTank->setUp();
    },
    [](LookPipeline& pipeline, const DisplayFrame& frame) {
        if (enhancedTank) enhancedTank->draw(frame, pipeline);
    },
    [] {
        if (enhancedTank) enhancedTank->release();
    },
};

// The keyed controls the tank shows as whole numbers.
constexpr const char* kWholeKeys[] = {"A", "B", "C", "D", "E", "F", "G", "H", "X", "SHARK", "MANTA", "Count", "Volume"};
float* const kWholeValues[] = {&gA, &gB, &gC, &gD, &gE, &gF, &gG, &gH, &gX, &gSHARK, &gMANTA, &gCount, &gVolume};

void showCount(Window* sheet) {
    if (Control* display = sheet ? sheet->controlNamed("pCountDisplay") : nullptr)
        display->setIntValue(controlInt(gCount));
}

void sheetOpened(Window* sheet) {
    // The sheet offers the sizes 0 to 2; any value beyond them (2.5 as well
    // as 5) shows, and is kept, as the full view.
    if (!(gScreen >= 0.0f && gScreen <= 2.0f)) gScreen = 0.0f;
    if (Control* screen = sheet->controlForKey("Screen")) screen->selectItemAtIndex(sizeChoice(gScreen));
    for (std::size_t i = 0; i < std::size(kWholeKeys); ++i)
        if (Control* c = sheet->controlForKey(kWholeKeys[i])) c->setIntValue(controlInt(*kWholeValues[i]));
    showCount(sheet);
}

// The object window of the sheet's layout: shown from the settings sheet, it
// launches the object editor and closes again.
Window* objectWindow(Window* sheet) {
    if (!sheet || !sheet->owner()) return nullptr;
    const auto& windows = sheet->owner()->loadedWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if ((*it)->name() == "objectWindow") return it->get();
    return nullptr;
}

const SheetAction kActions[] = {
    {"showObjectWindow:",
     [](Window* sheet, Control*) {
         if (Window* objects = objectWindow(sheet)) objects->setEnded(false);
         return AfterAction::Nothing;
     }},
    {"setObject:",
     [](Window*, Control*) {
         if (!launchProgram({objectEditorProgram(), "objects"})) MODULE_LOG("the object editor could not be started");
         return AfterAction::Nothing;
     }},
    {"closeObjectWindow:",
     [](Window* sheet, Control*) {
         if (Window* objects = objectWindow(sheet)) App::endSheet(objects, 1);
         return AfterAction::Nothing;
     }},
};

const HookedModule kAquarium = {
    "aquarium", "A fish tank of 24 creatures that swim, turn, dive and rise", kFishPreferenceName,
    kSettings, kVariables, std::size(kSettings), MissingKeyRule::FirstKeyDecides,
    {.setUp = setUp, .resize = resizeTank, .draw = drawTank, .interval = [] { return 0.025; },
     // OK tears the scene down; the next frame sets the tank up with the new settings.
     .settingsChanged = End,
     .end =
         [] {
             FISH_init();
             enhancedTank.reset();
         },
     .made =
         [](Rect frame, bool isPreview) {
             previewMode = isPreview;
             area = frame.size();
         },
     .sized =
         [](Size size, double scale) {
             area = size;
             backingScale = scale;
             scsize = gScreen;
             if (narrowOrPreview(size.width)) scsize = 0.0f;
         },
     .placeGLView = [](Size size, Rect* place) { return glViewPlacement(sizeChoice(scsize), size, place); },
     .okRestarts = true,
     // The texture names belong to the GL context.
     .releaseGL = End, .enhanced = &kEnhanced,
     .sheet = {.opened = sheetOpened, .changed = showCount, .actions = kActions,
               .actionCount = std::size(kActions), .okReadsControls = true}},
    kFlatPixelFormat, LUMORA_AQUARIUM_HOMEPAGE,  // no depth buffer: the tank is drawn back to front
    {.commands = kCommands, .commandCount = std::size(kCommands)},
};

}  // namespace

LUMORA_MODULE(kAquarium)
