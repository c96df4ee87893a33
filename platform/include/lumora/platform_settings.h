// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>

#include "lumora/module.h"

// Settings the platform gives every module, after the module's own: each
// module's store, sheet, checks and hack options have them without the module
// declaring them.
constexpr const char* kLookKey = "look";

// The platform's settings, in the order they follow a module's own.
const SettingInfo* platformSettings();
std::size_t platformSettingCount();
