#pragma once

// Exit statuses of the lumora program: other tools rely on them.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // a failure at run time
constexpr int kExitUsage = 2;    // the command line is wrong
