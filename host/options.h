// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lumora/geometry.h"

// "640x480" -> 640 x 480; nullopt unless both are whole numbers from 1 to 16384.
std::optional<Size> parseSize(const std::string& text);
// A whole number within [low, high]; nullopt otherwise.
std::optional<long long> parseInteger(const std::string& text, long long low, long long high);
// "KEY=VALUE" -> (KEY, VALUE); nullopt without '=' or with an empty key.
std::optional<std::pair<std::string, std::string>> parseAssignment(const std::string& text);

