// SPDX-License-Identifier: MIT
#include "warp_settings.h"

namespace warp {

float gStar = 5000.0f;
float gColor = 0.0f;
float gSpeed = 10.0f;
float gMove = 0.0f;
float gTurn = 0.0f;
float gUra = 0.0f;
float gSound = 0.0f;
float gVolume = 128.0f;
unsigned char gPreview = 0;

int settingInt(float value) {
    // The range test is negated so that NaN, which fails both comparisons, also gives 0;
    // 2147483648 is one past the largest int.
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    return static_cast<int>(value);
}

}  // namespace warp
