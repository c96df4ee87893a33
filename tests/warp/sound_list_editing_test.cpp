// SPDX-License-Identifier: MIT
// Editing the list, and telling sound files by their content.
#include <cstdlib>
#include <string>
#include <vector>

#include "lumora_test.h"
#include "sound_file_type.h"
#include "sound_list_editing.h"
#include "sound_list_file.h"
#include "sound_test_files.h"

using namespace warp;

// Tests the editing of a list of sound paths, the form in which paths are kept, and the
// recognition of sound files by their leading bytes. The edits work in place and report what they
// did, so the tests check both the result and the list afterwards. The wrapper here gives deletion
// the same two-argument shape as the moves, which lets one table of function pointers drive them
// all. File recognition is tried first on bytes in memory and then on real files in a scratch
// folder.
bool deleteRow(std::vector<std::string>& list, int row) { return deleteSoundListEntry(list, row); }

TEST(SoundListEditing, MovesAndDeletesOnlyRowsThatCan) {
    struct Case {
        const char* what;
        bool (*edit)(std::vector<std::string>&, int);
        int row;
        bool done;
        std::vector<std::string> after;
    };
    // A refused edit must leave the list as it was, so those cases expect a, b, c again. The rows
    // tried include -1 and 3, just outside the valid 0 to 2.
    const Case cases[] = {
        {"up first", moveSoundListEntryUp, 0, false, {"a", "b", "c"}},
        {"up middle", moveSoundListEntryUp, 1, true, {"b", "a", "c"}},
        {"up none", moveSoundListEntryUp, -1, false, {"a", "b", "c"}},
        {"up past the end", moveSoundListEntryUp, 3, false, {"a", "b", "c"}},
        {"down last", moveSoundListEntryDown, 2, false, {"a", "b", "c"}},
        {"down first", moveSoundListEntryDown, 0, true, {"b", "a", "c"}},
        {"down none", moveSoundListEntryDown, -1, false, {"a", "b", "c"}},
        {"delete last", deleteRow, 2, true, {"a", "b"}},
        {"delete none", deleteRow, -1, false, {"a", "b", "c"}},
        {"delete past the end", deleteRow, 3, false, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        // Made anew for each case, because the edits change it in place.
        std::vector<std::string> list = {"a", "b", "c"};
        EXPECT_EQ(c.edit(list, c.row), c.done) << c.what;
        EXPECT_EQ(list, c.after) << c.what;
    }
    // In a list of one, row 0 is both first and last, so neither move is possible.
    std::vector<std::string> one = {"a"};
    EXPECT_FALSE(moveSoundListEntryDown(one, 0));
    EXPECT_FALSE(moveSoundListEntryUp(one, 0));
}

TEST(SoundListEditing, AddingStopsAtTwoHundredEntries) {
    std::vector<std::string> list(195, "/old.mp3");
    std::vector<std::string> ten;
    for (int k = 0; k < 10; ++k) ten.push_back("/new" + std::to_string(k) + ".mp3");
    // With 195 entries there is room for 5 of the 10. The first five are taken in order, so
    // /new4.mp3 lands at index 199, and a second call on the full list adds none.
    EXPECT_EQ(appendToSoundList(list, ten), 5u);
    // Fatal on failure, since the indexes below would reach past the end of a shorter list.
    ASSERT_EQ(list.size(), kMaxSoundListEntries);
    EXPECT_EQ(list[195], "/new0.mp3");
    EXPECT_EQ(list[199], "/new4.mp3");
    EXPECT_EQ(appendToSoundList(list, ten), 0u);
}

TEST(SoundListEditing, PathsAreKeptAbsoluteAndAsText) {
    ScopedEnv home("HOME", "/home/ann");
    EXPECT_EQ(absoluteSoundPath("~/Music/a.mp3"), "/home/ann/Music/a.mp3");
    // A path that is already absolute stays as written; its ".." is not resolved.
    EXPECT_EQ(absoluteSoundPath("/x/../y.mp3"), "/x/../y.mp3");
    // Only requires an absolute result and leaves open what a name after the tilde turns into.
    EXPECT_EQ(absoluteSoundPath("~bob/a.mp3").front(), '/');
    const std::string relative = absoluteSoundPath("sub/./b.ogg");
    EXPECT_EQ(relative.front(), '/');
    // The front depends on the folder the test runs in, so only the last 10 characters are
    // compared, the length of "/sub/b.ogg". The "./" has been dropped.
    EXPECT_EQ(relative.substr(relative.size() - 10), "/sub/b.ogg");

    for (const char* good : {"/a.mp3", "/Música/Ünï 音楽.flac"}) EXPECT_TRUE(storablePath(good)) << good;
    // Besides the empty path and control characters, these are malformed UTF-8: a byte that never
    // occurs, a lead byte without its continuation, an overlong slash and an encoded surrogate.
    for (const std::string& bad : {std::string(""), std::string("/a\nb.mp3"), std::string("/\x01.mp3"),
                                  std::string("/\xff.mp3"), std::string("/\xc3.mp3"), std::string("/\xc0\xaf.mp3"),
                                  std::string("/\xed\xa0\x80.mp3")})
        EXPECT_FALSE(storablePath(bad)) << bad;
}

namespace {
// A literal's bytes, NULs included.
template <std::size_t N>
std::string raw(const char (&text)[N]) {
    // N counts the closing NUL, hence the minus one. Giving the length keeps the inner NULs;
    // without it "FORM\0..." would end after four bytes.
    return std::string(text, N - 1);
}
}  // namespace

TEST(SoundFileType, IsToldByContentNotByName) {
    struct Case {
        std::string bytes;
        SoundFileType type;
    };
    // Padding that makes the short headers long enough, so the signature decides and not the
    // length. The last two cases go without it to cover truncated and empty input.
    const std::string zeros(32, '\0');
    // Some literals are split after \x20 because a hex escape takes in every hex digit that
    // follows: the A of "AIFF" would become part of the number.
    const Case cases[] = {
        {raw("FORM\0\0\0\x20" "AIFF") + zeros, SoundFileType::Aiff},
        {raw("FORM\0\0\0\x20" "AIFC") + zeros, SoundFileType::Aiff},
        {raw("FORM\0\0\0\x20" "ILBM") + zeros, SoundFileType::NotSound},
        {raw("RIFF\0\0\0\x20" "WAVE") + zeros, SoundFileType::Wav},
        {raw("RIFF\0\0\0\x20" "AVI ") + zeros, SoundFileType::NotSound},
        {raw(".snd\0\0\0\x18") + zeros, SoundFileType::Snd},
        {raw("ID3\x04\0\0\0\0\0\0") + zeros, SoundFileType::Mp3},
        {std::string("\xff\xfb\x90\x64", 4) + zeros, SoundFileType::Mp3},    // MPEG-1 layer III, 128 kbit/s
        {std::string("\xff\xfb\xf0\x64", 4) + zeros, SoundFileType::NotSound},  // a bit rate that does not exist
        {std::string("\xff\xe1\x90\x64", 4) + zeros, SoundFileType::NotSound},  // no layer
        {raw("OggS\0\x02") + zeros, SoundFileType::Ogg},
        {raw("fLaC\0\0\0\x22") + zeros, SoundFileType::Flac},
        {std::string("#!/bin/sh\necho not a sound\n") + zeros, SoundFileType::NotSound},
        {"FORM", SoundFileType::NotSound},
        {"", SoundFileType::NotSound},
    };
    for (const Case& c : cases) {
        // On failure this prints the expected type and the first bytes; substr(0, 8) also accepts
        // the shorter inputs, the empty one included.
        EXPECT_EQ(soundFileTypeOfBytes(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()), c.type)
            << soundFileTypeName(c.type) << " for " << c.bytes.substr(0, 8);
    }

    ScratchDir dir;
    writeToneWav(dir.file("tone.mp3"), 0.05);  // a WAV whatever its name says
    // Starts with RIFF, but bytes 8 to 11 are ", on" where a WAV has WAVE, so the first four bytes
    // alone must not decide.
    writeTextFile(dir.file("words.wav"), "RIFF? no, only words that are long enough\n");
    EXPECT_EQ(soundFileTypeOf(dir.file("tone.mp3")), SoundFileType::Wav);
    EXPECT_EQ(soundFileTypeOf(dir.file("words.wav")), SoundFileType::NotSound);
    // A file that cannot be opened, and a folder in the next check, must come back as NotSound
    // like other unsuitable content.
    EXPECT_EQ(soundFileTypeOf(dir.file("missing.wav")), SoundFileType::NotSound);
    EXPECT_EQ(soundFileTypeOf(dir.path()), SoundFileType::NotSound);
}
