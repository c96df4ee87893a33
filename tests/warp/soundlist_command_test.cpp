// SPDX-License-Identifier: MIT
// `lumora soundlist warp ...`: the sound list edited from a shell.
#include <sstream>
#include <string>
#include <vector>

#include "lumora_test.h"
#include "sound_list_file.h"
#include "sound_test_files.h"
#include "warp_fixture.h"

using namespace warp;

namespace {

// Runs the program with the two fixed words put in front: {"up", "2"} becomes soundlist warp up 2.
ProgramResult soundlist(std::vector<std::string> args) {
    args.insert(args.begin(), {"soundlist", "warp"});
    return runLumora(args);
}

// Counts newline characters, so a last line without one is not counted; a result of 1 means the
// message is properly ended.
int lineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

class SoundListCommand : public ::testing::Test {
protected:
    void SetUp() override {
        writeTextFile(mp3, std::string("\xff\xfb\x90\x64", 4) + std::string(400, '\0'));
        // The length is given because the text holds a NUL byte, at which a plain C string would
        // stop.
        writeTextFile(ogg, std::string("OggS\0\x02", 6) + std::string(400, '\0'));
        // Has an .mp3 name but plain words inside, so add can refuse it only by looking at the
        // contents.
        writeTextFile(text, "words, not a sound, named as one\n");
    }
    ScratchSettings settings;
    ScratchDir dir;
    // These names are built from dir, so dir has to be declared above them.
    std::string mp3 = dir.file("a.mp3"), ogg = dir.file("b.ogg"), text = dir.file("c.mp3");
};

}  // namespace

TEST_F(SoundListCommand, AddListMoveDeleteAndClear) {
    ProgramResult r = soundlist({"add", mp3, ogg});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    r = soundlist({"list"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Entries are numbered from 1, with a tab between number and path; the other commands take the
    // same numbers.
    EXPECT_EQ(r.out, "1\t" + mp3 + "\n2\t" + ogg + "\n");

    ASSERT_EQ(soundlist({"down", "1"}).status, 0);
    EXPECT_EQ(*readSoundListFile(soundListPath()).entries, (std::vector<std::string>{ogg, mp3}));
    ASSERT_EQ(soundlist({"up", "2"}).status, 0);
    EXPECT_EQ(*readSoundListFile(soundListPath()).entries, (std::vector<std::string>{mp3, ogg}));
    ASSERT_EQ(soundlist({"delete", "1"}).status, 0);
    EXPECT_EQ(*readSoundListFile(soundListPath()).entries, std::vector<std::string>{ogg});
    ASSERT_EQ(soundlist({"clear"}).status, 0);
    EXPECT_EQ(soundlist({"list"}).out, "");
    // A list file that does not exist also reads as an empty list, so this holds whether clear
    // writes an empty list or removes the file.
    EXPECT_TRUE(readSoundListFile(soundListPath()).entries->empty());
}

TEST_F(SoundListCommand, BadRequestsSayWhyInOneLineAndLeaveTheFileAlone) {
    // With exactly two entries, "up 1" and "down 2" push against the ends and "delete 3" is the
    // first number past the list.
    ASSERT_EQ(soundlist({"add", mp3, ogg}).status, 0);
    const std::string before = readFile(soundListPath());
    struct Case {
        std::vector<std::string> args;
        // 2 is for a request that is badly formed, such as a wrong word, count or number; 1 is for
        // a well-formed one that cannot be carried out.
        int status;
    };
    // The add of a good file together with a bad one must fail as a whole: the good one is not
    // added either.
    const std::vector<Case> cases = {
        {{}, 2},
        {{"shuffle"}, 2},
        {{"list", "extra"}, 2},
        {{"clear", "extra"}, 2},
        {{"add"}, 2},
        {{"up"}, 2},
        {{"up", "0"}, 2},
        {{"down", "two"}, 2},
        {{"delete", "1", "2"}, 2},
        {{"up", "1"}, 1},
        {{"down", "2"}, 1},
        {{"delete", "3"}, 1},
        {{"add", dir.file("missing.mp3")}, 1},
        {{"add", text}, 1},
        {{"add", mp3, text}, 1},
        {{"add", dir.path()}, 1},
    };
    for (const Case& c : cases) {
        std::ostringstream name;
        for (const std::string& a : c.args) name << a << ' ';
        SCOPED_TRACE(name.str());
        const ProgramResult r = soundlist(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_EQ(r.out, "");
        // Compares the bytes of the file, so even rewriting the same entries in another form would
        // fail.
        EXPECT_EQ(readFile(soundListPath()), before);
    }
}

TEST_F(SoundListCommand, AFileThatHoldsNoListIsReplacedOnlyByClear) {
    writeSoundListText("<plist version=\"1.0\"><array><string>/cut");
    // Reading and changing commands alike must refuse, since writing back a list that could not be
    // read would lose what the file holds.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"list"}, {"add", mp3}, {"delete", "1"}}) {
        const ProgramResult r = soundlist(args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_NE(r.err.find("is not a sound list"), std::string::npos) << r.err;
    }
    EXPECT_EQ(readFile(soundListPath()), "<plist version=\"1.0\"><array><string>/cut");
    // Clear does not need the old entries, so it is the way out, and add works again after it.
    ASSERT_EQ(soundlist({"clear"}).status, 0);
    ASSERT_EQ(soundlist({"add", mp3}).status, 0);
    EXPECT_EQ(soundlist({"list"}).out, "1\t" + mp3 + "\n");
}

TEST_F(SoundListCommand, TheListStopsAtTwoHundredWithANote) {
    // Two places short of the limit of 200, so of the three files added below the first two fit
    // and the third does not.
    std::vector<std::string> entries(198, "/music/old.mp3");
    std::string error;
    ASSERT_TRUE(writeSoundListFile(soundListPath(), entries, &error)) << error;
    const ProgramResult r = soundlist({"add", mp3, ogg, mp3});
    // A partly done add still counts as success; only the note on the error output tells of the
    // file left out.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("2 of 3 added"), std::string::npos) << r.err;
    const auto read = readSoundListFile(soundListPath());
    ASSERT_EQ(read.entries->size(), 200u);
    // The last place went to the second file named, so files are taken in the order given.
    EXPECT_EQ(read.entries->back(), ogg);
}
