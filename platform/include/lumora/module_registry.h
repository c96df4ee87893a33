// SPDX-License-Identifier: MIT
#pragma once
// The descriptors of the modules in this process, by name. Each module's
// descriptor joins when its code is loaded (a plug-in opened by the host, or
// a module's code linked into a test), so that the platform finds a view's
// settings table from the view's module name.
#include <string>

#include "lumora/module.h"

// Returns true, so that it can initialise a static.
bool registerModuleDescriptor(const ModuleDescriptor* descriptor);
// Null when no module of that name is loaded.
const ModuleDescriptor* registeredModule(const std::string& name);
