// SPDX-License-Identifier: MIT
#include "fish_pref.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

#include "lumora/atomic_file.h"
#include "lumora/defaults.h"
#include "lumora/regular_file.h"

namespace aquarium {

namespace {

// Reads, edits and writes the tank's scene file as one fixed block of bytes. The typed accessors
// convert single big-endian fields in place at computed offsets, so an edit leaves the
// neighbouring bytes alone. Reading fills a private copy, empties the records whose relative path
// climbs out of the objects folder, and only then hands the copy to the caller. Writing makes the
// folder, clears away stale temporary files and replaces the file in one step.
constexpr std::size_t kRedOffset = 4, kGreenOffset = 8, kBlueOffset = 12;

// The switches are consecutive 4-byte integers after the colour; a value outside the enumeration
// falls back to the tank's offset.
std::size_t fogOffset(FogSwitch which) {
    switch (which) {
        case FogSwitch::Tank: return 20;
        case FogSwitch::Creatures: return 24;
        case FogSwitch::Pictures: return 28;
        case FogSwitch::Backdrop: return 32;
    }
    return 20;
}

// The records follow one another without gaps: record 4 starts at 36 + 348 * 4 = 1428, and record
// 31 ends at 11172, the end of the file. The index is not checked here, so callers must keep it in
// 0 ... 31.
std::size_t recordOffset(int index) {
    return kObjectRecordsOffset + kObjectRecordSize * static_cast<std::size_t>(index);
}

bool recordHoldsPicture(int index) { return index == kBackdropRecord || index >= kFirstPictureRecord; }

// Reads errno, so it has to be called before another call can change it.
std::string errnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

bool makeFolders(const std::string& folder, std::string* error) {
    if (g_mkdir_with_parents(folder.c_str(), 0755) != 0) {
        *error = errnoText("cannot make the folder " + folder);
        return false;
    }
    return true;
}

}  // namespace

int32_t readInt32(const uint8_t* at) {
    // Each byte is widened to unsigned before the shift, since a top byte of 128 or more would not
    // fit a signed int. For example 00 00 01 02 gives 258, whatever the host's byte order.
    const uint32_t v = (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
    int32_t out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

float readFloat(const uint8_t* at) {
    // The integer carries the float's bit pattern, not its value: 3F 80 00 00 gives 1.0.
    const int32_t bits = readInt32(at);
    float out;
    std::memcpy(&out, &bits, sizeof out);
    return out;
}

void writeInt32(uint8_t* at, int32_t value) {
    uint32_t v;
    std::memcpy(&v, &value, sizeof v);
    at[0] = static_cast<uint8_t>(v >> 24);
    at[1] = static_cast<uint8_t>(v >> 16);
    at[2] = static_cast<uint8_t>(v >> 8);
    at[3] = static_cast<uint8_t>(v);
}

void writeFloat(uint8_t* at, float value) {
    int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeInt32(at, bits);
}

const char* fogSwitchName(FogSwitch which) {
    switch (which) {
        case FogSwitch::Tank: return "tank";
        case FogSwitch::Creatures: return "creatures";
        case FogSwitch::Pictures: return "pictures";
        case FogSwitch::Backdrop: return "backdrop";
    }
    return "tank";
}

std::optional<FogSwitch> fogSwitchNamed(const std::string& name) {
    for (FogSwitch which : kFogSwitches) {
        if (name == fogSwitchName(which)) return which;
    }
    return std::nullopt;
}

bool fogSwitchOn(FogSwitch which, int32_t value) {
    return which == FogSwitch::Tank || which == FogSwitch::Creatures ? value != 0 : value == 1;
}

float FishPref::red() const { return readFloat(&bytes[kRedOffset]); }
float FishPref::green() const { return readFloat(&bytes[kGreenOffset]); }
float FishPref::blue() const { return readFloat(&bytes[kBlueOffset]); }

void FishPref::setWaterColour(float red, float green, float blue) {
    writeFloat(&bytes[kRedOffset], red);
    writeFloat(&bytes[kGreenOffset], green);
    writeFloat(&bytes[kBlueOffset], blue);
}

int32_t FishPref::fog(FogSwitch which) const { return readInt32(&bytes[fogOffset(which)]); }
void FishPref::setFog(FogSwitch which, int32_t value) { writeInt32(&bytes[fogOffset(which)], value); }

ObjectRecord FishPref::record(int index) const {
    const uint8_t* r = &bytes[recordOffset(index)];
    ObjectRecord out;
    out.inUse = readInt32(r);
    out.x = readFloat(r + 4);
    out.y = readFloat(r + 8);
    out.z = readFloat(r + 12);
    out.size = readFloat(r + 16);
    const char* file = reinterpret_cast<const char*>(r + kObjectFileFieldOffset);
    // A field without a NUL yields all 70 bytes; strnlen keeps the read inside the field.
    out.file.assign(file, strnlen(file, kObjectFileFieldSize));
    return out;
}

void FishPref::setRecord(int index, const ObjectRecord& record) {
    setRecordInUse(index, record.inUse);
    setRecordPlace(index, record.x, record.y, record.z, record.size);
    uint8_t* field = &bytes[recordOffset(index) + kObjectFileFieldOffset];
    // Zeroing first clears the rest of a longer old name, and copying at most 69 of the 70 bytes
    // leaves a NUL at the end.
    std::memset(field, 0, kObjectFileFieldSize);
    std::memcpy(field, record.file.data(), std::min(record.file.size(), kObjectPathMaxBytes));
}

void FishPref::setRecordInUse(int index, int32_t inUse) { writeInt32(&bytes[recordOffset(index)], inUse); }

void FishPref::setRecordPlace(int index, float x, float y, float z, float size) {
    uint8_t* r = &bytes[recordOffset(index)];
    writeFloat(r + 4, x);
    writeFloat(r + 8, y);
    writeFloat(r + 12, z);
    writeFloat(r + 16, size);
}

// Unlike setRecord, this also wipes the record's bytes that the tank does not read.
void FishPref::clearRecord(int index) { std::memset(&bytes[recordOffset(index)], 0, kObjectRecordSize); }

int FishPref::firstFreePictureRecord() const {
    for (int i = kFirstPictureRecord; i < kObjectRecordCount; ++i) {
        if (readInt32(&bytes[recordOffset(i)]) == 0) return i;
    }
    return -1;
}

std::string fishPrefPath() {
    const std::string folder = ScreenSaverDefaults::storeDirectory();
    return folder.empty() ? std::string() : folder + "/Fish.pref";
}

std::string objectsFolder() {
    const std::string folder = ScreenSaverDefaults::storeDirectory();
    return folder.empty() ? std::string() : folder + "/aquarium-objects";
}

namespace {

// LeavesFolder is kept apart from Unusable because dropRecordsLeavingFolder clears records for
// that result alone.
enum class PathCheck { Usable, Unusable, LeavesFolder };

// Checks a file field and resolves its path; *why says what is wrong.
PathCheck checkObjectFile(const uint8_t* fileField, const std::string& folder, std::string* path,
                          std::string* why) {
    const char* text = reinterpret_cast<const char*>(fileField);
    const std::size_t length = strnlen(text, kObjectFileFieldSize);
    if (length == kObjectFileFieldSize) {
        *why = "its file name has no end within 69 bytes";
        return PathCheck::Unusable;
    }
    const std::string name(text, length);
    if (name.empty()) {
        *why = "it names no file";
        return PathCheck::Unusable;
    }
    if (!g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr)) {
        *why = "its file name is not UTF-8";
        return PathCheck::Unusable;
    }
    if (name[0] == '/') {
        *path = name;
        return PathCheck::Usable;
    }
    // A relative name stays inside the objects folder: count the folders it
    // goes down and up, and refuse one that climbs above where it started.
    int depth = 0;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part == "..") {
            // The depth is tested at every step, not at the end: a/../b goes 1, 0, 1 and passes,
            // while a/../../b reaches -1 at the second .. and is refused.
            if (--depth < 0) {
                *why = "its file " + name + " lies outside the objects folder";
                return PathCheck::LeavesFolder;
            }
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        start = end + 1;
    }
    // Tested after the climb, so that a climbing name is reported as such even without a folder.
    if (folder.empty()) {
        *why = "there is no objects folder to find " + name + " in";
        return PathCheck::Unusable;
    }
    *path = folder + "/" + name;
    return PathCheck::Usable;
}

// Hands out the raw bytes, since the string from record() would not show whether the terminator is
// missing.
const uint8_t* fileFieldOf(const FishPref& pref, int index) {
    return &pref.bytes[recordOffset(index) + kObjectFileFieldOffset];
}

}  // namespace

std::optional<std::string> resolveObjectFile(const uint8_t* fileField, const std::string& folder,
                                             std::string* why) {
    std::string path;
    if (checkObjectFile(fileField, folder, &path, why) != PathCheck::Usable) return std::nullopt;
    return path;
}

std::optional<std::string> objectFilePath(const FishPref& pref, int index, std::string* why) {
    return resolveObjectFile(fileFieldOf(pref, index), objectsFolder(), why);
}

std::vector<std::string> dropRecordsLeavingFolder(FishPref* pref) {
    std::vector<std::string> dropped;
    for (int i = 0; i < kObjectRecordCount; ++i) {
        if (!recordHoldsPicture(i) || pref->record(i).inUse == 0) continue;
        // Only a path that climbs out of the folder is dropped; a missing or
        // unnamed picture is left for the tank to skip when it loads it.
        std::string path, reason;
        // The folder given here only goes into `path`, which is thrown away; whether a name climbs
        // out depends on the name alone.
        if (checkObjectFile(fileFieldOf(*pref, i), "/", &path, &reason) == PathCheck::LeavesFolder) {
            dropped.push_back("object record " + std::to_string(i) + " is skipped: " + reason);
            // Clearing also zeroes the in-use field, so a picture record dropped here counts as
            // free for firstFreePictureRecord.
            pref->clearRecord(i);
        }
    }
    return dropped;
}

std::string fishPrefLockPath(const std::string& path) { return path.empty() ? path : path + ".lock"; }

FishPrefRead readFishPref(const std::string& path, FishPref* out, std::string* why,
                          std::vector<std::string>* dropped) {
    if (path.empty()) {
        *why = "there is no configuration folder";
        return FishPrefRead::Missing;
    }
    std::string reason;
    const int fd = lumora::openRegularFile(path, &reason);
    if (fd < 0) {
        // The test relies on errno still being that of the failed open. ENOTDIR means that part of
        // the path is not a folder, so the file cannot exist; *why is not set for either.
        if (errno == ENOENT || errno == ENOTDIR) return FishPrefRead::Missing;
        *why = path + ": " + reason;
        return FishPrefRead::Refused;
    }
    // Filled apart from *out, so that a failed or short read leaves the caller's copy unchanged.
    FishPref read;
    std::size_t got = 0;
    while (got < kFishPrefSize) {
        const ssize_t n = ::read(fd, read.bytes.data() + got, kFishPrefSize - got);
        // A read may return fewer bytes than asked, so the loop goes on from `got`; an interrupted
        // read is repeated, and 0 means the file ended early.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) *why = errnoText(path);
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got < kFishPrefSize) {
        // A read error has already put its text in *why, and an empty one means a short file; so
        // *why has to be empty on entry.
        if (why->empty())
            *why = path + " holds " + std::to_string(got) + " bytes, not " + std::to_string(kFishPrefSize);
        return FishPrefRead::Refused;
    }
    std::vector<std::string> skipped = dropRecordsLeavingFolder(&read);
    if (dropped) *dropped = std::move(skipped);
    *out = read;
    return FishPrefRead::Read;
}

namespace {

// Temporary files an earlier writer named Fish.pref.XXXXXX (six random
// characters); one killed while writing left its file behind. A minute old is
// long past any write, so they are taken away at the next write.
void removeOldTemporaries(const std::string& folder, const std::string& baseName) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::string prefix = baseName + ".";
    const time_t now = ::time(nullptr);
    // Names are gathered first and unlinked after the folder is closed, so that it does not change
    // under readdir.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Exactly six characters must follow the dot, so Fish.pref.lock, with four, is not
        // matched.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
            continue;
        const std::string file = folder + "/" + name;
        struct stat info {};
        // lstat looks at a link itself, so symbolic links are left alone, as are files dated in
        // the future, whose age is negative.
        if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && now - info.st_mtime > 60)
            stale.push_back(file);
    }
    ::closedir(dir);
    for (const std::string& file : stale) ::unlink(file.c_str());
}

}  // namespace

bool writeFishPref(const std::string& path, const FishPref& pref, std::string* error) {
    if (path.empty()) {
        *error = "there is no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)";
        return false;
    }
    const std::size_t slash = path.rfind('/');
    // With /Fish.pref the slash is at 0, and max keeps one character so that the folder is / and
    // not empty; a bare file name stands for the current folder.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, std::max<std::size_t>(slash, 1));
    if (!makeFolders(folder, error)) return false;
    // The clean-up returns no result, so a stale file that cannot be removed does not stop the
    // write.
    removeOldTemporaries(folder, path.substr(slash == std::string::npos ? 0 : slash + 1));
    // Written beside the file the name stands for (through a symbolic link),
    // flushed to disk and renamed over it; a temporary file of a writer that
    // was killed is removed here.
    std::string reason;
    const std::string_view bytes(reinterpret_cast<const char*>(pref.bytes.data()), pref.bytes.size());
    if (!lumora::writeFileAtomically(path, bytes, &reason)) {
        *error = "cannot write " + path + ": " + reason;
        return false;
    }
    return true;
}

}  // namespace aquarium
