// SPDX-License-Identifier: MIT
#pragma once
#include <cstdio>
#include <string>

// The one description of the program's commands: `lumora COMMAND --help`,
// `lumora help [COMMAND]` and the manual page are all made from it and from
// each command's usage line, so they cannot drift apart.
struct CommandHelp {
    const char* name;
    const char* summary;  // one line
    const char* details;  // paragraphs separated by blank lines; "  " starts an example line
};

// The description of a host command, or null for one that has none.
const CommandHelp* commandHelp(const std::string& name);

// `lumora COMMAND --help`: the usage line and the description.
void printCommandHelp(FILE* to, const std::string& name);
// `lumora help`: every command with its summary.
void printProgramHelp(FILE* to);
// The manual page lumora(1), in roff.
void printManualPage(FILE* to);
