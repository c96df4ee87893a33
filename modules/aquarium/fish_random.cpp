// SPDX-License-Identifier: MIT
#include "fish_random.h"

#include <cstdlib>

namespace aquarium {

RandomSource fishRandom = ::random;

}  // namespace aquarium
