// SPDX-License-Identifier: MIT
#include "lumora/module_registry.h"

#include <map>

namespace {
// Keeps one process-wide map from module name to descriptor pointer, created on first use so
// registration also works during static initialization; descriptors are not copied and must
// outlive their entries.
std::map<std::string, const ModuleDescriptor*>& registry() {
    static std::map<std::string, const ModuleDescriptor*> modules;
    return modules;
}
}  // namespace

// A repeated name replaces the earlier entry. The result is true even when nothing was stored.
bool registerModuleDescriptor(const ModuleDescriptor* descriptor) {
    if (descriptor && descriptor->name) registry()[descriptor->name] = descriptor;
    return true;
}

const ModuleDescriptor* registeredModule(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}
