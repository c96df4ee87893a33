#pragma once

// Exit statuses of the lumora program: other tools rely on them.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // a failure at run time
constexpr int kExitUsage = 2;    // the command line is wrong

#include <cstdio>
#include <string>

// One line on standard error, "lumora <command>: <message>", and the status.
inline int reportUsage(const char* command, const std::string& message) {
    std::fprintf(stderr, "lumora %s: %s\n", command, message.c_str());
    return kExitUsage;
}
inline int reportFailure(const char* command, const std::string& message) {
    std::fprintf(stderr, "lumora %s: %s\n", command, message.c_str());
    return kExitFailure;
}
