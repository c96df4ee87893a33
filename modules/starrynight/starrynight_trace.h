// SPDX-License-Identifier: MIT
#pragma once
// What `lumora trace starrynight` prints after a frame.

struct ModuleTrace;

namespace starrynight {
extern const ModuleTrace kTrace;
}
