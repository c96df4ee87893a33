// SPDX-License-Identifier: MIT
#pragma once

// Every random number the tank draws comes through here, so that a test can
// script the sequence where the order of draws decides what happens.
namespace aquarium {

using RandomSource = long (*)();

// The C library's random() unless replaced.
extern RandomSource fishRandom;

inline long drawRandom() { return fishRandom(); }

}  // namespace aquarium
