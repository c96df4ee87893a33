// SPDX-License-Identifier: MIT
// Every command over the hostile folder: each case's exit status and the first
// words of what it says. Nothing may crash, hang or ask for more memory than a
// picture of the largest accepted size needs.
#include <gtest/gtest.h>
#include <spawn.h>

#include <algorithm>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "hostile_fixtures.h"
#include "saverkit/image_writer.h"

// POSIX leaves it to the program to declare this; peakMebibytes passes it on so that the child
// gets the test's own environment.
extern char** environ;

namespace {

using hostile::HostileFolder;

// One row of a table. The fields with defaults come last, so a row can stop after errStart.
struct CommandCase {
    std::vector<std::string> args;  // "{F}" stands for the hostile folder
    // In these tables 2 goes with a command line or value that is refused, and 1 with a failure
    // met while running.
    int status;
    // Rows with status 0 may have text here too: a warning does not fail the command.
    std::string errStart;           // how standard error begins ("" for nothing at all)
    std::vector<std::string> env = {};
    std::string outHas = "";        // a piece standard output must hold
};

// Long enough for a slow sanitizer build, short enough that a hang fails fast.
constexpr double kTimeoutSeconds = 60;

// Runs the rows in order through the lumora program, filling in the folder's path in arguments,
// variables and the expected error text.
void runCases(const HostileFolder& folder, const std::vector<CommandCase>& cases) {
    // One settings folder serves the whole table, so a value that one row stores is there for
    // later rows that do not name their own XDG_CONFIG_HOME.
    ScratchDir config;
    for (const CommandCase& c : cases) {
        std::vector<std::string> args, env;
        for (const auto& a : c.args) args.push_back(folder.expand(a));
        for (const auto& e : c.env) env.push_back(folder.expand(e));
        // The case's own variables win over these.
        for (const std::string& fallback : {"XDG_CONFIG_HOME=" + config.path(), std::string("SDL_AUDIODRIVER=dummy")}) {
            // The name keeps its '=', so a longer variable name with the same beginning does not
            // match. A row's "XDG_CONFIG_HOME=" counts as given although its value is empty, and
            // the fallback stays out.
            const std::string name = fallback.substr(0, fallback.find('=') + 1);
            bool given = false;
            for (const auto& e : env) given = given || e.rfind(name, 0) == 0;
            if (!given) env.push_back(fallback);
        }
        const std::string line = ::testing::PrintToString(c.args);
        const ProgramResult r = runLumora(args, env, kTimeoutSeconds);
        // ASSERT returns from runCases, so after a hang the remaining rows are skipped instead of
        // each waiting for the timeout.
        ASSERT_FALSE(r.timedOut) << line << " hung";
        EXPECT_EQ(r.status, c.status) << line << "\n" << r.err;
        const std::string start = folder.expand(c.errStart);
        // An empty start needs its own branch: as a prefix it would match any text, while here it
        // means that standard error must be empty.
        if (start.empty()) {
            EXPECT_EQ(r.err, "") << line;
        } else {
            // Only as much as the expected text is compared, so a row may give just the first
            // words. A shorter message gives a shorter substr and fails.
            EXPECT_EQ(r.err.substr(0, start.size()), start) << line << "\n" << r.err;
        }
        // An empty outHas is found at position 0, so rows without it pass.
        EXPECT_NE(r.out.find(c.outHas), std::string::npos) << line << "\n" << r.out;
    }
}

// GoogleTest makes a new fixture object for each test, so each one starts with a freshly built
// folder and sees no output files of another.
class HostileCommands : public ::testing::Test {
protected:
    HostileFolder folder;
};

TEST_F(HostileCommands, Image) {
    // A plain open of a FIFO waits for its other end, which nobody opens here, so a command that
    // tried it would run into the timeout. huge.png needs 10000 * 10000 * 4 bytes, which is 381
    // MiB. For the sheet folder, "loop-" leaves open which of the two links is reported first, and
    // status 0 shows that such entries do not fail the sheet.
    runCases(folder, {
        {{"image", "info", "{F}/fifo"}, 1, "{F}/fifo: is not a regular file"},
        {{"image", "info", "{F}/sheet"}, 1, "{F}/sheet: is a folder"},
        {{"image", "info", "{F}/sparse-tables.sgi"}, 1, "{F}/sparse-tables.sgi: run-length tables of 16384 rows"},
        {{"image", "unpack", "{F}/sparse-tables.sgi", "{F}/out.png"}, 1, "{F}/sparse-tables.sgi: run-length tables"},
        {{"image", "info", "{F}/claims-2GiB.cmp"}, 1, "{F}/claims-2GiB.cmp: container says its image has 2147483632 bytes, more than the 256 MiB limit"},
        {{"image", "unpack", "{F}/claims-2GiB.cmp", "{F}/out.png"}, 1, "{F}/claims-2GiB.cmp: container says"},
        {{"image", "info", "{F}/good.cmp"}, 0, "", {}, "container, 4 x 4, 4 channels, run-length"},
        {{"image", "unpack", "{F}/good.cmp", "/dev/null"}, 1, "lumora image: /dev/null: is a device, FIFO or socket"},
        {{"image", "unpack", "{F}/good.cmp", "{F}/fifo"}, 1, "lumora image: {F}/fifo: is a device, FIFO or socket"},
        {{"image", "unpack", "{F}/good.cmp", "{F}/dangling.png"}, 1, "lumora image: {F}/dangling.png: is a symbolic link to a file that does not exist"},
        {{"image", "pack", "{F}/fifo", "{F}/out.cmp"}, 1, "lumora image: {F}/fifo: is not a regular file"},
        {{"image", "pack", "{F}/huge.png", "{F}/out.cmp"}, 1, "lumora image: {F}/huge.png: 10000 x 10000 pixels would take 381 MiB decoded"},
        {{"image", "sheet", "{F}/sheet", "{F}/sheet.png"}, 0, "lumora image: {F}/sheet/loop-"},
        {{"image", "sheet", "{F}/no-such-folder", "{F}/sheet.png"}, 1, "lumora image: {F}/no-such-folder: No such file"},
    });
}

TEST_F(HostileCommands, Sound) {
    // No row sets SDL_AUDIODRIVER, so runCases adds the dummy driver and a missing sound card is
    // not what makes these fail.
    runCases(folder, {
        {{"sound", "play", "{F}/zero-channels.aiff"}, 1, "lumora sound: cannot play {F}/zero-channels.aiff: the AIFF header says 0 channels"},
        {{"sound", "play", "{F}/rate-zero.aiff"}, 1, "lumora sound: cannot play {F}/rate-zero.aiff: the AIFF header says a sample rate of 0 Hz"},
        {{"sound", "play", "{F}/zero-channels.wav"}, 1, "lumora sound: cannot play {F}/zero-channels.wav: the WAV header says 0 channels"},
        {{"sound", "play", "{F}/rate-zero.wav"}, 1, "lumora sound: cannot play {F}/rate-zero.wav: the WAV header says a sample rate of 0 Hz"},
        {{"sound", "play", "{F}/fifo"}, 1, "lumora sound: cannot play {F}/fifo: is not a regular file"},
    });
}

TEST_F(HostileCommands, Prefs) {
    // 1e-50 is smaller than a float can hold but still a finite number, so it is accepted where
    // nan and inf are not. The damaged store still yields speed = 0.15 from its good first line.
    // With both XDG_CONFIG_HOME and HOME empty, the defaults are still listed.
    runCases(folder, {
        {{"prefs", "circles", "set", "speed", "nan"}, 2, "lumora prefs: setting speed needs a number"},
        {{"prefs", "circles", "set", "speed", "inf"}, 2, "lumora prefs: setting speed needs a number"},
        {{"prefs", "circles", "set", "speed", "-inf"}, 2, "lumora prefs: setting speed needs a number"},
        {{"prefs", "circles", "set", "speed", "1e-50"}, 0, ""},
        {{"prefs", "circles", "list"}, 0, "lumora: settings file {F}/store-fifo/lumora/Lumora_Zuve.conf cannot be read (is not a regular file", {"XDG_CONFIG_HOME={F}/store-fifo"}},
        {{"prefs", "circles", "list"}, 0, "lumora: settings file {F}/store-folder/lumora/Lumora_Zuve.conf cannot be read (is a folder)", {"XDG_CONFIG_HOME={F}/store-folder"}},
        {{"prefs", "circles", "list"}, 0, "lumora: settings file {F}/store-damaged/lumora/Lumora_Zuve.conf: line 2 has no '='", {"XDG_CONFIG_HOME={F}/store-damaged"}, "speed = 0.15\n"},
        {{"prefs", "lineart", "list"}, 0, "", {"XDG_CONFIG_HOME=", "HOME="}, "shadow = 5 (default)"},
        {{"prefs", "lineart", "get", "shadow"}, 0, "", {"XDG_CONFIG_HOME=", "HOME="}, "5\n"},
    });
}

TEST_F(HostileCommands, Render) {
    // With 5 frames, --every 10 would never reach a frame to write, so it is refused as a usage
    // error.
    runCases(folder, {
        {{"render", "circles", "--frames", "1", "--out", "/dev/null"}, 1, "lumora render: cannot write /dev/null: is a device, FIFO or socket"},
        {{"render", "circles", "--frames", "1", "--out", "{F}/fifo"}, 1, "lumora render: cannot write {F}/fifo: is a device"},
        {{"render", "circles", "--frames", "5", "--every", "10", "--out", "{F}/frames"}, 2, "lumora render: --every 10 is more than --frames 5"},
        {{"render", "circles", "--frames", "1", "--set", "speed=nan"}, 2, "lumora render: setting speed needs a number"},
        {{"render", "circles", "--frames", "1", "--set", "speed=inf"}, 2, "lumora render: setting speed needs a number"},
    });
}

TEST_F(HostileCommands, TraceAndList) {
    // The relative folder "evil" only brings a warning: the status is 0 and circles is still
    // listed.
    runCases(folder, {
        {{"trace", "aquarium", "--ticks", "1", "--set", "Screen=7"}, 2, "lumora trace aquarium: setting Screen takes 0, 1 or 2"},
        {{"trace", "aquarium", "--ticks", "1", "--set", "Count=nan"}, 2, "lumora trace aquarium: --set needs KEY=VALUE with a number"},
        {{"trace", "aquarium", "--ticks", "1", "--set", "Count=-inf"}, 2, "lumora trace aquarium: --set needs KEY=VALUE with a number"},
        {{"trace", "aquarium", "--ticks", "1", "--set", "Count=1e-50"}, 0, ""},  // a number: no slots in use
        {{"list"}, 0, "lumora: LUMORA_MODULE_PATH: folders that are not absolute are not searched (evil)", {"LUMORA_MODULE_PATH=evil"}, "circles"},
    });
}

TEST_F(HostileCommands, XscreensaverConfig) {
    runCases(folder, {
        {{"xscreensaver-config", "circles", "--out", "{F}/fifo"}, 1, "lumora xscreensaver-config: cannot write {F}/fifo: is a device, FIFO or socket"},
        {{"xscreensaver-config", "circles", "--out", "{F}/sheet"}, 1, "lumora xscreensaver-config: cannot write {F}/sheet: is a folder"},
    });
}

TEST_F(HostileCommands, Run) {
    runCases(folder, {
        {{"run", "nosuch"}, 2, "lumora run: unknown module \"nosuch\""},
        // Window ids that strtoul would wrap or saturate into 0xffffffff.
        {{"run", "circles", "--window-id", "-1"}, 2, "lumora run: --window-id"},
        {{"run", "circles", "--window-id", std::string(100000, '7')}, 2, "lumora run: --window-id"},
        {{"run", "circles", "--window-id", "0x100000000"}, 2, "lumora run: --window-id"},
        {{"run", "circles", "--window-id", " 12"}, 2, "lumora run: --window-id"},
        {{"run", "circles", "--root"}, 2, "lumora run: XSCREENSAVER_WINDOW does not name a window: -1", {"XSCREENSAVER_WINDOW=-1"}},
        {{"run", "nosuch"}, 2, "lumora run: unknown module \"nosuch\"", {"DISPLAY=:1999"}},
        {{"run", "circles"}, 1, "lumora run: no display to open a window on (DISPLAY is not set)"},
        {{"run", "circles"}, 1, "lumora run: no display to open a window on (DISPLAY=:1999 cannot be reached", {"DISPLAY=:1999"}},
    });
}

}  // namespace

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define HOSTILE_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOSTILE_TEST_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define HOSTILE_TEST_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define HOSTILE_TEST_THREAD_SANITIZER 1
#endif
#endif

// A 4000 x 4000 one-channel picture of run-length rows: 11 KB on disk, 64 MB
// decoded.
std::string bigPicture(int shade) {
    // One channel takes 16,000,000 bytes here; at four bytes a pixel the decoded picture takes
    // 64,000,000, or 61 MiB. The single shade is what lets the rows pack so small.
    saverkit::SgiPicture picture{4000, 4000, 1, std::vector<uint8_t>(4000u * 4000u, static_cast<uint8_t>(shade))};
    const auto bytes = saverkit::packContainer(saverkit::encodeSgi(picture, saverkit::SgiStorage::RunLength));
    return std::string(bytes.begin(), bytes.end());
}

// The peak resident memory of one lumora run that ends with status, in MiB.
long peakMebibytes(std::vector<std::string> args, int status = 0) {
    args.insert(args.begin(), LUMORA_TEST_LUMORA_PROGRAM);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int ended = 0;
    struct rusage usage {};
    wait4(pid, &ended, 0, &usage);
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == status) << ended;
    return usage.ru_maxrss / 1024;
}

// A contact sheet holds one decoded picture at a time: three pictures of
// 64 MB each need about what one does, not three times as much. Where the
// small blocks made between two pictures fall in the heap differs from run to
// run, so the sheet is made many times and every run must stay within the
// limit: when the pictures came from the heap, one run in eight kept a third
// copy because a freed picture's place had been cut a few bytes too short.
TEST(HostileMemory, SheetDecodesOnePictureAtATime) {
#ifdef HOSTILE_TEST_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer's quarantine keeps freed pictures resident";
#endif
#ifdef HOSTILE_TEST_THREAD_SANITIZER
    GTEST_SKIP() << "the sanitizer's shadow memory, several times each picture's size, counts in the peak";
#endif
    ScratchDir dir;
    ASSERT_EQ(mkdir(dir.file("three").c_str(), 0755), 0);
    for (int i = 0; i < 3; ++i) hostile::writeFile(dir.file("three/p" + std::to_string(i) + ".cmp"), bigPicture(40 + 80 * i));
    long highest = 0;
    for (int run = 0; run < 30; ++run)
        highest = std::max(highest, peakMebibytes({"image", "sheet", dir.file("three"), dir.file("sheet.png")}));
    // One picture at a time is decoded and turned upright (two copies of
    // 61 MiB), with the program and its sheet well under 60 MiB; holding all
    // three took over 260 MiB.
    EXPECT_LT(highest, 2 * 61 + 60);
}

// A container whose header claims 2 GiB from 2 MB of data is refused
// without making room for the claim: unpacking it once allocated (and
// zeroed) the 2 GiB to see whether it held a PNG.
TEST(HostileMemory, AContainersClaimDrivesNoAllocation) {
#if defined(HOSTILE_TEST_ADDRESS_SANITIZER) || defined(HOSTILE_TEST_THREAD_SANITIZER)
    GTEST_SKIP() << "the sanitizers' own memory counts in the peak";
#endif
    HostileFolder folder;
    const long peak = peakMebibytes({"image", "unpack", folder.file("claims-2GiB.cmp"), folder.file("out.png")}, 1);
    // The program and the 2 MB file read twice take a few tens of MiB.
    EXPECT_LT(peak, 128);
}

}  // namespace
