// SPDX-License-Identifier: MIT
#pragma once
// What `lumora trace message` prints: every motion's table of characters, the
// stream's trail, the texture names and one object of the engine's scalars.

struct ModuleTrace;

namespace message {
extern const ModuleTrace kTrace;
}
