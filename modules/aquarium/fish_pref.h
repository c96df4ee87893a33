// SPDX-License-Identifier: MIT
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The tank's object scene, kept in the file Fish.pref: the water colour, four
// fog switches and 32 object records (record 0 the backdrop, 4-31 the user's
// pictures, 1-3 without a picture of their own). The file is exactly 11172
// bytes, every number big-endian; bytes this program does not use are kept
// as they are, so a file written by another program survives an edit.
//
// This is the one place that reads, checks and writes the file: the tank
// reads it at every scene set-up, and the object editors (the command line
// and the settings window) edit it through FishPref and writeFishPref.
namespace aquarium {

constexpr std::size_t kFishPrefSize = 11172;
constexpr int kObjectRecordCount = 32;
constexpr int kBackdropRecord = 0;
constexpr int kFirstPictureRecord = 4;  // records 4-31 hold the user's pictures
constexpr std::size_t kObjectRecordsOffset = 36;
constexpr std::size_t kObjectRecordSize = 348;
constexpr std::size_t kObjectFileFieldOffset = 276;  // within a record
constexpr std::size_t kObjectFileFieldSize = 70;
constexpr std::size_t kObjectPathMaxBytes = kObjectFileFieldSize - 1;  // NUL-terminated

// The four fog switches, by the name the editors give them.
enum class FogSwitch {
    Tank,       // fog is used at all
    Creatures,  // the creatures are fogged
    Pictures,   // records 4-31 are fogged
    Backdrop,   // records 0-3 are fogged
};
constexpr FogSwitch kFogSwitches[] = {FogSwitch::Tank, FogSwitch::Creatures, FogSwitch::Pictures,
                                      FogSwitch::Backdrop};
const char* fogSwitchName(FogSwitch which);  // "tank", "creatures", "pictures", "backdrop"
std::optional<FogSwitch> fogSwitchNamed(const std::string& name);
// Whether a switch's stored value turns it on: any nonzero value for the
// tank and the creatures, exactly 1 for the two picture groups.
bool fogSwitchOn(FogSwitch which, int32_t value);

// One object record as the editors see it.
struct ObjectRecord {
    int32_t inUse = 0;
    float x = 0, y = 0, z = 0;
    float size = 0;    // half the edge of the picture's square
    std::string file;  // the file field up to its terminating NUL
};

// The file's bytes, with typed access to the fields the tank uses.
class FishPref {
public:
    std::array<uint8_t, kFishPrefSize> bytes{};

    float red() const;
    float green() const;
    float blue() const;
    void setWaterColour(float red, float green, float blue);

    int32_t fog(FogSwitch which) const;
    void setFog(FogSwitch which, int32_t value);

    ObjectRecord record(int index) const;
    // Writes every field of the record; the file field takes at most 69 bytes
    // of `file` and is padded with NULs. Bytes the tank does not read are kept.
    void setRecord(int index, const ObjectRecord& record);
    void setRecordInUse(int index, int32_t inUse);
    void setRecordPlace(int index, float x, float y, float z, float size);
    // Zeroes the whole record.
    void clearRecord(int index);

    // The first of records 4-31 not in use, or -1 when all are.
    int firstFreePictureRecord() const;
};

// Big-endian fields at a byte offset.
int32_t readInt32(const uint8_t* at);
float readFloat(const uint8_t* at);
void writeInt32(uint8_t* at, int32_t value);
void writeFloat(uint8_t* at, float value);

// Where the files are: $XDG_CONFIG_HOME/lumora/Fish.pref and the folder
// aquarium-objects/ beside it ("" when there is no configuration folder).
std::string fishPrefPath();
std::string objectsFolder();

// Checks a file field's path: NUL-terminated within the field, valid UTF-8,
// not empty, and, when relative, never leaving the objects folder through
// "..". Returns the path to open (a relative path resolved in `folder`), or
// nullopt with the reason.
std::optional<std::string> resolveObjectFile(const uint8_t* fileField, const std::string& folder,
                                             std::string* why);

// Empties every record that holds a picture to load (0 and 4-31 in use) and
// names a relative path climbing out of the objects folder; one line for each,
// saying which record and why. The rest of the file stays as it is.
std::vector<std::string> dropRecordsLeavingFolder(FishPref* pref);

// The path record `index` names, resolved in the objects folder; nullopt with
// the reason when it is not usable.
std::optional<std::string> objectFilePath(const FishPref& pref, int index, std::string* why);

enum class FishPrefRead {
    Read,     // *out holds the file
    Missing,  // no such file: *out is unchanged
    Refused,  // not a regular file, unreadable or too short: *out is unchanged
};

// Reads the first 11172 bytes of the file (opened without blocking and only
// when it is a regular file). Records naming a path outside the objects
// folder are emptied in *out, each with a line in *dropped.
FishPrefRead readFishPref(const std::string& path, FishPref* out, std::string* why,
                          std::vector<std::string>* dropped = nullptr);

// The lock that editors of the file hold from reading it to replacing it
// (see lumora/update_lock.h): beside the file, named after it.
std::string fishPrefLockPath(const std::string& path);

// Replaces the file atomically: a temporary file beside the file the path
// names (a symbolic link is written through), written and flushed to disk,
// renamed over the old one, then the folder flushed. The folder is made when
// missing; temporary files of writers that were killed are removed. On
// failure the old file is left as it was.
bool writeFishPref(const std::string& path, const FishPref& pref, std::string* error);

}  // namespace aquarium
