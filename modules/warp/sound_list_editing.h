// SPDX-License-Identifier: MIT
#pragma once
// Editing the sound list: the operations the sheet's buttons and the
// `lumora soundlist warp` command share. Rows are counted from 0.

#include <string>
#include <vector>

#include "sound_list_file.h"

namespace warp {

// The path as the list keeps it: a leading "~" becomes the home folder, and a
// path still relative is taken from the current folder.
std::string absoluteSoundPath(const std::string& path);

// Whether a path can be kept in the list file: the file's text must be
// UTF-8 without control characters for other programs to read it back.
bool storablePath(const std::string& path);

// Appends the paths in order until the list holds kMaxSoundListEntries; the
// rest are left out (a list that already holds more keeps them all, and takes
// none). Returns how many were appended.
std::size_t appendToSoundList(std::vector<std::string>& list, const std::vector<std::string>& paths);

// Moves entry row one place towards the top / the bottom. False, changing
// nothing, when there is no such row or it is already the first / the last.
bool moveSoundListEntryUp(std::vector<std::string>& list, int row);
bool moveSoundListEntryDown(std::vector<std::string>& list, int row);
// Removes entry row; false when there is no such row. The kept entries that
// are not paths stay where they were among the others.
bool deleteSoundListEntry(std::vector<std::string>& list, int row, KeptEntries* kept = nullptr);

}  // namespace warp
