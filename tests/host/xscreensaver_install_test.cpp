// SPDX-License-Identifier: MIT
// lumora xscreensaver-install: the modules' lines in ~/.xscreensaver.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <regex>

#include "lumora_test.h"

namespace {
// Not every machine has this file, so what depends on it is checked only where it exists.
const char* kSystemDefaults = "/etc/X11/app-defaults/XScreenSaver";
// What an install without module names must add. The list is written out rather than asked of the
// program, so a module that gets lost shows up as a count of 0.
const char* kModules[] = {"aquarium", "circles", "fireworks", "lineart", "mandelbrot",
                          "message", "shower", "starrynight", "warp"};

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// written out before the next program runs. Binary mode keeps the bytes as given, for the exact
// comparisons below.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A stat that fails for whatever reason counts as no file.
bool exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// A home directory of its own for a test. Its runs share one .xscreensaver and one settings store,
// so a value stored by one command is seen by the next, while two Homes stay apart.
struct Home {
    ScratchDir dir;
    std::string file() const { return dir.file(".xscreensaver"); }
    std::vector<std::string> env() const {
        // No display: no daemon is told anything.
        return {"HOME=" + dir.path(), "XDG_CONFIG_HOME=" + dir.file("config"), "DISPLAY="};
    }
    // The arguments come by value because the subcommand is put in front of them. Without
    // arguments the command handles every module.
    ProgramResult install(std::vector<std::string> args = {}) const {
        args.insert(args.begin(), "xscreensaver-install");
        return runLumora(args, env());
    }
};

// Steps on by one character after each hit, so overlapping matches count too: "aa" is found twice
// in "aaa".
int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
}  // namespace

TEST(XScreenSaverInstall, WithoutAFileStartsFromTheDaemonsDefaultsAndAddsEveryModuleOnce) {
    Home home;
    ProgramResult r = home.install();
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = readFile(home.file());
    // A count of exactly 1 catches a missing line as well as a doubled one. The "\\n" is a
    // backslash and an n in the file, the mark that ends an entry, not a line break.
    for (const char* m : kModules)
        EXPECT_EQ(countOf(text, std::string(" lumora-") + m + " --root \\n"), 1) << m << "\n" << text;
    EXPECT_NE(text.find("  GL: \"Lumora: Circles\"  lumora-circles --root \\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  GL: \"Lumora: Starry Night\"  lumora-starrynight --root \\n"), std::string::npos);
    EXPECT_FALSE(exists(home.file() + ".bak")) << "there was no old file to keep";
    if (exists(kSystemDefaults)) {
        EXPECT_NE(text.find("superquadrics --root"), std::string::npos) << "the stock hacks are no longer listed";
    }
    // The list's last line ends it; every other goes on.
    EXPECT_TRUE(std::regex_search(text, std::regex("lumora-warp --root \\\\n\n$"))) << text.substr(text.size() - 80);

    // Again: nothing changes, not even the backup.
    const std::string before = text;
    r = home.install();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("nothing to change"), std::string::npos) << r.out;
    EXPECT_EQ(readFile(home.file()), before);
    EXPECT_FALSE(exists(home.file() + ".bak"));
}

// A file as a person (or an older check) wrote it: an entry on the header's
// own line, a line of ours with options of the user's, one switched off.
TEST(XScreenSaverInstall, KeepsTheUsersLinesAndRemoveTakesOutExactlyWhatItAdded) {
    Home home;
    // An entry ending in \n and a further backslash goes on to the next line; superquadrics has no
    // such backslash and so ends the list. The mode and lock lines around it must survive
    // untouched.
    const std::string original =
        "mode:\t\tone\n"
        "programs:\t\"Lumora: Circles\"  /opt/lumora/lumora-circles -root -speed 0.19 \\n\\\n"
        "  -\t\t  maze --root\t\t\t\t\t    \\n\\\n"
        "  GL: \t\t  superquadrics --root\t\t\t\t    \\n\n"
        "\n"
        "lock:\t\tFalse\n";
    writeFile(home.file(), original);
    ProgramResult r = home.install();
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = readFile(home.file());
    EXPECT_EQ(readFile(home.file() + ".bak"), original);
    EXPECT_NE(text.find("\"Lumora: Circles\"  /opt/lumora/lumora-circles -root -speed 0.19 \\n"), std::string::npos)
        << text;
    // The user's line has a path, -root and a speed, yet it counts as the circles entry: a second
    // line for the module would make this 2.
    EXPECT_EQ(countOf(text, "lumora-circles"), 1) << text;
    EXPECT_NE(text.find("  -\t\t  maze --root\t\t\t\t\t    \\n\\\n"), std::string::npos) << "a stock line was rewritten";
    EXPECT_EQ(text.rfind("mode:\t\tone\n", 0), 0u);
    EXPECT_NE(text.find("\nlock:\t\tFalse\n"), std::string::npos);
    EXPECT_EQ(countOf(text, "lumora-aquarium --root"), 1);
    EXPECT_NE(r.out.find("1 already listed"), std::string::npos) << r.out;

    // --remove takes the modules' lines out, the user's edited one too, and
    // nothing else.
    r = home.install({"--remove"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string removed = readFile(home.file());
    // The labels say "Lumora:" with a capital, so this looks for the program names, the one under
    // /opt included.
    EXPECT_EQ(removed.find("lumora-"), std::string::npos) << removed;
    EXPECT_NE(removed.find("maze --root"), std::string::npos);
    // superquadrics must end the list again, with no continuation backslash after its \n.
    EXPECT_NE(removed.find("superquadrics --root\t\t\t\t    \\n\n"), std::string::npos) << removed;

    // Installing into a file without Lumora, then removing, gives that file back.
    Home plain;
    // Here the header line holds no entry, only the continuation to the first one.
    const std::string stock = "programs:\t\t\t\t\t\t\t\t      \\\n  GL: \t\t  superquadrics --root\t\t\t\t    \\n\n";
    writeFile(plain.file(), stock);
    // Only the named modules are added. Each line holds "lumora-" once, so two modules give a
    // count of 2.
    ASSERT_EQ(plain.install({"circles", "warp"}).status, 0);
    EXPECT_EQ(countOf(readFile(plain.file()), "lumora-"), 2);
    ASSERT_EQ(plain.install({"--remove"}).status, 0);
    // Compared byte for byte, so the tabs and the padding before each backslash have to come back
    // as well.
    EXPECT_EQ(readFile(plain.file()), stock);
}

TEST(XScreenSaverInstall, NewLinesCarryTheValuesLumoraConfigStored) {
    Home home;
    // The setting is stored as polygon, but the hack's option for it is -fill, so the line must
    // carry the option's name.
    ASSERT_EQ(runLumora({"prefs", "lineart", "set", "polygon", "1"}, home.env()).status, 0);
    ASSERT_EQ(runLumora({"prefs", "lineart", "set", "lines", "5"}, home.env()).status, 0);  // the default
    // The apostrophe tests the shell quoting: the quoted text is closed, an escaped apostrophe
    // follows, and the quotes open again, giving 'it'\''s me'.
    ASSERT_EQ(runLumora({"prefs", "message", "set", "message", "it's me"}, home.env()).status, 0);
    ProgramResult r = home.install({"lineart", "message", "circles"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = readFile(home.file());
    // The text searched for runs from --root to the end mark, so lines, stored at its default of
    // 5, must add no -lines option.
    EXPECT_NE(text.find("lumora-lineart --root -fill 1 \\n"), std::string::npos) << text;
    // The daemon runs the line through the shell: the text is one word.
    EXPECT_NE(text.find("lumora-message --root -message 'it'\\''s me' \\n"), std::string::npos) << text;
    // Nothing was stored for circles, so its line stays bare.
    EXPECT_NE(text.find("lumora-circles --root \\n"), std::string::npos) << text;
}

TEST(XScreenSaverInstall, BadRequestsChangeNothing) {
    Home home;
    writeFile(home.file(), "programs:\n");
    ProgramResult r = home.install({"nosuchmodule"});
    EXPECT_EQ(r.status, 2);
    // The refusal is a single line of error text, not a usage listing.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(home.install({"--bogus"}).status, 2);
    EXPECT_EQ(readFile(home.file()), "programs:\n");
    EXPECT_FALSE(exists(home.file() + ".bak"));
    // An empty HOME gives status 1, apart from the 2 for a wrong argument: the request is sound,
    // but there is no place for the file.
    ProgramResult noHome = runLumora({"xscreensaver-install"}, {"HOME=", "DISPLAY="});
    EXPECT_EQ(noHome.status, 1) << noHome.err;
}
