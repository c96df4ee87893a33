// SPDX-License-Identifier: MIT
// Settings as each module's table declares them: what `prefs` shows, which
// values --set, `prefs set` and the hacks' options refuse, and that checking
// and storing a value needs no GL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "lumora_test.h"

namespace {
std::vector<std::string> withSettings(const ScratchDir& dir) { return {"XDG_CONFIG_HOME=" + dir.path()}; }

void writeStore(const ScratchDir& dir, const std::string& name, const std::string& lines) {
    std::filesystem::create_directories(dir.file("lumora"));
    std::ofstream(dir.file("lumora/" + name + ".conf")) << lines;
}

bool storeExists(const ScratchDir& dir, const std::string& name) {
    return std::filesystem::exists(dir.file("lumora/" + name + ".conf"));
}
}  // namespace

// With "Screen" stored, the aquarium reads every missing key as 0; prefs
// shows the same. Without it, every key takes its default.
TEST(SettingsTable, PrefsShowsWhatTheModuleReadsByItsMissingKeyRule) {
    ScratchDir dir;
    auto env = withSettings(dir);
    writeStore(dir, "Fish", "Screen = 0\n");
    EXPECT_EQ(runLumora({"prefs", "aquarium", "get", "Volume"}, env).out, "0\n");
    EXPECT_EQ(runLumora({"prefs", "aquarium", "get", "A"}, env).out, "0\n");
    const std::string list = runLumora({"prefs", "aquarium", "list"}, env).out;
    EXPECT_NE(list.find("Screen = 0\n"), std::string::npos) << list;
    EXPECT_NE(list.find("Count = 0 (not stored: read as 0)\n"), std::string::npos) << list;
    EXPECT_NE(list.find("look = 1 (default)\n"), std::string::npos) << list;

    writeStore(dir, "Fish", "Count = 3\n");
    EXPECT_EQ(runLumora({"prefs", "aquarium", "get", "Count"}, env).out, "12\n");
    EXPECT_EQ(runLumora({"prefs", "aquarium", "get", "Volume"}, env).out, "128\n");

    writeStore(dir, "Mandelbrot", "Speed = 50\n");
    EXPECT_EQ(runLumora({"prefs", "mandelbrot", "get", "Resolution"}, env).out, "0\n");
    // A count is held within the creature table as the tank reads it.
    writeStore(dir, "Fish", "Screen = 1\nCount = 30\n");
    EXPECT_EQ(runLumora({"prefs", "aquarium", "get", "Count"}, env).out, "24\n");
    // Without any store the line art keeps a longer trail than with one, and
    // the harbour starts with one shell.
    EXPECT_EQ(runLumora({"prefs", "fireworks", "get", "hanabi"}, {"XDG_CONFIG_HOME=", "HOME="}).out, "1\n");
    EXPECT_EQ(runLumora({"prefs", "lineart", "get", "shadow"}, {"XDG_CONFIG_HOME=", "HOME="}).out, "5\n");
    EXPECT_EQ(runLumora({"prefs", "lineart", "get", "shadow"}, env).out, "2\n");
}

// A value outside a setting's range is a usage error naming the range, the
// same through prefs set, --set and a hack's option, and nothing is written.
TEST(SettingsTable, AValueOutsideItsRangeIsRefusedNamingTheRange) {
    ScratchDir dir;
    auto env = withSettings(dir);
    const std::string png = dir.file("x.png");
    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"prefs", "circles", "set", "speed", "5"}, "lumora prefs: setting speed takes a number from 0 to 0.19, not \"5\""},
        {{"prefs", "circles", "set", "speed", "-0.01"}, "from 0 to 0.19"},
        {{"prefs", "aquarium", "set", "Count", "25"}, "setting Count takes a whole number from 0 to 24, not \"25\""},
        {{"prefs", "aquarium", "set", "Screen", "1.5"}, "setting Screen takes a number from 0 to 2"},
        {{"prefs", "aquarium", "set", "SHARK", "2"}, "setting SHARK takes a number from 0 to 1"},
        {{"prefs", "warp", "set", "star", "0"}, "setting star takes a number from 1 to 15000"},
        {{"prefs", "lineart", "set", "colorchange", "2"}, "setting colorchange takes a number from 0 to 1"},
        {{"prefs", "fireworks", "set", "speed", "fast"}, "setting speed needs a number from 0 to 0.29, not \"fast\""},
        {{"render", "circles", "--frames", "1", "--set", "speed=5", "--out", png},
         "lumora render: setting speed takes a number from 0 to 0.19"},
        {{"trace", "warp", "--frames", "1", "--set", "speed=41"}, "setting speed takes a number from 0 to 40"},
    };
    for (const Case& c : cases) {
        const ProgramResult r = runLumora(c.args, env);
        const std::string line = ::testing::PrintToString(c.args);
        EXPECT_EQ(r.status, 2) << line << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << line << "\n" << r.err;
    }
    for (const char* store : {"Lumora_Zuve", "Fish", "Lumora_Warp", "Lumora_LineArt", "Lumora_Hanabi"})
        EXPECT_FALSE(storeExists(dir, store)) << store;
    EXPECT_FALSE(std::filesystem::exists(png));

    // The hack's options are checked the same way, before any display is sought.
    const ProgramResult hack =
        runProgram(LUMORA_TEST_BINARY_DIR "/bin/lumora-aquarium", {"lumora-aquarium", "-count", "30"}, env);
    EXPECT_EQ(hack.status, 2) << hack.err;
    EXPECT_NE(hack.err.find("setting Count takes a whole number from 0 to 24"), std::string::npos) << hack.err;

    // Within the range, the ends included, the value is stored; a whole
    // number's slider takes the whole part, as the sheet does.
    EXPECT_EQ(runLumora({"prefs", "circles", "set", "speed", "0.19"}, env).status, 0);
    EXPECT_EQ(runLumora({"prefs", "aquarium", "set", "Count", "7.8"}, env).status, 0);
    EXPECT_EQ(runLumora({"prefs", "aquarium", "get", "Count"}, env).out, "7\n");
    EXPECT_EQ(runLumora({"prefs", "aquarium", "set", "Screen", "50 %"}, env).status, 0);
    EXPECT_EQ(runLumora({"prefs", "aquarium", "get", "Screen"}, env).out, "2\n");
}

// Checking and storing a value opens no GL: neither the EGL vendor library
// nor a DRI driver is loaded.
TEST(SettingsTable, PrefsSetLoadsNoGLDriver) {
    ScratchDir dir;
    std::vector<std::string> env = withSettings(dir);
    env.push_back("LD_DEBUG=libs");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"prefs", "warp", "set", "star", "200"},
          std::vector<std::string>{"prefs", "message", "set", "speed", "0.05"},
          std::vector<std::string>{"prefs", "circles", "set", "speed", "9"}}) {
        const ProgramResult r = runLumora(args, env);
        const std::string line = ::testing::PrintToString(args);
        EXPECT_EQ(r.err.find("libEGL_mesa"), std::string::npos) << line;
        EXPECT_EQ(r.err.find("_dri.so"), std::string::npos) << line;
        EXPECT_EQ(r.err.find("libGLX_mesa"), std::string::npos) << line;
    }
    EXPECT_EQ(runLumora({"prefs", "warp", "get", "star"}, withSettings(dir)).out, "200\n");
}

// A font setting keeps any family name; the module says which family it
// draws in instead of one that is not installed.
TEST(SettingsTable, AFontThatIsNotInstalledIsKeptAndItsFallbackNamed) {
    ScratchDir dir;
    auto env = withSettings(dir);
    const ProgramResult set = runLumora({"prefs", "message", "set", "font", "Osaka"}, env);
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.err.rfind("message: no font named \"Osaka\" is installed; the message is drawn in ", 0), 0u)
        << set.err;
    EXPECT_EQ(runLumora({"prefs", "message", "get", "font"}, env).out, "Osaka\n");

    const ProgramResult render = runLumora(
        {"render", "message", "--frames", "2", "--size", "32x24", "--set", "font=No Such Family", "--out",
         dir.file("m.png")},
        env);
    EXPECT_EQ(render.status, 0) << render.err;
    EXPECT_NE(render.err.find("no font named \"No Such Family\" is installed; the message is drawn in "),
              std::string::npos)
        << render.err;
}

// Each hack's dialog description is made from the module's table (in its
// plug-in) and its sheet: the build makes it again when either changes. Read
// from the build's own rules (Makefile builds only).
TEST(SettingsTable, HackDescriptionsDependOnTheSheetAndThePlugin) {
    const std::string rules = std::string(LUMORA_TEST_BINARY_DIR) + "/host/CMakeFiles/lumora_hacks.dir/build.make";
    if (!std::filesystem::exists(rules)) GTEST_SKIP() << "not a Makefile build";
    std::ifstream in(rules);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* m : {"aquarium", "message", "fireworks", "warp", "starrynight", "lineart", "shower",
                          "mandelbrot", "circles"}) {
        const std::string stamp = std::string("hack-config-home/") + m + ".stamp: ";
        EXPECT_NE(text.find(stamp + LUMORA_TEST_SOURCE_DIR + "/modules/" + m + "/Resources/" + m + ".sheet"),
                  std::string::npos)
            << m;
        EXPECT_NE(text.find(stamp + "lib/lumora/modules/" + m + "/" + m + ".so"), std::string::npos) << m;
    }
}

// The test-only beacon, made by following docs/adding-a-module.md, is listed
// and keeps its settings like any module.
TEST(SettingsTable, ASmallModuleOfHooksIsListedAndKeepsItsSettings) {
    ScratchDir dir;
    auto env = withSettings(dir);
    EXPECT_NE(runLumora({"list"}, env).out.find("\nbeacon "), std::string::npos);
    EXPECT_EQ(runLumora({"prefs", "beacon", "set", "size", "Large"}, env).status, 0);
    EXPECT_EQ(runLumora({"prefs", "beacon", "list"}, env).out, "speed = 0.1\nsize = 1\nlook = 1\n");
    EXPECT_EQ(runLumora({"render", "beacon", "--frames", "3", "--size", "32x24", "--set", "speed=0.05", "--out",
                         dir.file("b.png")},
                        env)
                  .status,
              0);
    EXPECT_EQ(runLumora({"prefs", "beacon", "set", "size", "2"}, env).status, 2);
}
