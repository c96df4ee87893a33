// SPDX-License-Identifier: MIT
#pragma once
#include <string>

// Text as roff prints it literally: backslashes and hyphens escaped, and a
// leading dot or quote (which roff would take for a request) guarded.
std::string roffText(const std::string& text);
