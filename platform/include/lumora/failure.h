// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>

// A module that cannot go on (a picture it needs could not be read) reports it
// here and stops drawing; the host ends the run with the message and status 1.
void reportModuleFailure(const std::string& module, const std::string& message);
// The first failure reported since the last clear, as "<module>: <message>".
std::optional<std::string> pendingModuleFailure();
void clearModuleFailure();
