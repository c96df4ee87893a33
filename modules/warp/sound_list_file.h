// SPDX-License-Identifier: MIT
#pragma once
// The file that keeps the user's sound list between runs: a property list
// whose root is an array of strings, one full path per entry, in play order.
// XML is written; XML or binary lists from other programs are read alike.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace warp {

// The list is played, and grows by adding, up to this many entries. A file
// from another program may hold more: those past the limit are kept and shown
// but not played.
constexpr std::size_t kMaxSoundListEntries = 200;

inline constexpr const char* kSoundListFileName = "Lumora_Warp_SoundList.plist";

// $XDG_CONFIG_HOME/lumora/Lumora_Warp_SoundList.plist (~/.config/lumora when
// unset), or "" when there is no settings folder to put it in.
std::string soundListPath();

// The update lock of the list at path (see lumora/update_lock.h): held from
// reading the list to writing it back, so that edits made at once are all
// kept.
std::string soundListLockPath(const std::string& path);

// An entry of the file that is not a path (a number, a dictionary): neither
// shown nor played, but written back where it was. (A string holding a NUL
// byte is not kept: XML has no way to write that byte.)
struct KeptEntry {
    std::size_t beforePath = 0;  // how many paths come before it
    std::shared_ptr<void> node;  // the property-list node, shared by copies
};
using KeptEntries = std::vector<KeptEntry>;

// What reading the file gave.
struct SoundListRead {
    // The paths, all of them; nullopt when the file exists but holds no list
    // ("no list").
    std::optional<std::vector<std::string>> entries;
    KeptEntries kept;
    bool fileExisted = false;
    // Why there is no list, or what in it is not played (entries that are not
    // paths, entries past the limit); empty when nothing is worth saying.
    std::string problem;
};

// Reads the list at path. A missing file is an empty list; a file that is not
// a property list with an array at its root gives no list, and so does one
// that is not a regular file, or whose shape would cost the parser more than a
// sound list can (see plist_shape.h).
SoundListRead readSoundListFile(const std::string& path);
// The same for the bytes of a file.
SoundListRead parseSoundList(const std::string& bytes);

// The XML property list of the entries, with the kept ones in their places.
std::string serializeSoundList(const std::vector<std::string>& entries, const KeptEntries& kept = {});

// How many of the entries are played.
inline std::size_t playedSoundListEntries(const std::vector<std::string>& entries) {
    return entries.size() < kMaxSoundListEntries ? entries.size() : kMaxSoundListEntries;
}

// Replaces the file at path with the entries atomically (see
// lumora/atomic_file.h): a symbolic link is written through, what is not a
// regular file is refused, and temporary files of writers that were killed
// are removed. Makes the folder when needed. False, with *error, when it
// cannot; the old file stays. The caller holds the update lock.
bool writeSoundListFile(const std::string& path, const std::vector<std::string>& entries, std::string* error,
                        const KeptEntries& kept = {});

}  // namespace warp
