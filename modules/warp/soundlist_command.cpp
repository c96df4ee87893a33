// SPDX-License-Identifier: MIT
#include "soundlist_command.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <lumora/display_text.h>
#include <lumora/regular_file.h>
#include <lumora/update_lock.h>

#include "sound_file_type.h"
#include "sound_list_editing.h"
#include "sound_list_file.h"

namespace warp {

namespace {

constexpr int kOk = 0;
constexpr int kFailure = 1;
constexpr int kUsage = 2;

// Names from the command line and from the list file are shown with their
// control characters as escapes, so that none can move the cursor or change
// the terminal's colours.
int usage(const std::string& message) {
    std::fprintf(stderr, "lumora soundlist: %s (usage: lumora %s)\n", lumora::printableText(message).c_str(),
                 kSoundListUsage);
    return kUsage;
}

int failure(const std::string& message) {
    std::fprintf(stderr, "lumora soundlist: %s\n", lumora::printableText(message).c_str());
    return kFailure;
}

// An entry number as `list` prints it, 1 or more.
std::optional<int> entryNumber(const char* text) {
    int value = 0;
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, value);
    // The whole text has to be a number in int range: "3x" stops before end, a value too large
    // sets ec, and "0" and "-1" fall below 1.
    if (result.ec != std::errc() || result.ptr != end || value < 1) return std::nullopt;
    return value;
}

// The list as it is stored; nullopt (after one line) when the file holds none.
// What in it is not played is said in one line.
std::optional<SoundListRead> readList(const std::string& path) {
    SoundListRead read = readSoundListFile(path);
    if (!read.entries) {
        failure(path + " is not a sound list (" + read.problem + "); `lumora soundlist warp clear` starts a new one");
        return std::nullopt;
    }
    if (!read.problem.empty()) std::fprintf(stderr, "lumora soundlist: note: %s\n", read.problem.c_str());
    return read;
}

int writeList(const std::string& path, const std::vector<std::string>& entries, const KeptEntries& kept = {}) {
    std::string error;
    if (!writeSoundListFile(path, entries, &error, kept)) return failure(error);
    return kOk;
}

// Why a file was not taken as a sound.
std::string whyNotSound(const std::string& path) {
    std::string error;
    const int fd = lumora::openRegularFile(path, &error);
    if (fd < 0) return errno == EISDIR ? "a folder, not a sound file" : error;
    ::close(fd);
    return "not a sound file (aiff, wav, snd, mp3, ogg or flac)";
}

int listEntries(const std::string& path) {
    const auto read = readList(path);
    if (!read) return kFailure;
    const std::vector<std::string>& entries = *read->entries;
    for (std::size_t i = 0; i < entries.size(); ++i)
        std::printf("%zu\t%s\n", i + 1, lumora::printableText(entries[i]).c_str());
    if (std::fflush(stdout) != 0) return failure(std::string("cannot write the list: ") + std::strerror(errno));
    return kOk;
}

int addFiles(const std::string& path, int argc, char** argv) {
    if (argc < 1) return usage("add needs at least one FILE");
    std::vector<std::string> sounds;
    for (int i = 0; i < argc; ++i) {
        const std::string full = absoluteSoundPath(argv[i]);
        if (!storablePath(full)) return failure(std::string(argv[i]) + ": the name cannot be kept in the list (not UTF-8 text)");
        if (soundFileTypeOf(full) == SoundFileType::NotSound) return failure(std::string(argv[i]) + ": " + whyNotSound(full));
        sounds.push_back(full);
    }
    auto read = readList(path);
    if (!read) return kFailure;
    std::vector<std::string>& entries = *read->entries;
    const std::size_t added = appendToSoundList(entries, sounds);
    const int status = writeList(path, entries, read->kept);
    if (status == kOk && added < sounds.size())
        std::fprintf(stderr, "lumora soundlist: the list holds at most %zu files; %zu of %zu added\n",
                     kMaxSoundListEntries, added, sounds.size());
    return status;
}

// up, down and delete: one entry number, one edit.
int editEntry(const std::string& path, const std::string& verb, int argc, char** argv) {
    if (argc != 1) return usage(verb + " needs one entry number");
    const auto number = entryNumber(argv[0]);
    if (!number) return usage(verb + " needs an entry number of 1 or more, not \"" + argv[0] + "\"");
    auto read = readList(path);
    if (!read) return kFailure;
    std::vector<std::string>* entries = &*read->entries;
    const int count = static_cast<int>(entries->size());
    if (*number > count)
        return failure("there is no entry " + std::to_string(*number) + "; the list holds " + std::to_string(count));
    const int row = *number - 1;
    if (verb == "up" && !moveSoundListEntryUp(*entries, row))
        return failure("entry " + std::to_string(*number) + " is already the first");
    if (verb == "down" && !moveSoundListEntryDown(*entries, row))
        return failure("entry " + std::to_string(*number) + " is already the last");
    if (verb == "delete") deleteSoundListEntry(*entries, row, &read->kept);
    return writeList(path, *entries, read->kept);
}

}  // namespace

int soundListCommand(int argc, char** argv) {
    if (argc < 1) return usage("what to do with the list?");
    const std::string verb = argv[0];
    const std::string path = soundListPath();
    const bool known = verb == "list" || verb == "add" || verb == "up" || verb == "down" || verb == "delete" ||
                       verb == "clear";
    if (!known) return usage("unknown request \"" + verb + "\"");
    if (verb == "list" || verb == "clear") {
        if (argc != 1) return usage(verb + " takes no arguments");
    }
    if (path.empty()) return failure("there is no settings folder for the list (set HOME or XDG_CONFIG_HOME)");
    if (verb == "list") return listEntries(path);
    // From reading the list to writing it back, so that edits made at once
    // are applied one after another.
    lumora::UpdateLock lock(soundListLockPath(path));
    if (!lock.held()) return failure("the list cannot be changed: " + lock.error());
    // A list file that holds no list is replaced only when asked to start afresh.
    if (verb == "clear") return writeList(path, {});
    if (verb == "add") return addFiles(path, argc - 1, argv + 1);
    return editEntry(path, verb, argc - 1, argv + 1);
}

}  // namespace warp
