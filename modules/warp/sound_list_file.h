#pragma once
// The file that keeps the user's sound list between runs: a property list
// whose root is an array of strings, one full path per entry, in play order.
// XML is written; XML or binary lists from other programs are read alike.

#include <optional>
#include <string>
#include <vector>

namespace warp {

// The list never holds more entries than this.
constexpr std::size_t kMaxSoundListEntries = 200;

inline constexpr const char* kSoundListFileName = "Lumora_Warp_SoundList.plist";

// $XDG_CONFIG_HOME/lumora/Lumora_Warp_SoundList.plist (~/.config/lumora when
// unset), or "" when there is no settings folder to put it in.
std::string soundListPath();

// What reading the file gave.
struct SoundListRead {
    // The entries; nullopt when the file exists but holds no list ("no list").
    std::optional<std::vector<std::string>> entries;
    bool fileExisted = false;
    // Why there is no list, or what was left out of it (entries that are not
    // strings, entries past the limit); empty when nothing is worth saying.
    std::string problem;
};

// Reads the list at path. A missing file is an empty list; a file that is not
// a property list with an array at its root gives no list. Entries that are
// not strings are skipped, and only the first kMaxSoundListEntries are kept.
SoundListRead readSoundListFile(const std::string& path);
// The same for the bytes of a file.
SoundListRead parseSoundList(const std::string& bytes);

// The XML property list of the entries.
std::string serializeSoundList(const std::vector<std::string>& entries);

// Replaces the file at path with the entries atomically: a temporary file in
// the same folder, flushed to disk, renamed over the old one, then the folder
// flushed, so a crash leaves either the old list or the new one. Makes the
// folder when needed. False, with *error, when it cannot; the old file stays.
bool writeSoundListFile(const std::string& path, const std::vector<std::string>& entries, std::string* error);

}  // namespace warp
