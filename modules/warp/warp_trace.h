// SPDX-License-Identifier: MIT
#pragma once
// What `lumora trace warp` prints: the star table, the texture names, the
// sound list and the flight's globals, after a frame.

struct ModuleTrace;

namespace warp {

extern const ModuleTrace kWarpTrace;

}  // namespace warp
