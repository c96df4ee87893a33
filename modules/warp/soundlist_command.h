// SPDX-License-Identifier: MIT
#pragma once
// `lumora soundlist warp list | add FILE... | up N | down N | delete N | clear`:
// edits the warp's sound list from a shell, with the same code the settings
// sheet uses, and writes it as the sheet's OK button does. Entries are
// numbered from 1 as `list` prints them.

namespace warp {

inline constexpr const char* kSoundListUsage = "soundlist warp list | add FILE... | up N | down N | delete N | clear";

// argv holds the arguments after the module name. Returns the exit status:
// 0 done, 1 the list could not be read or written or the request cannot be
// carried out (the file is then untouched), 2 a usage error.
int soundListCommand(int argc, char** argv);

}  // namespace warp
