// SPDX-License-Identifier: MIT
// The sound list file: a property list whose root is an array of paths.
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "lumora_test.h"
#include "plist_shape.h"
#include "sound_list_file.h"

using namespace warp;

namespace {

// The expected result for both encodings below; the three must be changed together.
const std::vector<std::string> kThree = {"/music/one.wav", "/music/two.wav", "/music/three.wav"};

// Python's plistlib.dumps(kThree), as XML and as a binary property list.
const std::string kPlistlibXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<array>\n\t<string>/music/one.wav</string>\n\t<string>/music/two.wav</string>\n"
    "\t<string>/music/three.wav</string>\n</array>\n</plist>\n";
// The bytes contain NULs, so the length has to be given. It must equal the number of bytes in the
// literal, because the test that cuts the list short relies on size() being the exact end.
const std::string kPlistlibBinary(
    "bplist00\xa3\x01\x02\x03^/music/one.wav^/music/two.wav_\x10\x10/music/three.wav\x08\x0c\x1b\x2a"
    "\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x04\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x3d",
    97);

std::string withEntries(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

void writeBytes(const std::string& path, const std::string& bytes) {
    // Binary mode keeps the bytes as given, and the stream closes on return, so the file is
    // complete before the caller goes on.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace

TEST(SoundListFile, ReadsListsThatOtherProgramsWrote) {
    for (const std::string* bytes : {&kPlistlibXml, &kPlistlibBinary}) {
        const SoundListRead read = parseSoundList(*bytes);
        // An ASSERT, since the next line dereferences entries, which is empty when the bytes hold
        // no list.
        ASSERT_TRUE(read.entries);
        EXPECT_EQ(*read.entries, kThree);
        EXPECT_EQ(read.problem, "");
    }
}

TEST(SoundListFile, KeepsEntriesThatAreNotPathsInTheirPlacesAndEveryEntryPastTwoHundred) {
    SoundListRead read = parseSoundList(withEntries(
        "<array><integer>5</integer><string>/a.mp3</string><integer>7</integer><dict><key>k</key><real>1.5</real>"
        "</dict><string>/b.mp3</string><true/></array>"));
    ASSERT_TRUE(read.entries);
    EXPECT_EQ(*read.entries, (std::vector<std::string>{"/a.mp3", "/b.mp3"}));
    EXPECT_EQ(read.problem, "4 entries that are not paths are kept but not played");
    // Deleting /a.mp3 and writing the list back keeps the others in order.
    std::vector<std::string> paths = *read.entries;
    paths.erase(paths.begin());
    for (KeptEntry& kept : read.kept)
        if (kept.beforePath > 0) --kept.beforePath;
    const SoundListRead again = parseSoundList(serializeSoundList(paths, read.kept));
    ASSERT_TRUE(again.entries);
    EXPECT_EQ(*again.entries, std::vector<std::string>{"/b.mp3"});
    const std::string text = serializeSoundList(paths, read.kept);
    const auto at = [&](const char* what) { return text.find(what); };
    EXPECT_LT(at("<integer>5</integer>"), at("<integer>7</integer>")) << text;
    EXPECT_LT(at("<integer>7</integer>"), at("<key>k</key>")) << text;
    EXPECT_LT(at("<real>1.5</real>"), at("/b.mp3")) << text;
    EXPECT_LT(at("/b.mp3"), at("<true/>")) << text;

    // A string with a NUL byte in it (written by hand, or by another program)
    // is no path, and no XML can hold it: it is not played or kept.
    std::string withNul = withEntries("<array><string>/a.mp3</string><string>/b&#1;X</string></array>");
    withNul.replace(withNul.find("&#1;"), 4, std::string("\x01\0", 2));
    read = parseSoundList(withNul);
    ASSERT_TRUE(read.entries);
    EXPECT_EQ(*read.entries, (std::vector<std::string>{"/a.mp3"}));
    EXPECT_TRUE(read.kept.empty());
    EXPECT_EQ(read.problem, "1 entry holding a NUL byte is not played, and left out when the list is next written");

    std::string many;
    for (int k = 0; k < 203; ++k) many += "<string>/s" + std::to_string(k) + "</string>";
    read = parseSoundList(withEntries("<array>" + many + "</array>"));
    ASSERT_TRUE(read.entries);
    ASSERT_EQ(read.entries->size(), 203u);
    EXPECT_EQ(read.entries->back(), "/s202");
    EXPECT_EQ(playedSoundListEntries(*read.entries), 200u);
    EXPECT_EQ(read.problem, "3 entries past the first 200 not played");
}

TEST(SoundListFile, AnythingButAnArrayIsNoList) {
    // Covers no bytes at all, plain text, two valid property lists with the wrong root, and a
    // binary header followed by nonsense. Each must give a reason in problem, not just an empty
    // entries.
    for (const std::string& bytes : {std::string(), std::string("not a list at all"), withEntries("<dict/>"),
                                     withEntries("<string>/a.mp3</string>"), std::string("bplist00\xff\xff", 10)}) {
        const SoundListRead read = parseSoundList(bytes);
        EXPECT_FALSE(read.entries) << bytes;
        EXPECT_FALSE(read.problem.empty());
    }
    // A list cut short anywhere before its end is no list either.
    const std::size_t end = kPlistlibXml.find("</plist>") + std::string("</plist>").size() - 1;
    // end is the index of the closing ">", so the longest piece tried ends in "</plis". The full
    // text without its final newline is left out because it is still a whole list.
    for (std::size_t n = 0; n < end; ++n)
        EXPECT_FALSE(parseSoundList(kPlistlibXml.substr(0, n)).entries) << "cut at " << n;
    // The binary form has no spare byte at its end, so here even losing the last byte must fail.
    for (std::size_t n = 0; n < kPlistlibBinary.size(); ++n)
        EXPECT_FALSE(parseSoundList(kPlistlibBinary.substr(0, n)).entries) << "binary cut at " << n;
}

TEST(SoundListFile, AMissingFileIsAnEmptyListAndAWrittenListReadsBackTheSame) {
    ScratchDir dir;
    // The folder "deeper" does not exist yet, so the write below has to create it. Reading before
    // that gives an empty list with fileExisted false, which differs from a damaged file, where
    // entries has no value.
    const std::string path = dir.file("deeper/Lumora_Warp_SoundList.plist");
    SoundListRead read = readSoundListFile(path);
    ASSERT_TRUE(read.entries);
    EXPECT_TRUE(read.entries->empty());
    EXPECT_FALSE(read.fileExisted);

    // The &, < and > would break the XML if written unescaped, and the accented letters check that
    // the text survives in both directions.
    const std::vector<std::string> entries = {"/home/ann/Music/Ünïcode & <odd> \"names\".mp3", "/b.ogg"};
    std::string error;
    ASSERT_TRUE(writeSoundListFile(path, entries, &error)) << error;
    const std::string text = readFile(path);
    // rfind with position 0 can match only at the start, so this means "begins with".
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);
    read = readSoundListFile(path);
    ASSERT_TRUE(read.entries);
    EXPECT_EQ(*read.entries, entries);

    // Rewriting replaces the file whole and leaves no temporary file behind.
    ASSERT_TRUE(writeSoundListFile(path, {"/c.flac"}, &error)) << error;
    EXPECT_EQ(*readSoundListFile(path).entries, std::vector<std::string>{"/c.flac"});
    int files = 0;
    // Adds 1 for each regular file; a leftover temporary file would make it 2.
    for (const auto& e : std::filesystem::directory_iterator(dir.file("deeper"))) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST(SoundListFile, AFailedWriteLeavesWhatWasThere) {
    ScratchDir dir;
    // The list's own name taken by a folder: the rename over it fails.
    const std::string taken = dir.file("taken.plist");
    ASSERT_EQ(::mkdir(taken.c_str(), 0755), 0);
    // The file inside keeps the folder from being empty and shows afterwards that the failed write
    // did not touch its content.
    writeBytes(taken + "/keep", "x");
    std::string error;
    EXPECT_FALSE(writeSoundListFile(taken, {"/a.mp3"}, &error));
    EXPECT_NE(error.find(taken), std::string::npos) << error;
    EXPECT_EQ(readFile(taken + "/keep"), "x");
    // Counted before "file" is created below, so the folder "taken.plist" is the one entry
    // expected.
    const auto entries = std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1) << "no temporary file is left";

    // A folder that cannot be made.
    writeBytes(dir.file("file"), "y");
    // The parent of this path is a regular file, so no folder can be made there, and that file
    // must keep its content.
    EXPECT_FALSE(writeSoundListFile(dir.file("file/list.plist"), {"/a.mp3"}, &error));
    EXPECT_EQ(readFile(dir.file("file")), "y");
}

// The deepest list the binary check takes, 32 containers with a string
// inside, written as XML opens 34 elements (<plist> and the <string> too):
// it must read again, and one container more must not.
TEST(SoundListDepth, TheDeepestBinaryListReadsAgainAsXml) {
    auto nested = [](int containers) {
        std::string text = "<plist version=\"1.0\">";
        for (int i = 0; i < containers; ++i) text += "<array>";
        text += "<string>a</string>";
        for (int i = 0; i < containers; ++i) text += "</array>";
        return text + "</plist>";
    };
    std::string why;
    EXPECT_TRUE(warp::checkXmlPlistDepth(nested(warp::kMaxPlistDepth), &why)) << why;
    EXPECT_FALSE(warp::checkXmlPlistDepth(nested(warp::kMaxPlistDepth + 1), &why));
}
