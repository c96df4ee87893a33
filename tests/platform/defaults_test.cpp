#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>

#include <csignal>

#include <cstdlib>
#include <fstream>

#include "lumora/defaults.h"
#include "lumora/log.h"
#include "lumora_test.h"

namespace {
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    return names;
}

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
    EXPECT_EQ(store->floatForKey("speed"), 0.0f);
    EXPECT_FALSE(store->stringForKey("speed"));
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
    EXPECT_EQ(filesIn(settings.configHome() + "/lumora"), std::vector<std::string>{"Lumora_Test.conf"});

    ScreenSaverDefaults::resetCache();
    ScreenSaverDefaults* again = ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Test");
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
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old;
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    store->setFloat(2, "speed");
    store->setObject(std::string(200, 'x'), "message");
    bool wrote = store->synchronize();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(readFile(store->path()), before);
    std::vector<std::string> left = filesIn(settings.configHome() + "/lumora");
    EXPECT_EQ(left, std::vector<std::string>{"Lumora_Test.conf"});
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
    ASSERT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
}

TEST(Defaults, DamagedFileCountsAsEmptyWarnsOnceAndIsLeftAlone) {
    ScratchSettings settings;
    std::string dir = settings.configHome() + "/lumora";
    ASSERT_EQ(std::system(("mkdir -p " + dir).c_str()), 0);
    const std::string damaged = "speed = 0.15\nthis line is not a setting\n";
    std::ofstream(dir + "/Lumora_Test.conf") << damaged;
    LogCapture log;
    ScreenSaverDefaults* store = ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Test");
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->objectForKey("speed"));
    ScreenSaverDefaults::defaultsForModuleWithName("Lumora_Test");
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(readFile(dir + "/Lumora_Test.conf"), damaged);
}

TEST(Defaults, NoConfigurationFolderMeansNoStore) {
    ScratchSettings settings;
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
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
    const char* damaged[] = {"a 1", "a = ", "a = 1x", "a = \"open", "a = \"bad \\q\"", "= 1", "a b = 1"};
    for (const char* text : damaged) {
        EXPECT_FALSE(ScreenSaverDefaults::parse(text, &back, &error)) << text;
    }
}
