// SPDX-License-Identifier: MIT
#pragma once
// How a module draws its picture: the picture its engine has always drawn
// (Classic), or its enhanced drawing (Enhanced). The engine's state never
// depends on it. Stored under the key "look" as 0 or 1, like any setting.
enum class Look { Classic = 0, Enhanced = 1 };
