#pragma once
#include <string>

// Started under the name "lumora-MODULE" (the links in the screen saver
// daemon's hack folder), the program runs that module as one of the daemon's
// hacks: it takes the daemon's flags (-root, -window-id ID, -window, -fps,
// -delay, -install, -visual, -geometry) and one flag per setting
// ("-speed 0.15"), and runs the module as `lumora run` would.

// The module a program name stands for ("lumora-circles" -> "circles"), or
// empty when the name is the program's own.
std::string hackModuleName(const char* argv0);

// Runs the module as a hack; returns the exit status.
int runAsHack(const std::string& module, int argc, char** argv);
