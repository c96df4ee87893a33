// SPDX-License-Identifier: MIT
#pragma once

// Exit statuses of the lumora program: other tools rely on them.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // a failure at run time
constexpr int kExitUsage = 2;    // the command line is wrong

#include <cstdio>
#include <string>

#include "lumora/display_text.h"

// One line on standard error, "lumora <command>: <message>", and the status.
// Control characters in the message (from a file's name or contents) are
// shown as escapes.
inline int reportUsage(const char* command, const std::string& message) {
    std::fprintf(stderr, "lumora %s: %s\n", command, lumora::printableText(message).c_str());
    return kExitUsage;
}
inline int reportFailure(const char* command, const std::string& message) {
    std::fprintf(stderr, "lumora %s: %s\n", command, lumora::printableText(message).c_str());
    return kExitFailure;
}
