// SPDX-License-Identifier: MIT
// The warp's sound list under hostile files and concurrent edits: lists built
// to cost the parser gigabytes or its stack, lists in encodings other programs
// write, lists that are not files, writers at once, links, killed writers.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "binary_plist.h"
#include "hostile_fixtures.h"

namespace {

using hostile::writeFile;

constexpr double kTimeoutSeconds = 60;

const std::string kOneEntryXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n\t<string>/a.wav</string>\n"
    "</array>\n</plist>\n";

// The XML in UTF-16, with or without its byte-order mark.
std::string utf16(const std::string& ascii, bool bigEndian, bool mark) {
    std::string out = mark ? (bigEndian ? std::string("\xFE\xFF") : std::string("\xFF\xFE")) : std::string();
    for (char c : ascii) {
        std::string unit = std::string(1, c) + '\0';
        out += bigEndian ? std::string(1, '\0') + c : unit;
    }
    return out;
}

// "a\0b", then a path, then an array holding a UTF-16 string with a NUL in it
// (whose copy the library makes too short).
std::string withNulStrings() {
    hostile::BinaryPlist plist;
    const std::size_t root = plist.arrayOf(3);
    const std::size_t nested = plist.array({plist.utf16String({0xFF00, 0x0041, 0x0000, 0x0042})});
    plist.setArray(root, {plist.string(std::string("a\0b", 3)), plist.string("/b.wav"), nested});
    return plist.bytes();
}

// A settings folder whose sound list holds the bytes given.
class ListFolder {
public:
    ListFolder() { std::filesystem::create_directories(folder()); }
    std::string folder() const { return config_.path() + "/lumora"; }
    std::string list() const { return folder() + "/Lumora_Warp_SoundList.plist"; }
    std::vector<std::string> env() const { return {"XDG_CONFIG_HOME=" + config_.path(), "SDL_AUDIODRIVER=dummy"}; }
    ProgramResult soundlist(std::vector<std::string> args) const {
        args.insert(args.begin(), {"soundlist", "warp"});
        return runLumora(args, env(), kTimeoutSeconds);
    }
    std::string file(const std::string& name) const { return config_.file(name); }

private:
    ScratchDir config_;
};

// Each list is read by `soundlist warp list` and by a render of the flight
// with sound on; neither may crash, hang or grow without end.
TEST(SoundListFaults, HostileListsAreRefusedOrReadAsOtherProgramsRead) {
    struct Case {
        const char* what;
        std::string bytes;
        int status;
        std::string errHas;  // in what `list` says
        std::string out;     // what `list` prints
    };
    const Case cases[] = {
        {"shared references", hostile::sharedReferencesPlist(), 1, "a container shared by references", ""},
        {"a reference back", hostile::backReferencePlist(), 1, "a reference back to an earlier container", ""},
        {"binary nested 100 000 deep", hostile::deepBinaryPlist(100000), 1, "nested deeper than 32 levels", ""},
        {"XML nested 270 000 deep", hostile::deepXmlPlist(270000), 1, "nested deeper than 32 levels", ""},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + kOneEntryXml, 0, "", "1\t/a.wav\n"},
        {"UTF-16, little-endian, marked", utf16(kOneEntryXml, false, true), 0, "", "1\t/a.wav\n"},
        {"UTF-16, big-endian, marked", utf16(kOneEntryXml, true, true), 0, "", "1\t/a.wav\n"},
        {"UTF-16, little-endian, unmarked", utf16(kOneEntryXml, false, false), 0, "", "1\t/a.wav\n"},
        {"a path with control characters", "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><array><string>/a\x1b[31m\x07.wav"
                                           "</string></array></plist>\n", 0, "", "1\t/a\\x1b[31m\\x07.wav\n"},
        {"binary strings holding a NUL byte", withNulStrings(), 0, "2 entries holding a NUL byte are not played",
         "1\t/b.wav\n"},
    };
    for (const Case& c : cases) {
        ListFolder folder;
        writeFile(folder.list(), c.bytes);
        const ProgramResult list = folder.soundlist({"list"});
        ASSERT_FALSE(list.timedOut) << c.what;
        EXPECT_EQ(list.status, c.status) << c.what << "\n" << list.err;
        EXPECT_NE(list.err.find(c.errHas), std::string::npos) << c.what << "\n" << list.err;
        if (c.errHas.empty()) {
            EXPECT_EQ(list.err, "") << c.what;
        }
        EXPECT_EQ(list.out, c.out) << c.what;

        const ProgramResult render = runLumora(
            {"render", "warp", "--frames", "2", "--set", "sound=1", "--out", folder.file("f.png")}, folder.env(),
            kTimeoutSeconds);
        ASSERT_FALSE(render.timedOut) << c.what;
        EXPECT_EQ(render.status, 0) << c.what << "\n" << render.err;
    }
}

// What is not a regular file is no list, read without waiting, and an edit
// leaves it as it is.
TEST(SoundListFaults, AListThatIsNotARegularFileIsRefusedAtOnce) {
    for (const char* kind : {"fifo", "link to /dev/zero"}) {
        ListFolder folder;
        if (std::string(kind) == "fifo")
            ASSERT_EQ(mkfifo(folder.list().c_str(), 0644), 0);
        else
            ASSERT_EQ(symlink("/dev/zero", folder.list().c_str()), 0);
        const std::string wav = folder.file("s.wav");
        writeFile(wav, hostile::wavBytes(1, 22050, 100));
        for (const std::vector<std::string>& args : {std::vector<std::string>{"list"}, {"add", wav}}) {
            const ProgramResult r = folder.soundlist(args);
            ASSERT_FALSE(r.timedOut) << kind << " " << args[0];
            EXPECT_EQ(r.status, 1) << kind << " " << args[0];
            EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << kind << "\n" << r.err;
        }
        const ProgramResult render = runLumora({"render", "warp", "--frames", "2", "--set", "sound=1", "--out",
                                                folder.file("f.png")},
                                               folder.env(), kTimeoutSeconds);
        ASSERT_FALSE(render.timedOut) << kind;
        EXPECT_EQ(render.status, 0) << kind << "\n" << render.err;
        struct stat info {};
        ASSERT_EQ(lstat(folder.list().c_str(), &info), 0);
        EXPECT_FALSE(S_ISREG(info.st_mode)) << kind << " was replaced";
    }
}

// Ten `add` at once: each waits for the one before, so all ten are kept.
TEST(SoundListFaults, ConcurrentAddsKeepEveryEntry) {
    ListFolder folder;
    std::vector<std::string> sounds;
    for (int i = 0; i < 10; ++i) {
        sounds.push_back(folder.file("s" + std::to_string(i) + ".wav"));
        writeFile(sounds.back(), hostile::wavBytes(1, 22050, 100));
    }
    std::vector<ProgramResult> results(sounds.size());
    std::vector<std::thread> adders;
    for (std::size_t i = 0; i < sounds.size(); ++i)
        adders.emplace_back([&, i] { results[i] = folder.soundlist({"add", sounds[i]}); });
    for (auto& t : adders) t.join();
    for (const auto& r : results) EXPECT_EQ(r.status, 0) << r.err;
    const ProgramResult list = folder.soundlist({"list"});
    EXPECT_EQ(splitLines(list.out).size(), sounds.size()) << list.out;
}

std::string xmlList(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n" + body +
           "</array>\n</plist>\n";
}

// A list that another program wrote: 10 000 entries and some that are not
// paths. An edit changes the one entry it names, keeps every other, and says
// once what is not played.
TEST(SoundListFaults, EditsKeepEveryEntryTheyDoNotTouch) {
    ListFolder folder;
    std::string body = "<integer>42</integer>\n";
    for (int i = 0; i < 10000; ++i) body += "<string>/m/" + std::to_string(i) + ".wav</string>\n";
    body += "<dict><key>k</key><true/></dict>\n";
    writeFile(folder.list(), xmlList(body));
    const ProgramResult r = folder.soundlist({"delete", "1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "lumora soundlist: note: 2 entries that are not paths are kept but not played; 9800 entries past "
              "the first 200 not played\n");
    const ProgramResult list = folder.soundlist({"list"});
    const auto lines = splitLines(list.out);
    ASSERT_EQ(lines.size(), 9999u);
    EXPECT_EQ(lines.front(), "1\t/m/1.wav");
    EXPECT_EQ(lines.back(), "9999\t/m/9999.wav");
    const std::string text = readFile(folder.list());
    EXPECT_LT(text.find("<integer>42</integer>"), text.find("/m/1.wav"));
    EXPECT_GT(text.find("<key>k</key>"), text.find("/m/9999.wav"));

    // Adding stops at 200: a list that already holds more takes nothing.
    const std::string wav = folder.file("new.wav");
    writeFile(wav, hostile::wavBytes(1, 22050, 100));
    const ProgramResult add = folder.soundlist({"add", wav});
    EXPECT_EQ(add.status, 0);
    EXPECT_NE(add.err.find("0 of 1 added"), std::string::npos) << add.err;
    EXPECT_EQ(splitLines(folder.soundlist({"list"}).out).size(), 9999u);
}

// A list that is a symbolic link stays one: the edit goes to the file it
// names. Temporary files of writers killed outright go at the next write.
TEST(SoundListFaults, WritesGoThroughALinkAndClearAwayKilledWritersFiles) {
    ListFolder folder;
    const std::string real = folder.file("elsewhere.plist");
    writeFile(real, kOneEntryXml);
    ASSERT_EQ(symlink(real.c_str(), folder.list().c_str()), 0);

    // A writer that was killed: its process is gone, its file stays.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string abandonedBesideReal =
        folder.file(".elsewhere.plist.tmp." + std::to_string(gone) + ".Ef34Gh");
    writeFile(abandonedBesideReal, "half a list");

    const std::string wav = folder.file("new.wav");
    writeFile(wav, hostile::wavBytes(1, 22050, 100));
    const ProgramResult add = folder.soundlist({"add", wav});
    EXPECT_EQ(add.status, 0) << add.err;
    struct stat info {};
    ASSERT_EQ(lstat(folder.list().c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link became a plain file";
    EXPECT_NE(readFile(real).find(wav), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(abandonedBesideReal)) << "the killed writer's file is still there";

    // The same for a list that is a plain file.
    ASSERT_EQ(unlink(folder.list().c_str()), 0);
    writeFile(folder.list(), kOneEntryXml);
    const std::string abandoned =
        folder.folder() + "/.Lumora_Warp_SoundList.plist.tmp." + std::to_string(gone) + ".Ab12Cd";
    writeFile(abandoned, "half a list");
    EXPECT_EQ(folder.soundlist({"delete", "1"}).status, 0);
    EXPECT_FALSE(std::filesystem::exists(abandoned)) << "the killed writer's file is still there";
}

}  // namespace
