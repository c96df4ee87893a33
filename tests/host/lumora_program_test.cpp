// SPDX-License-Identifier: MIT
// The lumora program's commands, flags, outputs and exit statuses.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "lumora_test.h"

namespace {
// Runs the lumora program and compares its exit status, output, error text and written files with
// what is expected. Tests that depend on settings make a ScratchDir and point XDG_CONFIG_HOME into
// it, so they start without a store and leave the person's own alone. Calls given the same folder
// share one store, so their order matters: a get sees what an earlier set left. Status 2 means the
// command line was refused, 1 that a well-formed one could not be carried out.
std::vector<std::string> withSettings(const ScratchDir& dir) { return {"XDG_CONFIG_HOME=" + dir.path()}; }
}  // namespace

TEST(LumoraProgram, ListsInstalledModulesNameFirst) {
    ProgramResult r = runLumora({"list"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("circles "), std::string::npos);
    // rfind from position 0 matches only at the very start of the output; the other half accepts
    // the name at the start of a later line.
    EXPECT_EQ(r.out.rfind("circles", 0) == 0 || r.out.find("\ncircles") != std::string::npos, true);
}

TEST(LumoraProgram, RenderIsRepeatableWithASeed) {
    ScratchDir dir;
    const std::vector<std::string> args = {"circles", "--frames", "20", "--size", "64x48", "--seed", "1"};
    std::string pa = renderedPicture(args, dir.file("a.png"), withSettings(dir));
    // A PNG file begins with one non-letter byte, so the letters are at offsets 1 to 3.
    EXPECT_EQ(pa.substr(1, 3), "PNG");
    // The two whole results are compared, so anything that varies between runs, such as a time
    // stamp in the file, would fail here too.
    EXPECT_EQ(pa, renderedPicture(args, dir.file("b.png"), withSettings(dir)));
}

TEST(LumoraProgram, RenderEveryKthFrameIntoAFolder) {
    ScratchDir dir;
    ProgramResult r = runLumora({"render", "circles", "--frames", "7", "--size", "16x16", "--out", dir.file("frames"),
                                 "--every", "3"},
                                withSettings(dir));
    ASSERT_EQ(r.status, 0) << r.err;
    struct stat st {};
    // Files are named by frame number, counted from 1 and padded to six digits. With 7 frames and
    // every third kept, 3 and 6 are written; the last frame gets no file of its own, as 7 is not a
    // multiple of 3.
    EXPECT_EQ(stat(dir.file("frames/000003.png").c_str(), &st), 0);
    EXPECT_EQ(stat(dir.file("frames/000006.png").c_str(), &st), 0);
    EXPECT_NE(stat(dir.file("frames/000007.png").c_str(), &st), 0);
}

TEST(LumoraProgram, PrefsSetThenGetAndReset) {
    ScratchDir dir;
    auto env = withSettings(dir);
    EXPECT_EQ(runLumora({"prefs", "circles", "get", "speed"}, env).out, "0.1\n");
    ProgramResult set = runLumora({"prefs", "circles", "set", "speed", "0.15"}, env);
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(runLumora({"prefs", "circles", "get", "speed"}, env).out, "0.15\n");
    // OK stores every setting of the sheet, the look the platform adds among them.
    EXPECT_EQ(runLumora({"prefs", "circles", "list"}, env).out, "speed = 0.15\nlook = 1\n");
    EXPECT_EQ(runLumora({"prefs", "circles", "reset"}, env).status, 0);
    // The "(default)" mark shows that reset leaves the keys unstored. After the set above, look
    // had the same value 1 but no mark, because it was stored.
    EXPECT_EQ(runLumora({"prefs", "circles", "list"}, env).out, "speed = 0.1 (default)\nlook = 1 (default)\n");
}

// Every module has the look setting without declaring it: in the store, in
// prefs, in --set, in its hack's options and in its XScreenSaver dialog.
TEST(LumoraProgram, EveryModuleHasTheLookSetting) {
    ScratchDir dir;
    auto env = withSettings(dir);
    for (const char* m : {"aquarium", "message", "fireworks", "warp", "starrynight", "lineart", "shower", "mandelbrot",
                          "circles"}) {
        ProgramResult list = runLumora({"prefs", m, "list"}, env);
        // The newline in front means that look is never the first line: at least one setting of
        // the module's own comes before it.
        EXPECT_NE(list.out.find("\nlook = 1 (default)\n"), std::string::npos) << m << ": " << list.out;
        EXPECT_EQ(runLumora({"prefs", m, "get", "look"}, env).out, "1\n") << m;
        ProgramResult xml = runLumora({"xscreensaver-config", m}, env);
        EXPECT_NE(xml.out.find(R"(<option id="look-0" _label="Look: Classic" arg-set="-look 0"/>)"), std::string::npos)
            << m << ": " << xml.out;
        // Look 1 is the default, so its option has no arg-set; only look 0 has to put an argument
        // on the hack's command line.
        EXPECT_NE(xml.out.find(R"(<option id="look-1" _label="Look: Enhanced"/>)"), std::string::npos) << m;
    }
    ProgramResult set = runLumora({"prefs", "shower", "set", "look", "0"}, env);
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(runLumora({"prefs", "shower", "get", "look"}, env).out, "0\n");
    // A choice can be given by its label as well as its number, and is stored as the number:
    // "Enhanced" reads back as 1.
    EXPECT_EQ(runLumora({"prefs", "shower", "set", "look", "Enhanced"}, env).status, 0);
    EXPECT_EQ(runLumora({"prefs", "shower", "get", "look"}, env).out, "1\n");

    ProgramResult bad = runLumora({"prefs", "shower", "set", "look", "2"}, env);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "lumora prefs: setting look takes a number from 0 to 1, not \"2\"\n");
    // Labels are matched with their case: "classic" is refused here, while "Classic" is accepted
    // below.
    EXPECT_EQ(runLumora({"render", "circles", "--frames", "1", "--size", "8x8", "--set", "look=classic", "--out",
                         dir.file("x.png")},
                        env)
                  .status,
              2);
    EXPECT_EQ(runLumora({"render", "circles", "--frames", "1", "--size", "8x8", "--set", "look=Classic", "--out",
                         dir.file("x.png")},
                        env)
                  .status,
              0);
    // The hack takes it as an option (here it then finds no display).
    ProgramResult hack = runProgram(LUMORA_TEST_BINARY_DIR "/bin/lumora-circles", {"lumora-circles", "-look", "0"}, env);
    // Status 1 rather than 2 places the failure after the options were accepted.
    EXPECT_EQ(hack.status, 1) << hack.err;
    EXPECT_EQ(hack.err.find("unknown option"), std::string::npos) << hack.err;
}

TEST(LumoraProgram, BadInputGetsOneLineAndTheRightStatusAndWritesNothing) {
    ScratchDir dir;
    auto env = withSettings(dir);
    struct Case {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"render", "nosuchmodule"}, 2},
        {{"render", "circles", "--size", "64by48"}, 2},
        {{"render", "circles", "--size", "0x10"}, 2},
        {{"render", "circles", "--frames", "ten"}, 2},
        {{"render", "circles", "--set", "colour=1", "--frames", "1"}, 2},
        {{"render", "circles", "--set", "speed=fast", "--frames", "1"}, 2},
        {{"render", "circles", "--bogus"}, 2},
        {{"render", "circles", "--frames", "1", "--out", "/nonexistent-folder/x.png"}, 1},
        {{"prefs", "circles", "set", "speed", "fast"}, 2},
        {{"prefs", "circles", "set", "colour", "1"}, 2},
        {{"prefs", "circles", "get", "colour"}, 2},
        {{"prefs", "nosuchmodule", "list"}, 2},
        {{"frobnicate"}, 2},
        {{"run", "circles", "--size", "x"}, 2},
    };
    for (const Case& c : cases) {
        // All cases share one settings folder, so the single check after the loop covers every one
        // of them.
        ProgramResult r = runLumora(c.args, env);
        std::string line = ::testing::PrintToString(c.args);
        EXPECT_EQ(r.status, c.status) << line << "\n" << r.err;
        EXPECT_FALSE(r.err.empty()) << line;
        // Together with the check that the text is not empty, this holds each message to one line;
        // only the unknown command may print more, up to 20 lines.
        EXPECT_LE(std::count(r.err.begin(), r.err.end(), '\n'), c.args[0] == "frobnicate" ? 20 : 1) << line << r.err;
    }
    struct stat st {};
    // The store lives in a lumora folder under XDG_CONFIG_HOME, so a failing stat shows that not
    // even the folder was made.
    EXPECT_NE(stat(dir.file("lumora").c_str(), &st), 0) << "a failed command wrote a store";
}

TEST(LumoraProgram, RunWithoutADisplaySaysSo) {
    ScratchDir dir;
    ProgramResult r = runLumora({"run", "circles"}, {"XDG_CONFIG_HOME=" + dir.path()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("display"), std::string::npos);
}

TEST(LumoraProgram, EveryCommandAnswersHelpFromTheSameDescriptionAsTheManualPage) {
    ProgramResult all = runLumora({"help"});
    ASSERT_EQ(all.status, 0);
    ProgramResult manual = runLumora({"help", "--man"});
    ASSERT_EQ(manual.status, 0);
    EXPECT_EQ(manual.out.rfind(".TH LUMORA 1", 0), 0u);
    for (const char* command : {"list", "run", "render", "prefs", "image", "sound", "trace", "bench"}) {
        ProgramResult help = runLumora({command, "--help"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_EQ(help.out.rfind(std::string("usage: lumora ") + command, 0), 0u) << help.out;
        // The two spaces before and the one after make this match an indented whole name, not a
        // part of a longer word.
        EXPECT_NE(all.out.find(std::string("  ") + command + " "), std::string::npos) << command;
        EXPECT_NE(manual.out.find(std::string(".B ") + command + "\n"), std::string::npos) << command;
    }
    // Every command in the overview has a summary, and the manual page gives
    // each command that summary (not its usage line a second time).
    std::istringstream overview(all.out);
    for (std::string line; std::getline(overview, line);) {
        // Only lines indented by two spaces describe a command; indented lines that start with
        // lumora itself are passed over.
        if (line.rfind("  ", 0) != 0 || line.rfind("  lumora", 0) == 0) continue;
        std::istringstream words(line);
        std::string name, summary;
        // std::ws drops the padding between the columns, so "  run    text" gives the name "run"
        // and the summary "text". A line with a name alone leaves the summary empty, which the
        // next check reports.
        words >> name >> std::ws;
        std::getline(words, summary);
        EXPECT_FALSE(summary.empty()) << "no summary for " << name;
        // The manual page writes each hyphen as a backslash and a hyphen, so the overview's text
        // has to be put in that form before it is searched for.
        auto roff = [](const std::string& text) {
            std::string out;
            for (char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
            return out;
        };
        // The page adds a full stop to the summary, so a summary that already ended in one would
        // need two here.
        EXPECT_NE(manual.out.find(".B " + roff(name) + "\n" + roff(summary) + ".\n"), std::string::npos) << name;
    }
    // The page is dated, for man's footer.
    const std::string th = manual.out.substr(0, manual.out.find('\n'));
    EXPECT_TRUE(std::regex_search(th, std::regex("^\\.TH LUMORA 1 \"[0-9]{4}-[0-9]{2}-[0-9]{2}\" \"Lumora [0-9.]+\""))) << th;

    // A value that happens to read "--help" is still a value.
    EXPECT_EQ(runLumora({"render", "circles", "--set", "speed=--help"}).status, 2);
}

TEST(LumoraProgram, VersionPrintsTheProgramsVersion) {
    ProgramResult r = runLumora({"--version"});
    EXPECT_EQ(r.status, 0) << r.err;
    // regex_match has to cover the whole output, so "lumora 1.2" and "lumora 1.2.3" pass, each
    // with exactly one newline, and any extra text fails.
    EXPECT_TRUE(std::regex_match(r.out, std::regex("lumora [0-9]+\\.[0-9]+(\\.[0-9]+)?\n"))) << r.out;
}

TEST(LumoraProgram, BenchPrintsItsFiguresAsOneJsonObject) {
    ProgramResult r = runLumora({"bench", "circles", "--frames", "5", "--warmup", "1", "--size", "64x48", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The fields are searched for as plain text, so a space after a colon would fail. The frames
    // figure is the 5 asked for, without the warmup frame.
    for (const char* field : {"\"module\":\"circles\"", "\"frames\":5", "\"wall_ms\":{\"mean\":", "\"p99\":",
                              "\"cpu_ms_per_frame\":", "\"peak_rss_kib\":", "\"first_frame_ms\":"})
        EXPECT_NE(r.out.find(field), std::string::npos) << field << " in " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    EXPECT_EQ(runLumora({"bench", "circles", "--frames", "0"}).status, 2);
}
