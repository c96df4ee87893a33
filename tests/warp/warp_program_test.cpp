// SPDX-License-Identifier: MIT
// The warp module through the lumora program: its trace and a missing picture.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "lumora_test.h"

namespace {

// Counts matching lines, not occurrences: find() gives a bool that adds 0 or 1 for a line. The
// closing quote in the pattern keeps "star" from matching a longer table name such as "stars".
int countTable(const std::vector<std::string>& out, const std::string& table) {
    int n = 0;
    for (const std::string& l : out) n += l.find("\"table\":\"" + table + "\"") != std::string::npos;
    return n;
}

}  // namespace

TEST(WarpTrace, RepeatsByteForByteAndPrintsTheStarsAskedFor) {
    ScratchSettings scratch;
    // Tracing every second of four frames gives two traced frames, the first numbered 2. With
    // three stars asked for, that makes 2 * 3 = 6 star lines and 2 globals lines.
    const std::vector<std::string> args = {"trace", "warp", "--frames", "4", "--every", "2", "--seed", "5",
                                           "--stars", "3", "--set", "ura=1", "--size", "64x48"};
    const ProgramResult r = runLumora(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> out = splitLines(r.out);
    EXPECT_EQ(countTable(out, "star"), 2 * 3);
    EXPECT_EQ(countTable(out, "globals"), 2);
    // rfind with position 0 can match only at the start of the line, so this is a prefix test.
    EXPECT_EQ(out.front().rfind("{\"frame\":2,\"table\":\"star\",\"i\":0,\"gx\":", 0), 0u) << out.front();
    for (const char* field : {"\"gz\":", "\"gred\":", "\"ggreen\":", "\"gblue\":", "\"tex\":0", "\"texmv\":1"})
        EXPECT_NE(out.front().find(field), std::string::npos) << field;
    // The globals line closes the trace. Its startTime is the seed 5 and its gUra comes from
    // --set; the comma after startTime's 5 keeps 50 from passing.
    const std::string& globals = out.back();
    for (const char* field : {"\"camx\":", "\"camz\":-0.01", "\"atx\":0", "\"upz\":0", "\"rot\":",
                              "\"startTime\":5,", "\"PlayNo\":0", "\"gStar\":5000", "\"gUra\":1", "\"gVolume\":128",
                              "\"gPreview\":0"})
        EXPECT_NE(globals.find(field), std::string::npos) << field << " in " << globals;
    // Comparing the whole output catches a value taken from the clock or from an unseeded
    // generator.
    EXPECT_EQ(runLumora(args).out, r.out);

    const ProgramResult only = runLumora({"trace", "warp", "--frames", "1", "--tables", "globals", "--size", "32x32"});
    ASSERT_EQ(only.status, 0) << only.err;
    EXPECT_EQ(splitLines(only.out).size(), 1u);
    // A value left out, a negative count, a word for a number and an unknown table name must end
    // with status 2 and print nothing to standard output.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--stars"}, {"--stars", "-1"}, {"--stars", "many"}, {"--tables", "stars"}}) {
        std::vector<std::string> full = {"trace", "warp"};
        full.insert(full.end(), bad.begin(), bad.end());
        const ProgramResult b = runLumora(full);
        EXPECT_EQ(b.status, 2) << bad[0];
        EXPECT_EQ(b.out, "");
    }
}

TEST(WarpPictures, APictureThatCannotBeReadStopsTheModule) {
    ScratchSettings scratch;
    ScratchDir modules;
    namespace fs = std::filesystem;
    // The module is copied so that a picture can be deleted without harming the module root other
    // tests read.
    fs::copy(std::string(LUMORA_TEST_MODULE_ROOT) + "/warp", modules.file("warp"), fs::copy_options::recursive);
    fs::remove(modules.file("warp/Resources/ufo3.cmp"));
    const ProgramResult r = runLumora({"render", "warp", "--frames", "2", "--size", "32x32", "--out",
                                       modules.file("w.png")},
                                      {"LUMORA_MODULE_PATH=" + modules.path() + ":"});
    // Status 1 marks a failure while running, apart from the 2 that bad arguments give. The
    // message must name the module, and no output picture may be left behind.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("warp"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(modules.file("w.png")));
}
