// SPDX-License-Identifier: MIT
#pragma once
// What `lumora trace fireworks` prints after a frame: the shells, the sky
// stars and the engine's and scene's scalars with the settings.

struct ModuleTrace;

namespace fireworks {

extern const ModuleTrace kTrace;

}  // namespace fireworks
