// SPDX-License-Identifier: MIT
// The aquarium's files against hostile input: pictures that lie about their
// size or are not of a format the tank shows, a FIFO, a pipe, a huge sparse
// file, and Fish.pref files that are not files or name a path outside the
// objects folder. Every picture and folder is made here by code. Then the
// object editor's commands run at once, and copies left by killed writers.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "hostile_fixtures.h"

namespace {

using hostile::writeFile;

constexpr double kTimeoutSeconds = 60;
// prefWith places records 348 bytes apart from offset 36, and 36 + 32 * 348 is exactly 11172, so
// indexes 0 to 31 fit.
constexpr std::size_t kFishPrefSize = 11172;

// The shifts run 24, 16, 8, 0 and the cast keeps the low byte of each, giving the byte order of
// PNG and of Fish.pref. The little-endian writers below serve BMP and TIFF.
void put32be(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
}
void put32le(std::string& out, uint32_t v) {
    for (int shift = 0; shift <= 24; shift += 8) out.push_back(static_cast<char>(v >> shift));
}
void put16le(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v));
    out.push_back(static_cast<char>(v >> 8));
}

// The length counts data alone, while the checksum covers type and data. Both must be right here,
// so that a picture is refused for the size it claims and not as a damaged chunk.
std::string pngChunk(const std::string& type, const std::string& data) {
    std::string out;
    put32be(out, static_cast<uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    put32be(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                             static_cast<uInt>(body.size()))));
    return out;
}

// A PNG that says width x height over a tiny compressed stream of zeros.
std::string pngClaiming(uint32_t width, uint32_t height, bool interlaced) {
    std::string header;
    put32be(header, width);
    put32be(header, height);
    // 8 bits a channel with alpha, so 4 bytes a pixel: 16384 x 16384 would decode to 1 GiB, and
    // 8193 x 8192 to 32 KiB more than 256 MiB. The interlace flag follows as the header's last
    // byte.
    header += std::string("\x08\x06\x00\x00", 4);
    header.push_back(interlaced ? 1 : 0);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + pngChunk("IEND", "");
}

// An 8-bit run-length BMP of 16384 x 16384 whose rows are one end-of-picture code.
std::string runLengthBmp() {
    std::string dib;
    put32le(dib, 40);
    put32le(dib, 16384);
    put32le(dib, 16384);
    put16le(dib, 1);
    put16le(dib, 8);
    put32le(dib, 1);  // RLE8
    // The size of the pixel data, which must match the two bytes of pixels below.
    put32le(dib, 2);
    put32le(dib, 2835);
    put32le(dib, 2835);
    // Two colours in use, which is why the palette is 2 * 4 = 8 bytes long.
    put32le(dib, 2);
    put32le(dib, 0);
    const std::string palette("\0\0\0\0\xff\xff\xff\0", 8);
    const std::string pixels("\0\1", 2);
    std::string out = "BM";
    // The sizes come from the parts: 14 + 40 + 8 + 2 = 64 bytes for the file, and 14 + 40 + 8 = 62
    // below for where the pixels start. Both are truthful, so the picture's dimensions are the
    // only thing to refuse.
    put32le(out, static_cast<uint32_t>(14 + dib.size() + palette.size() + pixels.size()));
    put32le(out, 0);
    put32le(out, static_cast<uint32_t>(14 + dib.size() + palette.size()));
    return out + dib + palette + pixels;
}

// A deflate TIFF that says 16384 x 16384 RGB.
std::string bigTiff() {
    std::string out = std::string("II*\0", 4);
    // The directory starts right after this 8-byte header.
    put32le(out, 8);
    struct Entry {
        uint16_t tag, type;
        uint32_t value;
    };
    // Tag, type and value of each field, in the ascending tag order TIFF asks for. Tag 273 puts
    // the one strip at byte 200 and tag 279 gives it 8 bytes; both must agree with the padding and
    // the data appended below.
    const Entry entries[] = {{256, 4, 16384}, {257, 4, 16384}, {258, 3, 8}, {259, 3, 8},
                             {262, 3, 2},     {273, 4, 200},   {277, 3, 3}, {278, 4, 16384}, {279, 4, 8}};
    put16le(out, static_cast<uint16_t>(std::size(entries)));
    for (const Entry& e : entries) {
        put16le(out, e.tag);
        put16le(out, e.type);
        put32le(out, 1);
        // A 16-bit value may be written as 32 bits here because in little-endian order its bytes
        // come first and the rest is zero padding.
        put32le(out, e.value);
    }
    put32le(out, 0);
    // The directory ends at 8 + 2 + 9 * 12 + 4 = 122, so this only pads up to the strip. With more
    // than 15 entries it would cut the directory short.
    out.resize(200, '\0');
    return out + std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);
}

// A 1 x 1 GIF.
std::string smallGif() {
    // The length of 35 is needed because the literal is full of NUL bytes.
    return std::string("GIF89a\1\0\1\0\x80\0\0\0\0\0\xff\xff\xff,\0\0\0\0\1\0\1\0\0\2\2D\1\0;", 35);
}

// An uncompressed 2 x 2 TGA.
std::string smallTga() {
    // An 18-byte header with the low bytes of width and height at 12 and 14 and 24 bits a pixel at
    // 16, then 2 * 2 * 3 = 12 bytes of pixels.
    std::string out(18, '\0');
    out[2] = 2;
    out[12] = 2;
    out[14] = 2;
    out[16] = 24;
    return out + std::string(12, '\x7f');
}

void savePixbuf(const std::string& path, const char* type) {
    GdkPixbuf* p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 16, 12);
    gdk_pixbuf_fill(p, 0x3070b0ff);
    // ASSERT_TRUE leaves only this function: the folder's constructor goes on with the file
    // missing, and the test is marked failed. It also fails where gdk-pixbuf has no writer for the
    // type.
    ASSERT_TRUE(gdk_pixbuf_save(p, path.c_str(), type, nullptr, nullptr)) << path;
    g_object_unref(p);
}

// A Fish.pref with a green water colour and these records in use, each
// naming its file.
std::string prefWith(const std::vector<std::pair<int, std::string>>& records) {
    // Starting from zeros leaves every record that is not named unused, and the file has its full
    // size whatever the records are.
    std::string bytes(kFishPrefSize, '\0');
    auto at = [&](std::size_t offset, uint32_t v) {
        std::string b;
        put32be(b, v);
        // Replaces four bytes by four, so later offsets do not move.
        bytes.replace(offset, 4, b);
    };
    auto record = [&](int index, const std::string& file) {
        // Record 5 starts at 36 + 348 * 5 = 1776 and its name at 2052.
        const std::size_t r = 36 + 348 * static_cast<std::size_t>(index);
        at(r, 1);
        at(r + 16, 0x3f000000);  // size 0.5
        // There are 348 - 276 = 72 bytes before the next record, so a name must be at most 71
        // bytes to keep a zero after it. This matters for the record that holds a full path in the
        // scratch folder.
        bytes.replace(r + 276, file.size(), file);
    };
    at(8, 0x3f000000);  // green 0.5
    for (const auto& [index, file] : records) record(index, file);
    return bytes;
}

// One scratch folder with everything the cases name: the pictures under pictures/, and tank-*
// folders that each serve as a whole settings folder through XDG_CONFIG_HOME. Commands change the
// tanks, so every test gets a new one from the fixture.
class ObjectsFolder {
public:
    ObjectsFolder() {
        const std::string pictures = file("pictures");
        mkdir(pictures.c_str(), 0755);
        savePixbuf(pictures + "/good.png", "png");
        savePixbuf(pictures + "/good.jpg", "jpeg");
        savePixbuf(pictures + "/good.bmp", "bmp");
        savePixbuf(pictures + "/good.tif", "tiff");
        savePixbuf(pictures + "/icon.ico", "ico");
        writeFile(pictures + "/good.gif", smallGif());
        // Says its pixels start 4 GiB into a file of a few bytes.
        std::string farPixels = readFile(pictures + "/good.bmp");
        // Bytes 10 to 13 of a BMP say where its pixels start. The low half stays 0x36 = 54, the
        // usual place after headers of 14 and 40 bytes, and only the high half is made absurd.
        farPixels.replace(10, 4, std::string("\x36\x00\xff\xff", 4));
        writeFile(pictures + "/pixels-past-the-end.bmp", farPixels);
        writeFile(pictures + "/drawing.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"8\" height=\"8\"/></svg>");
        writeFile(pictures + "/image.xpm", "/* XPM */\nstatic char *x[] = {\"1 1 1 1\", \"a c #ff0000\", \"a\"};\n");
        writeFile(pictures + "/image.tga", smallTga());
        writeFile(pictures + "/interlaced-16384.png", pngClaiming(16384, 16384, true));
        // One column more than 8192 x 8192, which at 4 bytes a pixel is exactly 256 MiB: this is
        // the smallest step over the limit.
        writeFile(pictures + "/over-256MiB.png", pngClaiming(8193, 8192, false));
        writeFile(pictures + "/rle-16384.bmp", runLengthBmp());
        writeFile(pictures + "/deflate-16384.tif", bigTiff());
        // A small picture followed by a hole of 1 GiB: no disk space, but a
        // copy would be 1 GiB.
        writeFile(pictures + "/sparse.png", readFile(pictures + "/good.png"));
        if (truncate((pictures + "/sparse.png").c_str(), off_t{1} << 30) != 0) ADD_FAILURE() << "no sparse file";
        // Opening a FIFO to read waits for a writer, and none ever comes, so a command that opened
        // it in the ordinary way would hang until the timeout.
        mkfifo((pictures + "/fifo").c_str(), 0644);

        // Settings folders whose Fish.pref is hostile.
        for (const char* kind : {"tank-fifo", "tank-zero", "tank-outside", "tank-naming-a-fifo", "tank-escapes"}) {
            mkdir(file(kind).c_str(), 0755);
            mkdir(file(std::string(kind) + "/lumora").c_str(), 0755);
        }
        mkfifo(file("tank-fifo/lumora/Fish.pref").c_str(), 0644);
        // Reading this to its end would never finish. It is reached through a link, so the check
        // has to look at what the link leads to.
        symlink("/dev/zero", file("tank-zero/lumora/Fish.pref").c_str());
        // Record 6 climbs out of the objects folder; record 5 is fine.
        writeFile(file("tank-outside/lumora/Fish.pref"), prefWith({{5, "good.png"}, {6, "../../outside.png"}}));
        // A record whose name would turn the terminal red and ring its bell.
        writeFile(file("tank-escapes/lumora/Fish.pref"), prefWith({{5, "a\x1b[31m\x07.png"}}));
        // An absolute path to a FIFO: the record itself is accepted, and it is loading the picture
        // that must refuse it.
        writeFile(file("tank-naming-a-fifo/lumora/Fish.pref"), prefWith({{4, file("pictures/fifo")}}));
        // Needs the lumora folder made in the loop above. The picture copied in gives record 5 a
        // file that exists, so only record 6 has something to report.
        mkdir(file("tank-outside/lumora/aquarium-objects").c_str(), 0755);
        writeFile(file("tank-outside/lumora/aquarium-objects/good.png"), readFile(pictures + "/good.png"));
    }
    std::string file(const std::string& name) const { return dir_.file(name); }
    std::string expand(std::string text) const {
        // The search goes on inside the path just put in, so this counts on a folder path that
        // does not itself contain "{F}".
        for (std::size_t at = text.find("{F}"); at != std::string::npos; at = text.find("{F}", at + 1))
            text.replace(at, 3, dir_.path());
        return text;
    }

private:
    ScratchDir dir_;
};

// One command and what it must give. The cases are written as brace lists, so a new field belongs
// at the end, with a default.
struct ObjectsCase {
    std::vector<std::string> args;  // "{F}" stands for the folder
    int status;
    std::string errStart;           // how standard error begins ("" for nothing)
    // Naming a tank-* folder lets several cases act on the same Fish.pref one after another.
    std::string config = "";        // the settings folder under {F}, else one of the test's own
    std::string outHas = "";
};

// Runs the cases in order and checks exit status, the start of standard error and a piece of
// standard output. The order counts, because what one case stores is there for the next.
void runCases(const ObjectsFolder& folder, const std::vector<ObjectsCase>& cases) {
    // Shared by all cases that name no folder, so objects added by one keep their records in the
    // next.
    ScratchDir config;
    for (const ObjectsCase& c : cases) {
        std::vector<std::string> args;
        for (const auto& a : c.args) args.push_back(folder.expand(a));
        const std::string home = c.config.empty() ? config.path() : folder.file(c.config);
        const std::string line = ::testing::PrintToString(c.args) + " in " + (c.config.empty() ? "a new folder" : c.config);
        const ProgramResult r = runLumora(args, {"XDG_CONFIG_HOME=" + home, "SDL_AUDIODRIVER=dummy"}, kTimeoutSeconds);
        // Leaves runCases at the first hang, so that the remaining cases do not each wait out the
        // timeout too.
        ASSERT_FALSE(r.timedOut) << line << " hung";
        EXPECT_EQ(r.status, c.status) << line << "\n" << r.err;
        const std::string start = folder.expand(c.errStart);
        if (start.empty()) {
            EXPECT_EQ(r.err, "") << line;
        } else {
            // substr stops at the end of a shorter text, so too little output is a plain mismatch.
            // Only the beginning is compared, and more text may follow.
            EXPECT_EQ(r.err.substr(0, start.size()), start) << line << "\n" << r.err;
        }
        // An empty outHas is found at position 0, so a case without one passes whatever was
        // printed.
        EXPECT_NE(r.out.find(folder.expand(c.outHas)), std::string::npos) << line << "\n" << r.out;
    }
}

// The names in a folder, sorted because readdir promises no order. A folder that cannot be opened
// gives an empty list, the same as an empty one.
std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            // Only the two standard entries are dropped; other names with a leading dot stay,
            // since the leftovers looked for below have such names.
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class HostileObjects : public ::testing::Test {
protected:
    ObjectsFolder folder;
};

// The five accepted pictures share one settings folder and take records 4 to 8 in turn, so moving
// or adding a row among them changes the numbers expected after it.
TEST_F(HostileObjects, PicturesTheTankDoesNotShowAreRefusedFromTheirHeader) {
    const std::string notShown = " is not a picture the tank shows (PNG, JPEG, GIF, BMP or TIFF)";
    runCases(folder, {
        {{"objects", "add", "{F}/pictures/good.png"}, 0, "", "", "record 4: obj-"},
        {{"objects", "add", "{F}/pictures/good.jpg"}, 0, "", "", "record 5: obj-"},
        {{"objects", "add", "{F}/pictures/good.gif"}, 0, "", "", "record 6: obj-"},
        {{"objects", "add", "{F}/pictures/good.bmp"}, 0, "", "", "record 7: obj-"},
        {{"objects", "add", "{F}/pictures/good.tif"}, 0, "", "", "record 8: obj-"},
        {{"objects", "add", "{F}/pictures/drawing.svg"}, 1, "lumora objects: {F}/pictures/drawing.svg" + notShown},
        {{"objects", "add", "{F}/pictures/icon.ico"}, 1, "lumora objects: {F}/pictures/icon.ico" + notShown},
        {{"objects", "add", "{F}/pictures/image.tga"}, 1, "lumora objects: {F}/pictures/image.tga" + notShown},
        {{"objects", "add", "{F}/pictures/image.xpm"}, 1, "lumora objects: {F}/pictures/image.xpm" + notShown},
        {{"objects", "backdrop", "{F}/pictures/drawing.svg"}, 1, "lumora objects: {F}/pictures/drawing.svg" + notShown},
        // Decoded, each would take 1 GiB or more.
        {{"objects", "add", "{F}/pictures/interlaced-16384.png"}, 1, "lumora objects: {F}/pictures/interlaced-16384.png is 16384 x 16384 pixels, more than the 256 MiB a decoded picture may take"},
        {{"objects", "add", "{F}/pictures/rle-16384.bmp"}, 1, "lumora objects: {F}/pictures/rle-16384.bmp is 16384 x 16384 pixels, more than the 256 MiB"},
        {{"objects", "add", "{F}/pictures/deflate-16384.tif"}, 1, "lumora objects: {F}/pictures/deflate-16384.tif is 16384 x 16384 pixels, more than the 256 MiB"},
        {{"objects", "add", "{F}/pictures/over-256MiB.png"}, 1, "lumora objects: {F}/pictures/over-256MiB.png is 8193 x 8192 pixels, more than the 256 MiB"},
        {{"objects", "add", "{F}/pictures/pixels-past-the-end.bmp"}, 1, "lumora objects: {F}/pictures/pixels-past-the-end.bmp is a BMP whose header points past the end of the file"},
        {{"objects", "add", "{F}/pictures/sparse.png"}, 1, "lumora objects: {F}/pictures/sparse.png is larger than 64 MiB"},
        {{"objects", "add", "{F}/pictures/fifo"}, 1, "lumora objects: {F}/pictures/fifo: is not a regular file"},
        {{"objects", "add", "{F}/pictures"}, 1, "lumora objects: {F}/pictures: is a folder"},
    });
}

// The tank-outside rows depend on their order: record 6 is reported until the first edit rewrites
// the file without it, and the list after that must be silent. An unreadable Fish.pref fails the
// objects commands with status 1, while render reports it and still ends with 0.
TEST_F(HostileObjects, AFishPrefThatIsNotAFileIsRefusedAndOneRecordOutsideIsSkipped) {
    runCases(folder, {
        {{"objects", "list"}, 1, "lumora objects: {F}/tank-fifo/lumora/Fish.pref: is not a regular file", "tank-fifo"},
        {{"objects", "list"}, 1, "lumora objects: {F}/tank-zero/lumora/Fish.pref: is not a regular file", "tank-zero"},
        {{"objects", "water", "0", "0", "1"}, 1, "lumora objects: {F}/tank-zero/lumora/Fish.pref: is not a regular file", "tank-zero"},
        {{"render", "aquarium", "--frames", "1", "--size", "64x48", "--out", "{F}/fifo-tank.png"}, 0, "aquarium: Fish.pref not read", "tank-fifo"},
        {{"render", "aquarium", "--frames", "1", "--size", "64x48", "--out", "{F}/fifo-record.png"}, 0, "aquarium: object picture 4 not loaded: {F}/pictures/fifo: is not a regular file", "tank-naming-a-fifo"},
        // The rest of the file is kept: the water and record 5.
        {{"objects", "list"}, 0, "lumora objects: Fish.pref: object record 6 is skipped: its file ../../outside.png lies outside the objects folder\n", "tank-outside", "water 0 0.5 0\n"},
        {{"objects", "list"}, 0, "lumora objects: Fish.pref: object record 6", "tank-outside", "\n5 picture x=0 y=0 z=0 size=0.5 good.png\n"},
        {{"render", "aquarium", "--frames", "1", "--size", "64x48", "--out", "{F}/outside-tank.png"}, 0, "aquarium: Fish.pref: object record 6 is skipped", "tank-outside"},
        // Any edit repairs the file; after it nothing is skipped.
        {{"objects", "set", "5", "x=1"}, 0, "lumora objects: Fish.pref: object record 6 is skipped: its file ../../outside.png lies outside the objects folder (removed from the file)\n", "tank-outside"},
        {{"objects", "list"}, 0, "", "tank-outside", "\n5 picture x=1 y=0 z=0 size=0.5 good.png\n"},
        {{"objects", "remove", "5"}, 0, "", "tank-outside"},
        {{"objects", "list"}, 0, "", "tank-escapes", "\n5 picture x=0 y=0 z=0 size=0.5 a\\x1b[31m\\x07.png\n"},
        {{"objects", "sample"}, 0, "", "tank-outside"},
    });
}

// A pipe is read by nobody: the command refuses it before copying anything.
// The same name given a file by redirection is a regular file and works.
TEST_F(HostileObjects, AddFromStandardInputTakesAFileButNotAPipe) {
    ScratchSettings settings;
    // The shell gives the status of the pipeline's last command, so the 1 expected below is the
    // program's and not cat's. The single quotes hold as long as no path contains one.
    const std::string command = "cat '" + folder.file("pictures/good.png") + "' | '" LUMORA_TEST_LUMORA_PROGRAM "' objects add /dev/stdin";
    const ProgramResult piped = runProgram("/bin/sh", {"sh", "-c", command}, {}, kTimeoutSeconds);
    ASSERT_FALSE(piped.timedOut);
    EXPECT_EQ(piped.status, 1) << piped.err;
    // The whole text is compared, so a second message would fail the test as well.
    EXPECT_EQ(piped.err, "lumora objects: /dev/stdin: is not a regular file (a FIFO, device or socket)\n");
    // True whether the objects folder was never made or was made and left empty.
    EXPECT_TRUE(entries(settings.configHome() + "/lumora/aquarium-objects").empty());

    const std::string redirected = "'" LUMORA_TEST_LUMORA_PROGRAM "' objects add /dev/stdin < '" + folder.file("pictures/good.png") + "'";
    const ProgramResult file = runProgram("/bin/sh", {"sh", "-c", redirected}, {}, kTimeoutSeconds);
    EXPECT_EQ(file.status, 0) << file.err;
    EXPECT_EQ(file.out.rfind("record 4: obj-", 0), 0u) << file.out;
    const std::vector<std::string> copies = entries(settings.configHome() + "/lumora/aquarium-objects");
    // Must stop the test here, because copies[0] is read next.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFile(settings.configHome() + "/lumora/aquarium-objects/" + copies[0]),
              readFile(folder.file("pictures/good.png")));
}

// Commands run at once change Fish.pref one after another: every add gets a
// record and a copy of its own, every change is kept, and a removal is never
// undone by a change to another record.
TEST_F(HostileObjects, CommandsRunAtOnceLoseNothing) {
    ScratchSettings settings;
    const std::vector<std::string> env = {"XDG_CONFIG_HOME=" + settings.configHome()};
    // Starts count commands in threads of their own, waits for all of them and only then checks
    // that each ended with 0. What args returns for i is the command line of run i.
    auto atOnce = [&](int count, const std::function<std::vector<std::string>(int)>& args) {
        std::vector<std::thread> runs;
        // Sized before any thread starts, so each thread writes its own element and nothing is
        // moved while they run.
        std::vector<ProgramResult> results(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            runs.emplace_back([&, i] { results[static_cast<std::size_t>(i)] = runLumora(args(i), env, kTimeoutSeconds); });
        // The threads use results, args and env by reference, so all must have ended before this
        // function returns. The loop variable i is captured by value, since it changes while they
        // run.
        for (std::thread& t : runs) t.join();
        for (const ProgramResult& r : results) EXPECT_EQ(r.status, 0) << r.err;
    };
    const std::string picture = folder.file("pictures/good.png");
    // The same picture ten times: the copies must still get different names, or fewer than ten
    // files would be left.
    atOnce(10, [&](int) { return std::vector<std::string>{"objects", "add", picture}; });
    std::string list = runLumora({"objects", "list"}, env).out;
    // The list has six lines besides the ten added objects.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 6 + 10) << list;
    EXPECT_EQ(entries(settings.configHome() + "/lumora/aquarium-objects").size(), 10u) << "no copy is orphaned";

    // The adds took records 4 to 13, so run i sets x of record 4 + i to i + 1: record 4 gets 1 and
    // record 13 gets 10. The space after the number in the search below keeps x=1 from matching
    // x=10.
    atOnce(10, [](int i) { return std::vector<std::string>{"objects", "set", std::to_string(4 + i), "x=" + std::to_string(i + 1)}; });
    list = runLumora({"objects", "list"}, env).out;
    for (int i = 0; i < 10; ++i)
        EXPECT_NE(list.find(std::to_string(4 + i) + " picture x=" + std::to_string(i + 1) + " "), std::string::npos) << list;

    for (int round = 0; round < 5; ++round) {
        // Goes from 4 to 8 and so never meets record 13, which the other command changes; both
        // must therefore succeed.
        const int removed = 4 + round;
        atOnce(2, [&](int i) {
            return i == 0 ? std::vector<std::string>{"objects", "remove", std::to_string(removed)}
                          : std::vector<std::string>{"objects", "set", "13", "y=" + std::to_string(round)};
        });
        list = runLumora({"objects", "list"}, env).out;
        // The line break before the number ties the match to the start of a line, so the end of a
        // longer number cannot match.
        EXPECT_EQ(list.find("\n" + std::to_string(removed) + " picture"), std::string::npos) << list;
    }
    // Ten copies less five removed: taking a record out deletes its picture as well.
    EXPECT_EQ(entries(settings.configHome() + "/lumora/aquarium-objects").size(), 5u);
}

// A copy a killed command left half made is removed by the next copy; a
// killed writer's temporary Fish.pref by the next write.
TEST_F(HostileObjects, WhatKilledWritersLeftIsRemovedByTheNextWrite) {
    ScratchSettings settings;
    const std::string lumora = settings.configHome() + "/lumora";
    const std::string objects = lumora + "/aquarium-objects";
    // Run first because it makes the lumora folder and a real Fish.pref; the mkdir below makes
    // only the last level.
    ASSERT_EQ(runLumora({"objects", "water", "0", "0", "1"}).status, 0);
    mkdir(objects.c_str(), 0755);
    // The number in the name is a process id above Linux's highest possible one, 4194304, so its
    // writer cannot be running.
    writeFile(objects + "/.copy-999999999-AbCdEf", std::string(100000, 'x'));
    writeFile(lumora + "/.Fish.pref.tmp.999999999.AbCdEf", "half a tank");
    // The same kind of name with this test's own id, whose process is running, so it must not be
    // taken for a leftover.
    const std::string mine = objects + "/.copy-" + std::to_string(getpid()) + "-AbCdEf";
    writeFile(mine, "a copy this test still makes");
    // One add does both kinds of write, copying the picture and then recording it in Fish.pref, so
    // both cleanups are due in this single run.
    const ProgramResult r = runLumora({"objects", "add", folder.file("pictures/good.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> left = entries(objects);
    ASSERT_EQ(left.size(), 2u) << testing::PrintToString(left);
    // A dot sorts before a letter, so the unfinished copy comes first and the new object second.
    EXPECT_EQ(left[0], mine.substr(objects.size() + 1)) << "the copy of a process that runs stays";
    EXPECT_EQ(left[1].rfind("obj-", 0), 0u);
    // The comparison is exact, so the old temporary file must be gone, while the lock file is
    // expected to stay.
    EXPECT_EQ(entries(lumora), (std::vector<std::string>{"Fish.pref", "Fish.pref.lock", "aquarium-objects"}));
}

}  // namespace
