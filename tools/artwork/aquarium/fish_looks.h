// SPDX-License-Identifier: MIT
#pragma once
// The nine fish species' looks: A to H, and the shark, which swims with the
// same body model.

#include "fish_model.h"

namespace lumora_art::aquarium {

const FishLook& lookA();  // orange, with three white bands edged in black
const FishLook& lookB();  // slim and silver-blue, with a yellow forked tail
const FishLook& lookC();  // a tall silver disc with black bars and long trailing fins
const FishLook& lookD();  // a round yellow box of a fish with black spots
const FishLook& lookE();  // crimson and blue, with veils for fins
const FishLook& lookF();  // a round gold fish with a flowing double tail
const FishLook& lookG();  // royal blue with a black sweep and a yellow tail
const FishLook& lookH();  // a long green and violet striped fish with a pointed snout
const FishLook& lookShark();

}  // namespace lumora_art::aquarium
