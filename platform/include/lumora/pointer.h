// SPDX-License-Identifier: MIT
#pragma once
#include "lumora/geometry.h"

// The pointer position in screen points (v grows downward). The host installs
// the source; without one (headless) the pointer stays at (0, 0) and never moves.
Point GetMouse();

using PointerSource = Point (*)();
void setPointerSource(PointerSource source);
