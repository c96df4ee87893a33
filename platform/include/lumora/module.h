#pragma once
#include <cstddef>

class ScreenSaverView;
struct ModuleTrace;

// How a setting is stored.
enum class SettingKind { Float, String };

// One setting a module keeps, with the value it takes when never stored.
struct SettingInfo {
    const char* key;
    SettingKind kind;
    const char* defaultValue;  // as text: "0.1", "Osaka"
    // The value taken when no store can be had at all, where it differs from
    // defaultValue (null: the same).
    const char* defaultWithoutStore = nullptr;
};

// A module-specific command of the lumora program ("lumora trace aquarium ...").
// argv holds the arguments after the module name. Returns the exit status.
struct ModuleCommand {
    const char* name;
    const char* usage;
    int (*run)(int argc, char** argv);
};

// What a plug-in tells the host about itself.
struct ModuleDescriptor {
    int abiVersion;                 // kModuleAbiVersion
    const char* name;               // "circles"
    const char* description;        // one line for `lumora list`
    const char* principalClass;     // "CirclesView"
    const char* preferenceName;     // "Lumora_Zuve"
    ScreenSaverView* (*create)();   // a new principal view, not yet initialised
    const SettingInfo* settings;    // in the module's key order
    std::size_t settingCount;
    const ModuleCommand* commands;  // may be null
    std::size_t commandCount;
    const ModuleTrace* trace;       // what `lumora trace` prints; may be null
};

constexpr int kModuleAbiVersion = 3;

// Every plug-in exports this one symbol.
#define LUMORA_MODULE_ENTRY_SYMBOL "lumora_module_descriptor"
#define LUMORA_EXPORT_MODULE(descriptor)                                                    \
    extern "C" __attribute__((visibility("default"))) const ModuleDescriptor*              \
    lumora_module_descriptor() {                                                           \
        return &(descriptor);                                                              \
    }
