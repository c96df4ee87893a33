// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

namespace soundgen {

// Writes bytes to a file through a temporary beside it, so an interrupted
// build never leaves a half-written sound behind.
bool writeWholeFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error);

}  // namespace soundgen
