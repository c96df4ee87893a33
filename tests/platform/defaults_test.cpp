// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <fstream>

#include "lumora/defaults.h"
#include "lumora/log.h"
#include "lumora_test.h"

namespace {
// Drives a module's settings store through setting, synchronizing, dropping the cache and opening
// again, then looks at the values, the files on disk and the log lines that result. Each test that
// touches the disk declares ScratchSettings before it asks for a store, and the files are expected
// under its configHome(). Later tests cover damaged or unusable files, the text format itself and
// the lock shared between processes.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    // readdir gives names in no fixed order; sorting lets the result be compared with a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// Compared as the whole folder listing, so a temporary file left behind fails the test. The lock
// file stays after a store.
const std::vector<std::string> kStoreAndItsLock = {"Lumora_Test.conf", "Lumora_Test.conf.lock"};

// Collects log lines as "module: text" for as long as it lives. The sink holds a pointer to this
// object, so the destructor must remove it before the lines are gone.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        setLogSink([this](std::string_view m, std::string_view t) { lines.push_back(std::string(m) + ": " + std::string(t)); });
    }
    ~LogCapture() { setLogSink(nullptr); }
};
}  // namespace

TEST(Defaults, KeyNeverWrittenIsMissingAndNothingIsWritten) {
    ScratchSettings settings;
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Test");
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->objectForKey("speed"));
    // A missing key reads as 0, the same as a stored 0; objectForKey is what tells the two apart.
    EXPECT_EQ(store->floatForKey("speed"), 0.0f);
    EXPECT_FALSE(store->stringForKey("speed"));
    // Looking at configHome itself shows that opening and reading do not even create the lumora
    // folder.
    EXPECT_TRUE(filesIn(settings.configHome()).empty());
    // The same module gets the same store.
    EXPECT_EQ(store, ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Test"));
}

TEST(Defaults, SynchronizeSurvivesARestartAndLeavesNoTemporaryFile) {
    ScratchSettings settings;
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Test");
    store->setFloat(0.15f, "speed");
    store->setObject("line one\n\"quoted\" \\ tab\t メッセージ", "message");
    ASSERT_TRUE(store->synchronize());
    EXPECT_EQ(filesIn(settings.configHome() + "/lumora"), kStoreAndItsLock);

    // Without this the next lookup would return the same store with its values still in memory,
    // and the file would not be tested.
    ScreenSaverDefaults::resetCache();
    ScreenSaverDefaults* again = ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Test");
    // Exact equality is meant: the text in the file must lead back to the very same float.
    EXPECT_EQ(again->floatForKey("speed"), 0.15f);
    EXPECT_EQ(again->stringForKey("message"), std::string("line one\n\"quoted\" \\ tab\t メッセージ"));
    EXPECT_EQ(formatFloat(again->floatForKey("speed")), "0.15");
}

TEST(Defaults, FullDiskKeepsTheOldFile) {
    ScratchSettings settings;
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Test");
    store->setFloat(1, "speed");
    ASSERT_TRUE(store->synchronize());
    std::string before = readFile(store->path());
    // A file size limit makes every write past 16 bytes fail, as a full disk would.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that synchronize can report.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old;
    // Lowering just the soft limit lets an unprivileged process raise it again afterwards.
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    store->setFloat(2, "speed");
    // These 200 characters take the new file well past 16 bytes.
    store->setObject(std::string(200, 'x'), "message");
    bool wrote = store->synchronize();
    // The limit covers every file this process writes, so it is lifted before any check can print;
    // the outcome waits in wrote.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(readFile(store->path()), before);
    EXPECT_EQ(filesIn(settings.configHome() + "/lumora"), kStoreAndItsLock);
}

TEST(Defaults, UnwritableFolderIsReportedAsAFailure) {
    ScratchSettings settings;
    // A file where the lumora folder should be.
    std::ofstream(settings.configHome() + "/lumora") << "not a folder";
    LogCapture log;
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Test");
    ASSERT_NE(store, nullptr);
    store->setFloat(1, "speed");
    EXPECT_FALSE(store->synchronize());
    // Opening the store and failing to write it together give one line, not one for each step.
    ASSERT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
}

// A hand-edited file with one bad line keeps every line that parses; the next
// store keeps the damaged file beside the new one.
TEST(Defaults, DamagedLineIsSkippedWithOneWarningAndTheFileIsKeptAsBad) {
    ScratchSettings settings;
    std::string dir = settings.configHome() + "/lumora";
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    const std::string damaged = "speed = 0.15\nthis line is not a setting\ncount = 7\nsize = 1x\n";
    std::ofstream(dir + "/Lumora_Test.conf") << damaged;
    LogCapture log;
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Test");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->floatForKey("speed"), 0.15f);
    EXPECT_EQ(store->floatForKey("count"), 7.0f);
    EXPECT_FALSE(store->objectForKey("size"));
    // Reading the same damaged file a second time must not repeat the warning.
    store->reload();
    ASSERT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
    EXPECT_NE(log.lines[0].find("line 2 has no '=' (and 1 more bad lines)"), std::string::npos) << log.lines[0];
    EXPECT_EQ(readFile(dir + "/Lumora_Test.conf"), damaged);

    store->setFloat(0.2f, "speed");
    ASSERT_TRUE(store->synchronize());
    EXPECT_EQ(readFile(dir + "/Lumora_Test.conf.bad"), damaged);
    ScreenSaverDefaults::resetCache();
    store = ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Test");
    EXPECT_EQ(store->floatForKey("speed"), 0.2f);
    // count was not set in this test; it was read from the damaged file and carried into the new
    // one.
    EXPECT_EQ(store->floatForKey("count"), 7.0f);
}

// What stands where the store file should be and is not one: a folder or a
// FIFO (which would block a plain open for ever) is reported once and the
// module runs on its defaults.
TEST(Defaults, StoreThatIsNoFileWarnsAndDoesNotBlock) {
    for (const char* kind : {"folder", "fifo"}) {
        // Made anew for each kind, because the mkdir below needs a configuration folder without
        // lumora in it.
        ScratchSettings settings;
        std::string dir = settings.configHome() + "/lumora";
        ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
        const std::string path = dir + "/Lumora_Test.conf";
        ASSERT_EQ(std::string(kind) == "folder" ? mkdir(path.c_str(), 0755) : mkfifo(path.c_str(), 0644), 0);
        LogCapture log;
        ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Test");
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->values().empty());
        ASSERT_EQ(log.lines.size(), 1u) << kind;
        EXPECT_NE(log.lines[0].find("cannot be read"), std::string::npos) << log.lines[0];
    }
}

TEST(Defaults, NoConfigurationFolderMeansNoStore) {
    ScratchSettings settings;
    // Copied into a string because the pointer from getenv may not outlast unsetenv.
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    // A store cached earlier would otherwise be handed back without looking at the environment.
    ScreenSaverDefaults::resetCache();
    EXPECT_EQ(ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Test"), nullptr);
    setenv("XDG_CONFIG_HOME", "relative/path", 1);  // not absolute: not usable either
    EXPECT_EQ(ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Test"), nullptr);
    if (!home.empty()) setenv("HOME", home.c_str(), 1);
}

TEST(Defaults, ParseAcceptsWhatSerializeWritesAndRejectsDamage) {
    std::map<std::string, DefaultsValue> values{{"a", 1.5f}, {"b", std::string("x\"y")}, {"c", -0.0f}};
    std::map<std::string, DefaultsValue> back;
    std::string error;
    ASSERT_TRUE(ScreenSaverDefaults::parse(ScreenSaverDefaults::serialize(values), &back, &error)) << error;
    EXPECT_EQ(back, values);
    const char* damaged[] = {"a 1", "a = ", "a = 1x", "a = \"open", "a = \"bad \\q\"", "= 1", "a b = 1",
                             "a = nan", "a = inf", "a = -inf", "a = 1e39", "a = \"ni\\x83\\xa1\""};
    for (const char* text : damaged) {
        EXPECT_FALSE(ScreenSaverDefaults::parse(std::string("ok = 1\n") + text, &back, &error)) << text;
        // parse returns false yet still delivers the lines it could read. It also replaces what
        // back held: a, b and c from the round trip are gone and ok alone remains.
        EXPECT_EQ(back, (std::map<std::string, DefaultsValue>{{"ok", 1.0f}})) << text;
    }
}

TEST(Defaults, NumbersAreFiniteAndTinyOnesRoundToZero) {
    struct Case {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"0.15", 0.15f}, {"+2", 2.0f}, {"-3e2", -300.0f}, {"1e-50", 0.0f}, {"1e-400", 0.0f},
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"-inf", std::nullopt}, {"infinity", std::nullopt},
        {"1e39", std::nullopt}, {"1e400", std::nullopt}, {"0x10", std::nullopt}, {"", std::nullopt},
    };
    // Comparing optionals keeps a refused text apart from a zero: 1e-50 is too small for a float
    // and gives 0, while 1e39 is above the largest float and gives no value.
    for (const Case& c : cases) EXPECT_EQ(parseFloat(c.text), c.value) << c.text;
}

// Another process holding the store's update lock makes a writer wait; the
// lock is the flock on NAME.conf.lock, so any program can take part.
TEST(Defaults, UpdateLockWaitsForAnotherHolder) {
    ScratchSettings settings;
    const std::string lockPath = ScreenSaverDefaults::lockPathFor("Lumora_Test");
    ASSERT_EQ(lockPath, settings.configHome() + "/lumora/Lumora_Test.conf.lock");
    {
        // Both locks end with this block, before the fork. If the parent still held one, the child
        // would wait in flock and the parent in read, each for the other.
        ScreenSaverDefaults::UpdateLock first("Lumora_Test");
        ASSERT_TRUE(first.held()) << first.error();
        ScreenSaverDefaults::UpdateLock nested("Lumora_Test");  // the same process does not wait on itself
        EXPECT_TRUE(nested.held());
    }
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    if (child == 0) {
        // There is no O_CREAT, so the lock file must already exist from the block above. A flock
        // belongs to the open file, so the child's own open makes it a separate holder.
        const int fd = open(lockPath.c_str(), O_RDWR);
        flock(fd, LOCK_EX);
        (void)!write(pipeFds[1], "x", 1);
        usleep(300000);
        // Exiting closes the descriptor and frees the lock. _exit also skips the exit handlers and
        // buffered output copied from the parent.
        _exit(0);
    }
    char c;
    // The byte is sent after flock returns, so the parent cannot reach the lock first.
    ASSERT_EQ(read(pipeFds[0], &c, 1), 1);
    const auto before = std::chrono::steady_clock::now();
    ScreenSaverDefaults::UpdateLock waited("Lumora_Test");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    EXPECT_TRUE(waited.held()) << waited.error();
    // The child holds on for 0.3 seconds, but the clock starts slightly later; 0.1 leaves room for
    // that.
    EXPECT_GT(seconds, 0.1);
    waitpid(child, nullptr, 0);
    close(pipeFds[0]);
    close(pipeFds[1]);
}
