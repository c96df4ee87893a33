// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

#include "fish_records.h"

// The lines of `lumora trace aquarium`: one JSON object per line.
namespace aquarium {

// Appends the shortest decimal form that reads back to the same float.
void appendJsonFloat(std::string& out, float value);

// {"tick":T,"slot":S,"flgUse":...,"phase":...} and a newline.
void appendSlotLine(std::string& out, long tick, int slot, const fishrec& fish);

// {"tick":T,"loaded":[...],"released":[...]} and a newline.
void appendCacheLine(std::string& out, long tick, const std::vector<int>& loaded,
                     const std::vector<int>& released);

}  // namespace aquarium
