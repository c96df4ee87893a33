// SPDX-License-Identifier: MIT
#include "lumora/pointer.h"

namespace {
// Answers mouse queries through a replaceable source function, or with a default Point while none
// is set.
PointerSource& source() {
    static PointerSource s = nullptr;
    return s;
}
}  // namespace

Point GetMouse() { return source() ? source()() : Point{}; }

void setPointerSource(PointerSource s) { source() = s; }
