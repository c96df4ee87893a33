// SPDX-License-Identifier: MIT
#include "hanabi_settings.h"

namespace fireworks {

float gSpeed = 0.2f;
float gHanabi = 5;
float gView = 0;
unsigned char gPreview = 0;

int currentView() {
    // Compared as floats first: a stored value of any size, or not a number,
    // never reaches the integer conversion.
    if (gView >= 1.0f && gView < 2.0f) return kHarbourView;
    if (gView >= 2.0f && gView < 3.0f) return kBelowWaterView;
    return kCirclingView;
}

}  // namespace fireworks
