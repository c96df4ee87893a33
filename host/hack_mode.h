// SPDX-License-Identifier: MIT
#pragma once
#include <string>

// Started under the name "lumora-MODULE" (the links in the screen saver
// daemon's hack folder), the program runs that module as one of the daemon's
// hacks: it takes the daemon's flags (-root, -window-id ID, -window, -fps,
// -install, -visual, -geometry), -sound, -verbose, -help, and one option per
// setting ("-speed 0.15", hack_options.h), and runs the module as `lumora run`
// would. A setting not given takes the module's default, never the stored
// value, so what runs is what the daemon's dialog shows.

// The module a program name stands for ("lumora-circles" -> "circles"), or
// empty when the name is the program's own.
std::string hackModuleName(const char* argv0);

// Runs the module as a hack; returns the exit status.
int runAsHack(const std::string& module, int argc, char** argv);
