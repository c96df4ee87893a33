// SPDX-License-Identifier: MIT
#pragma once

// `lumora objects ...`: the command-line editor of the tank's objects.
namespace aquarium {

constexpr const char* kObjectsUsage =
    "objects [list | water R G B | fog tank|creatures|pictures|backdrop on|off | "
    "add PICTURE [--x X] [--y Y] [--z Z] [--size S] [--record N] | backdrop PICTURE | "
    "set N [x=X] [y=Y] [z=Z] [size=S] | remove N | sample]";

// The module command: argv[0 ... argc-1] are the words after "objects".
// Status 0 done, 2 malformed input, 1 a file that cannot be read or written;
// on any error Fish.pref is left as it was.
int objectsCommand(int argc, char** argv);

}  // namespace aquarium
