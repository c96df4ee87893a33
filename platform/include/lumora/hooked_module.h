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

#include "lumora/gl_view.h"
#include "lumora/module.h"

// The engine's entry points; each may be null where the module has nothing to do.
struct ModuleHooks {
    void (*setUp)();                          // first frame after creation or a resize: GL state, pictures, start state
    void (*resize)(int width, int height);    // right after setUp: viewport and projection for this many pixels
    void (*draw)();                           // one frame, ending with glFlush
    double (*interval)();                     // seconds between frames (null: the host's default)
    void (*settingsChanged)();                // after OK has stored the settings, with the GL context current
    void (*end)();                            // when the view goes
};

// Where one setting of the table lives in the module: a number or a text,
// in the table's order.
struct SettingVariable {
    float* number;
    std::string* text;
};
constexpr SettingVariable numberIn(float* variable) { return {variable, nullptr}; }
constexpr SettingVariable textIn(std::string* variable) { return {nullptr, variable}; }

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
};

// The principal view of a hooked module (defined by the platform).
ScreenSaverView* createHookedView(const HookedModule& module);

// The descriptor of a hooked module, and the plug-in's one exported symbol.
#define LUMORA_MODULE(hooked)                                                                          \
    namespace {                                                                                        \
    const ModuleDescriptor kHookedDescriptor = {                                                       \
        kModuleAbiVersion, (hooked).name, (hooked).description, (hooked).preferenceName,               \
        []() -> ScreenSaverView* { return createHookedView(hooked); },                                 \
        (hooked).settings, (hooked).settingCount, (hooked).missingKeys, nullptr, nullptr, 0, nullptr}; \
    }                                                                                                  \
    LUMORA_EXPORT_MODULE(kHookedDescriptor)
