// SPDX-License-Identifier: MIT
#pragma once
// The user's sound list as the running module holds it, and the step at the
// end of every flight frame that plays it, one file after another, in a loop.

#include <optional>
#include <string>
#include <vector>

#include "sound_list_file.h"

namespace warp {

// The list in play order; absent ("no list") after the sheet closed, or when
// the list file could not be read. Shared by every view of the module.
extern std::optional<std::vector<std::string>> fileList;
// The entries of the list file that are not paths, written back with it.
extern KeptEntries fileListKept;
// Where the list file is (see soundListPath()).
extern std::string playList;
// The entry to load next.
extern short PlayNo;

// Reads fileList afresh from the list file; what is not played is logged in
// one line. Returns whether a list resulted.
bool loadFileList();
void releaseFileList();
// Writes fileList to the list file (nothing when there is no list, or when it
// is as it was read: then changes made meanwhile by other programs stay),
// holding the list's update lock. False, after logging why, when it cannot be
// written.
bool saveFileList();

// What plays the list: the single-sound engine, or a stand-in in tests.
struct SoundListPlayer {
    int (*play)();                                      // 0 while a sound plays
    int (*load)(const std::string& path, int volume);   // 1 loaded, 0 failed
    void (*end)();
};
void setSoundListPlayer(const SoundListPlayer* player);  // nullptr: the engine

// The playback step: when sound is on and the view is not a preview, polls the
// sound; once nothing plays, loads the next of the first kMaxSoundListEntries
// entries (it starts on the next frame's poll). A file that fails to load is
// passed over on the next frame.
void soundListStep();

}  // namespace warp
