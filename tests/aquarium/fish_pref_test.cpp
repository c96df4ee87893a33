// SPDX-License-Identifier: MIT
// Fish.pref: the byte layout, reading a file written by another program,
// refusing bad files, and replacing the file atomically.
#include <dirent.h>
#include <glib.h>
#include <sys/stat.h>

#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "fish_pref.h"
#include "lumora_test.h"

using namespace aquarium;

namespace {

// Stores the value with its most significant byte first, whatever order the host uses: 7 becomes
// 00 00 00 07. The string must already reach at + 3, since indexing does not grow it.
void put32(std::string& bytes, std::size_t at, uint32_t v) {
    bytes[at] = static_cast<char>(v >> 24);
    bytes[at + 1] = static_cast<char>(v >> 16);
    bytes[at + 2] = static_cast<char>(v >> 8);
    bytes[at + 3] = static_cast<char>(v);
}

// Copies the float's bit pattern and hands it to put32, so 0.25f, whose bits are 0x3E800000, lands
// as 3E 80 00 00.
void putFloat(std::string& bytes, std::size_t at, float f) {
    uint32_t v;
    std::memcpy(&v, &f, sizeof v);
    put32(bytes, at, v);
}

// Makes the parent folders, then replaces the file. The stream is a temporary that closes at the
// end of its statement, so the bytes are on hand for a reader once this returns. The path needs a
// slash, because the folder is everything before the last one.
void writeBytes(const std::string& path, const std::string& bytes) {
    g_mkdir_with_parents(path.substr(0, path.rfind('/')).c_str(), 0755);
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lists hidden names too, which matters for temporaries that start with a dot. A folder that
// cannot be opened gives an empty list. readdir promises no order, so a caller expecting several
// names sorts them first.
std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
        }
        closedir(d);
    }
    return names;
}

// A file as another program would lay it out, byte by byte.
std::string handMadeFile() {
    // Everything not set below stays zero, so the other records read as not in use and a name
    // copied without its NUL still ends.
    std::string bytes(kFishPrefSize, '\0');
    bytes[0] = 'V';                              // not read by the tank
    putFloat(bytes, 4, 0.25f);                   // red
    putFloat(bytes, 8, 0.5f);                    // green
    putFloat(bytes, 12, 0.75f);                  // blue
    put32(bytes, 20, 1);                         // fog
    put32(bytes, 24, 7);                         // fog on creatures: any nonzero
    put32(bytes, 28, 1);                         // fog on pictures 4-31
    put32(bytes, 32, 0);                         // fog on pictures 0-3
    // Records start at byte 36 and take 348 bytes each, so record 5 starts at 1776 and its file
    // name, 276 bytes in, at 2052. The 32 records end at 36 + 348 * 32 = 11172, which makes 11171
    // the last byte.
    const std::size_t r5 = 36 + 348 * 5;
    put32(bytes, r5, 1);
    putFloat(bytes, r5 + 4, -1.5f);
    putFloat(bytes, r5 + 8, 0.125f);
    putFloat(bytes, r5 + 12, -2.0f);
    putFloat(bytes, r5 + 16, 0.75f);
    bytes[r5 + 20] = '\x5a';                     // unread bytes of the record
    std::memcpy(&bytes[r5 + 276], "shell.png", 9);
    bytes[11171] = '\x33';                       // the last byte of record 31
    return bytes;
}

}  // namespace

// Checks the reader against bytes laid out by hand rather than by writeFishPref, so a mistake
// shared by reader and writer cannot cancel itself out.
TEST(FishPref, ReadsAFileWrittenByAnotherProgram) {
    ScratchSettings settings;
    const std::string bytes = handMadeFile();
    writeBytes(fishPrefPath(), bytes);

    FishPref pref;
    std::string why;
    ASSERT_EQ(readFishPref(fishPrefPath(), &pref, &why), FishPrefRead::Read) << why;
    // Exact comparison is right here: the values are copied bit for bit and no arithmetic touches
    // them.
    EXPECT_EQ(pref.red(), 0.25f);
    EXPECT_EQ(pref.green(), 0.5f);
    EXPECT_EQ(pref.blue(), 0.75f);
    EXPECT_EQ(pref.fog(FogSwitch::Tank), 1);
    EXPECT_EQ(pref.fog(FogSwitch::Creatures), 7);
    EXPECT_EQ(pref.fog(FogSwitch::Pictures), 1);
    EXPECT_EQ(pref.fog(FogSwitch::Backdrop), 0);
    const ObjectRecord r = pref.record(5);
    EXPECT_EQ(r.inUse, 1);
    EXPECT_EQ(r.x, -1.5f);
    EXPECT_EQ(r.y, 0.125f);
    EXPECT_EQ(r.z, -2.0f);
    EXPECT_EQ(r.size, 0.75f);
    EXPECT_EQ(r.file, "shell.png");
    // The neighbouring record is still empty, which would fail if the record stride or start were
    // off.
    EXPECT_EQ(pref.record(4).inUse, 0);
    EXPECT_EQ(objectFilePath(pref, 5, &why), settings.configHome() + "/lumora/aquarium-objects/shell.png");

    // Editing a record and writing the file back keeps every byte the tank
    // does not use.
    ObjectRecord moved = r;
    moved.x = 2.0f;
    pref.setRecord(5, moved);
    ASSERT_TRUE(writeFishPref(fishPrefPath(), pref, &why)) << why;
    // The expected file is the original with only record 5's x, at byte 1780, changed. The marks
    // at byte 0, inside record 5 and at byte 11171 must therefore survive the round trip.
    std::string expected = bytes;
    putFloat(expected, 36 + 348 * 5 + 4, 2.0f);
    EXPECT_EQ(readFile(fishPrefPath()), expected);
}

// Separates two outcomes: a file that is too short is refused whole and leaves the caller's
// FishPref alone, while a bad record costs only that record.
TEST(FishPref, RefusedFilesLeaveThePreviousContents) {
    struct Case {
        const char* name;
        std::string bytes;
        FishPrefRead result;
        int dropped;  // the record left out of a file read, -1 for none
    };
    // Puts a record in use with the given name. The 70-byte name field is cleared first so that
    // nothing of an earlier name follows a shorter one.
    auto withPath = [](int record, const std::string& path) {
        std::string bytes = handMadeFile();
        put32(bytes, 36 + 348 * record, 1);
        std::memset(&bytes[36 + 348 * record + 276], 0, 70);
        std::memcpy(&bytes[36 + 348 * record + 276], path.data(), std::min<std::size_t>(path.size(), 70));
        return bytes;
    };
    // What counts is where the path leads, not whether it contains "..". "a/../../x.png" goes one
    // folder in and two out, ending outside; "a/../b.png" comes back only to the start and stays.
    // An absolute path is accepted as it is.
    const Case cases[] = {
        {"one byte short", handMadeFile().substr(0, kFishPrefSize - 1), FishPrefRead::Refused, -1},
        {"empty", "", FishPrefRead::Refused, -1},
        // A record climbing out of the folder is left out; the water, the
        // fog and the other records stay.
        {"climbs out of the folder", withPath(6, "../../secret.png"), FishPrefRead::Read, 6},
        {"climbs out after going in", withPath(0, "a/../../x.png"), FishPrefRead::Read, 0},
        {"stays inside", withPath(6, "a/../b.png"), FishPrefRead::Read, -1},
        {"absolute path", withPath(6, "/usr/share/pixmaps/x.png"), FishPrefRead::Read, -1},
        {"climbing record not in use", [] {
             // Record 9's in-use field stays 0, so its climbing name is not reported as dropped.
             std::string b = handMadeFile();
             std::memcpy(&b[36 + 348 * 9 + 276], "../x.png", 8);
             return b;
         }(), FishPrefRead::Read, -1},
        {"longer than the layout", handMadeFile() + "trailing", FishPrefRead::Read, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchSettings settings;
        writeBytes(fishPrefPath(), c.bytes);
        FishPref pref;
        // A colour unlike the file's 0.25 red, so a refused read that had already copied something
        // would show up against the saved copy.
        pref.setWaterColour(0.1f, 0.2f, 0.3f);
        const FishPref before = pref;
        std::string why;
        std::vector<std::string> dropped;
        EXPECT_EQ(readFishPref(fishPrefPath(), &pref, &why, &dropped), c.result);
        if (c.result == FishPrefRead::Refused) {
            EXPECT_FALSE(why.empty());
            EXPECT_EQ(pref.bytes, before.bytes);
            // The checks below are about contents taken from the file, which a refused read does
            // not deliver.
            continue;
        }
        EXPECT_EQ(pref.red(), 0.25f);
        EXPECT_EQ(pref.record(5).inUse, 1) << "the other records stay";
        if (c.dropped < 0) {
            EXPECT_TRUE(dropped.empty());
        } else {
            // Must hold before dropped[0] is read; an ASSERT that fails leaves the whole test, so
            // the later cases do not run.
            ASSERT_EQ(dropped.size(), 1u);
            EXPECT_NE(dropped[0].find("record " + std::to_string(c.dropped)), std::string::npos) << dropped[0];
            EXPECT_EQ(pref.record(c.dropped).inUse, 0);
        }
    }
    // Fresh settings with no file written: absence is reported as Missing, apart from Refused.
    ScratchSettings none;
    FishPref pref;
    std::string why;
    EXPECT_EQ(readFishPref(fishPrefPath(), &pref, &why), FishPrefRead::Missing);
}

TEST(FishPref, WhatIsNotARegularFileIsRefusedWithoutBlocking) {
    // A FIFO nobody writes would block an ordinary open for ever; /dev/zero
    // would read as an empty tank.
    for (const char* kind : {"fifo", "/dev/zero", "folder"}) {
        SCOPED_TRACE(kind);
        ScratchSettings settings;
        // Only the parent folder is made, because each branch below puts its own kind of object at
        // the file's path.
        g_mkdir_with_parents((settings.configHome() + "/lumora").c_str(), 0755);
        const std::string path = fishPrefPath();
        if (std::string(kind) == "fifo") {
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        } else if (std::string(kind) == "folder") {
            ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        } else {
            // Here the kind is itself the link's target, so opening Fish.pref reaches the device.
            ASSERT_EQ(symlink(kind, path.c_str()), 0);
        }
        FishPref pref;
        std::string why;
        // A reader that waited on the FIFO would hang here instead of failing.
        EXPECT_EQ(readFishPref(path, &pref, &why), FishPrefRead::Refused);
        EXPECT_NE(why.find("Fish.pref"), std::string::npos) << why;
    }
}

// Fish.pref is a link to a file in another folder, so the test can tell the link's folder from the
// one that holds the written file, and see which leftovers go from each.
TEST(FishPref, WritingGoesThroughASymbolicLinkAndClearsKilledWritersFiles) {
    ScratchSettings settings;
    const std::string folder = settings.configHome() + "/lumora";
    const std::string real = settings.configHome() + "/elsewhere.pref";
    g_mkdir_with_parents(folder.c_str(), 0755);
    writeBytes(real, "an earlier tank");
    ASSERT_EQ(symlink(real.c_str(), fishPrefPath().c_str()), 0);
    // What writers killed part way left: this program's own kind (a process
    // that no longer runs) and the kind earlier versions made.
    writeBytes(folder + "/.elsewhere.pref.tmp.999999999.abcdef", "x");
    writeBytes(folder + "/Fish.pref.Ab12Cd", "x");
    writeBytes(settings.configHome() + "/.elsewhere.pref.tmp.999999999.abcdef", "x");
    // Sets both access and modification time to the epoch, making this leftover look decades old.
    struct timespec old[2] = {{0, 0}, {0, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (folder + "/Fish.pref.Ab12Cd").c_str(), old, 0), 0);

    FishPref pref;
    pref.setWaterColour(0.0f, 1.0f, 0.5f);
    std::string error;
    ASSERT_TRUE(writeFishPref(fishPrefPath(), pref, &error)) << error;
    struct stat st {};
    // lstat describes the link itself; stat would follow it and report a regular file.
    ASSERT_EQ(lstat(fishPrefPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    EXPECT_EQ(readFile(real).size(), kFishPrefSize);
    std::vector<std::string> beside = folderEntries(settings.configHome());
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"elsewhere.pref", "lumora"}));
    std::vector<std::string> left = folderEntries(folder);
    std::sort(left.begin(), left.end());
    // A dot sorts before a capital F, hence this order. Fish.pref.Ab12Cd is gone, while the dotted
    // file, whose twin beside the real file was cleared, remains.
    EXPECT_EQ(left, (std::vector<std::string>{".elsewhere.pref.tmp.999999999.abcdef", "Fish.pref"}))
        << "only temporaries of the written file's own folder are its to clear";
}

TEST(FishPref, AFileFieldWithoutItsEndNamesNoUsablePicture) {
    std::array<uint8_t, kObjectFileFieldSize> field;
    field.fill('a');
    std::string why;
    // All 70 bytes are 'a' with no NUL, so the name has no end within its field and is refused.
    EXPECT_FALSE(resolveObjectFile(field.data(), "/objects", &why));
    field[69] = 0;  // 69 bytes and its NUL: the longest name
    EXPECT_EQ(resolveObjectFile(field.data(), "/objects", &why), "/objects/" + std::string(69, 'a'));
    // A NUL in the first byte makes the name empty, which is refused as well.
    field[0] = 0;
    EXPECT_FALSE(resolveObjectFile(field.data(), "/objects", &why));
    const char notUtf8[] = "\xff\xfe.png";
    // sizeof includes the NUL, so the name ends after its six bytes, and the copy also overwrites
    // the zero at field[0]. The refusal is thus for the bytes 0xff and 0xfe, which do not occur in
    // UTF-8, not for an empty or endless name.
    std::memcpy(field.data(), notUtf8, sizeof notUtf8);
    EXPECT_FALSE(resolveObjectFile(field.data(), "/objects", &why));

    FishPref pref;
    ObjectRecord r;
    r.file = std::string(80, 'b');  // cut to 69 bytes so its NUL fits
    pref.setRecord(4, r);
    EXPECT_EQ(pref.record(4).file, std::string(69, 'b'));
}

// Nothing makes the settings folder beforehand, so the write has to create it.
TEST(FishPref, WritingMakesTheFolderAndLeavesNoTemporaryFile) {
    ScratchSettings settings;
    FishPref pref;
    pref.setWaterColour(0.0f, 1.0f, 0.5f);
    std::string error;
    ASSERT_TRUE(writeFishPref(fishPrefPath(), pref, &error)) << error;
    const std::string folder = settings.configHome() + "/lumora";
    EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"Fish.pref"});
    struct stat st {};
    ASSERT_EQ(stat(fishPrefPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_size, static_cast<off_t>(kFishPrefSize));

    // When the rename cannot happen (a folder stands where the file goes)
    // the write fails and takes its temporary file away again.
    ScratchSettings blocked;
    // From here fishPrefPath() leads into the newer scratch settings, so the first file is out of
    // the way.
    const std::string blockedFolder = blocked.configHome() + "/lumora";
    ASSERT_EQ(mkdir(blockedFolder.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(fishPrefPath().c_str(), 0755), 0);
    // A rename cannot put a regular file over a folder, so this fails at the last step, after the
    // temporary file exists.
    EXPECT_FALSE(writeFishPref(fishPrefPath(), pref, &error));
    EXPECT_NE(error.find("Fish.pref"), std::string::npos) << error;
    // The Fish.pref listed here is the blocking folder itself.
    EXPECT_EQ(folderEntries(blockedFolder), std::vector<std::string>{"Fish.pref"});
}
