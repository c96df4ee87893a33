// SPDX-License-Identifier: MIT
#include "lumora/platform_settings.h"

namespace {
// Enhanced (1) is the default with a store and without one.
const SettingInfo kPlatformSettings[] = {
    choiceSetting(kLookKey, "1", 2, SettingControl::Popup, "Look", "Classic;Enhanced", "-look"),
};
}  // namespace

const SettingInfo* platformSettings() { return kPlatformSettings; }
std::size_t platformSettingCount() { return sizeof kPlatformSettings / sizeof kPlatformSettings[0]; }
