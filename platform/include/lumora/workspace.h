// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

// Starts a program with an argument vector (no shell) and does not wait for it.
// Returns false when it could not be started.
bool launchProgram(const std::vector<std::string>& argv);
// Opens an address in the default browser through xdg-open.
bool openURL(const std::string& url);
// Opens a file or application through xdg-open.
bool openFile(const std::string& path);

// Replaces how programs are started (tests record the argument vectors).
using ProgramLauncher = bool (*)(const std::vector<std::string>& argv);
void setProgramLauncher(ProgramLauncher launcher);
