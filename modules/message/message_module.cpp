// What the message plug-in tells the host: its name, principal class, its
// settings with the values they take when never stored, and its trace.
#include <lumora/module.h>
#include <lumora/trace.h>

#include "message_view.h"
#include "message_settings.h"
#include "message_trace.h"

namespace {

const SettingInfo kSettings[] = {
    {"type", SettingKind::Float, "0"},
    {"font", SettingKind::String, message::kDefaultFont},
    {"message", SettingKind::String, message::kDefaultMessage},
    {"speed", SettingKind::Float, "0.1"},
};

const ModuleDescriptor kDescriptor = {
    kModuleAbiVersion,
    "message",
    "Your message flying through space, each character on its own, in five motions or random play",
    "MessageView",
    message::kPreferenceName,
    []() -> ScreenSaverView* { return new MessageView(); },
    kSettings,
    sizeof(kSettings) / sizeof(kSettings[0]),
    nullptr,
    0,
    &message::kTrace,
};

}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
