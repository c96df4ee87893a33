// SPDX-License-Identifier: MIT
#pragma once
// A module made of hooks. The module gives its engine's entry points, its
// settings table and the variables the table's settings live in; the
// platform's view does the rest: it reads the settings from the store by the
// table, sets the sheet's controls from them and reads them back, stores them
// at OK and runs the engine's hooks at their moments. One registration line,
// LUMORA_MODULE, makes the plug-in.
#include <cstddef>
#include <cstdint>
#include <string>

#include "lumora/display_frame.h"
#include "lumora/enhanced_tick.h"
#include "lumora/geometry.h"
#include "lumora/gl_view.h"
#include "lumora/module.h"

class Control;
class LookPipeline;
class Window;

// The enhanced look's entry points (see docs/look.md). Their state lives at
// module level, beside the engine's.
struct EnhancedHooks {
    EnhancedTick tick;  // StepOnly: step runs instead of draw
    // StepOnly: one engine frame without drawing. HiddenClassicFrame: runs
    // after each hidden classic frame, to take note of what it changed (may
    // be null).
    void (*step)();
    // After the engine's setUp and resize in the enhanced look, in the
    // view's picture (textures of the enhanced drawing). May be null.
    void (*setUp)(LookPipeline& pipeline, int width, int height);
    // One picture at the display's rate, with the engine's GL state saved
    // around it. It must not change the engine's state nor draw its random
    // numbers.
    void (*draw)(LookPipeline& pipeline, const DisplayFrame& frame);
    // When the view goes, with its context current: frees the drawing's GL
    // objects. May be null.
    void (*end)();
};

// The enhanced hooks of a drawing kept in one object that steps the engine
// itself (StepOnly): picture.stepEngine(), picture.restart() (or
// restart(pipeline)), picture.draw(pipeline, phase) and, where it holds GL
// objects, picture.release().
template <auto& picture>
constexpr EnhancedHooks steppedPictureHooks() {
    EnhancedHooks hooks = {
        EnhancedTick::StepOnly,
        [] { picture.stepEngine(); },
        [](LookPipeline& pipeline, int, int) {
            if constexpr (requires { picture.restart(pipeline); })
                picture.restart(pipeline);
            else
                picture.restart();
        },
        [](LookPipeline& pipeline, const DisplayFrame& frame) { picture.draw(pipeline, frame.phase); },
        nullptr,
    };
    if constexpr (requires { picture.release(); }) hooks.end = [] { picture.release(); };
    return hooks;
}

// What the view does after a module's own sheet action.
enum class AfterAction {
    Nothing,
    RestartEngine,  // the next frame runs setUp and resize again
};

// A sheet control's action that the module answers itself (a window of its
// own, a list it edits): the name the layout gives as the control's Action,
// and what runs, with the sheet the control is on.
struct SheetAction {
    const char* name;  // "openDoc:"
    AfterAction (*run)(Window* sheet, Control* sender);
};

// The sheet's moments where a module does more than the table's controls.
// Each may be null.
struct SheetHooks {
    // The sheet is asked for, before its layout is loaded.
    void (*opening)() = nullptr;
    // The sheet was loaded and its controls show the module's values.
    void (*opened)(Window* sheet) = nullptr;
    // A control changed and the values were read back into the variables.
    void (*changed)(Window* sheet) = nullptr;
    // OK, before the settings are stored: a last value from a control the
    // module reads itself.
    void (*closing)(Window* sheet) = nullptr;
    // OK: the settings are stored; runs before the sheet ends.
    void (*stored)() = nullptr;
    // OK is done: the sheet has ended and the engine has heard of the change.
    void (*closed)() = nullptr;
    const SheetAction* actions = nullptr;  // the module's own actions; may be null
    std::size_t actionCount = 0;
    // OK reads every control back before it stores, as a change does.
    bool okReadsControls = false;
};

// The engine's entry points; each may be null where the module has nothing to do.
struct ModuleHooks {
    void (*setUp)();                          // first frame after creation or a resize: GL state, pictures, start state
    void (*resize)(int width, int height);    // right after setUp: viewport and projection for this many pixels
    void (*draw)();                           // one frame, ending with glFlush
    double (*interval)();                     // seconds between frames (null: the host's default)
    void (*settingsChanged)();                // after OK has stored the settings, with the GL context current
    void (*end)();                            // when the view goes
    // When the view is made, after its settings are read: its frame in
    // points and whether the host shows it as a preview.
    void (*made)(Rect frame, bool isPreview) = nullptr;
    // After every size the host sends, in points, with the pixels a point
    // holds (the next frame runs setUp and resize again).
    void (*sized)(Size size, double backingScale) = nullptr;
    // Where the GL view sits inside an area of this size, both in points,
    // for a module that shows its picture smaller than its area; false keeps
    // it where it was (the whole area when it was never sized). Null: the
    // whole area.
    bool (*placeGLView)(Size area, Rect* place) = nullptr;
    // OK restarts the engine: the next frame runs setUp and resize again.
    bool okRestarts = false;
    // When the view goes, before end and only with the view's context
    // current: frees the engine's GL objects.
    void (*releaseGL)() = nullptr;
    const EnhancedHooks* enhanced = nullptr;  // null: the classic picture in both looks
    SheetHooks sheet = {};
};

// Where one setting of the table lives in the module: a number or a text,
// in the table's order.
struct SettingVariable {
    float* number;
    std::string* text;
    // False: when the sheet opens its control keeps what the layout gives.
    bool shownOnSheet = true;
    // False: a change on the sheet does not read it back; the module reads
    // its control itself (a named action, the closing hook).
    bool readBack = true;
};
constexpr SettingVariable numberIn(float* variable) { return {variable, nullptr, true, true}; }
constexpr SettingVariable textIn(std::string* variable) { return {nullptr, variable, true, true}; }
// A number whose control the sheet does not set when it opens.
constexpr SettingVariable numberReadBackOnly(float* variable) { return {variable, nullptr, false, true}; }
// A text the sheet shows but the module reads back itself.
constexpr SettingVariable textShownOnly(std::string* variable) { return {nullptr, variable, true, false}; }

struct HookedModule {
    const char* name;            // "circles"
    const char* description;     // one line for `lumora list`
    const char* preferenceName;  // the store's name
    const SettingInfo* settings;
    const SettingVariable* variables;  // one per setting, same order
    std::size_t settingCount;
    MissingKeyRule missingKeys;
    ModuleHooks hooks;
    const uint32_t* pixelFormat;  // zero-terminated attribute list
    const char* homepage;         // opened by the sheet's home-page button
    ModuleExtras extras = {};     // commands, trace, a review of values
};

// The principal view of a hooked module (defined by the platform).
ScreenSaverView* createHookedView(const HookedModule& module);

// The descriptor of a hooked module, and the plug-in's one exported symbol.
#define LUMORA_MODULE(hooked)                                                                          \
    namespace {                                                                                        \
    const ModuleDescriptor kHookedDescriptor = {                                                       \
        kModuleAbiVersion, (hooked).name, (hooked).description, (hooked).preferenceName,               \
        []() -> ScreenSaverView* { return createHookedView(hooked); },                                 \
        (hooked).settings, (hooked).settingCount, (hooked).missingKeys,                                \
        (hooked).extras.reviewSetting, (hooked).extras.commands, (hooked).extras.commandCount,         \
        (hooked).extras.trace};                                                                        \
    }                                                                                                  \
    LUMORA_EXPORT_MODULE(kHookedDescriptor)
