#include "lumora/platform_settings.h"

namespace {
// Enhanced (1) is the default with a store and without one.
const SettingInfo kPlatformSettings[] = {{kLookKey, SettingKind::Float, "1"}};
}  // namespace

const SettingInfo* platformSettings() { return kPlatformSettings; }
std::size_t platformSettingCount() { return sizeof kPlatformSettings / sizeof kPlatformSettings[0]; }
