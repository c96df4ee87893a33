// SPDX-License-Identifier: MIT
// What the message plug-in tells the host: its name, principal class, its
// settings with the values they take when never stored, and its trace.
#include <lumora/module.h>
#include <lumora/trace.h>

#include "message_view.h"
#include "message_settings.h"
#include "message_trace.h"

namespace {

const SettingInfo kSettings[] = {
    choiceSetting("type", "0", 6, SettingControl::Popup, "Motion",
                  "Random play;Stream from the distance;Bouncing snake;Regrouping cloud;Spiral;Tumbling tiles",
                  "-motion"),
    textSetting("font", message::kDefaultFont, SettingControl::FontMenu, "Font", "-font"),
    textSetting("message", message::kDefaultMessage, SettingControl::TextView, "Message", "-message"),
    numberSetting("speed", "0.1", 0, 0.19f, SettingControl::Slider, "Speed", "-speed"),
};

const ModuleDescriptor kDescriptor = moduleWithView<MessageView>(
    "message",
    "Your message flying through space, each character on its own, in five motions or random play",
    message::kPreferenceName, kSettings,
    {.reviewSetting = message::reviewSetting, .trace = &message::kTrace});

}  // namespace

LUMORA_EXPORT_MODULE(kDescriptor)
