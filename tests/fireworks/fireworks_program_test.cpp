// SPDX-License-Identifier: MIT
// The fireworks module through the lumora program: its trace, its renders,
// and a picture that cannot be read.
#include <filesystem>
#include <sstream>

#include "lumora_test.h"

// Runs the lumora program with whole command lines and judges it by exit status, printed text and
// the files it leaves behind. The trace tests read the output line by line as JSON fields; the
// render tests compare pictures or check that none was written. Repeated runs share one argument
// list with a fixed seed, so the same bytes must come out twice. The last test builds its own
// module directory and points the program at it.
TEST(FireworksProgram, TraceRepeatsByteForByteAndPrintsEveryTable) {
    ScratchSettings scratch;
    const std::vector<std::string> args = {"trace", "fireworks", "--frames", "120", "--every", "40", "--seed", "4",
                                           "--set", "view=1", "--set", "hanabi=10"};
    const ProgramResult r = runLumora(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(runLumora(args).out, r.out);

    int globals = 0, stars = 0, heads = 0, sparks = 0;
    for (const std::string& line : splitLines(r.out)) {
        const std::string table = jsonField(line, "table");
        const std::string frame = jsonField(line, "frame");
        // jsonField hands back a value as it stands in the line: strings keep their quotes, which
        // is why the table names are compared with quotes and the frame numbers without.
        ASSERT_TRUE(frame == "40" || frame == "80" || frame == "120") << line;
        if (table == "\"globals\"") {
            ++globals;
            for (const char* name : {"rot", "camx", "camdy", "upvz", "suimenDeg", "starFirst", "starRedraw",
                                     "SoundInit", "nowPlay", "gSpeed", "gHanabi", "gView", "gPreview"})
                EXPECT_FALSE(jsonField(line, name).empty()) << name;
            EXPECT_EQ(jsonField(line, "gView"), "1");
        } else if (table == "\"stars\"") {
            ++stars;
            EXPECT_FALSE(jsonField(line, "starColorB").empty());
        } else {
            ASSERT_EQ(table, "\"Hanabi\"") << line;
            jsonField(line, "j") == "0" ? ++heads : ++sparks;
            EXPECT_FALSE(jsonField(line, "burstSound").empty());
        }
    }
    // With 120 frames and every 40th printed, there are three printed frames. One globals line,
    // 100 stars and ten heads (j = 0) for each make 3, 300 and 30.
    EXPECT_EQ(globals, 3);
    EXPECT_EQ(stars, 300);
    EXPECT_EQ(heads, 30);
    EXPECT_GT(sparks, 0);

    // Without --every each of the three frames is printed, and --tables leaves one line for each.
    const ProgramResult some = runLumora({"trace", "fireworks", "--frames", "3", "--tables", "globals"});
    ASSERT_EQ(some.status, 0) << some.err;
    EXPECT_EQ(splitLines(some.out).size(), 3u);
}

TEST(FireworksProgram, TraceHelpListsTheTablesAndBadArgumentsExitTwo) {
    const ProgramResult help = runLumora({"trace", "fireworks", "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* table : {"Hanabi", "stars", "globals"}) EXPECT_NE(help.out.find(table), std::string::npos);
    // An unknown table, a count of zero, a word for a number and an unknown option: each must fail
    // with a single line on stderr.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--tables", "sparks"}, {"--frames", "0"}, {"--every", "x"}, {"--stars", "3"}}) {
        std::vector<std::string> args = {"trace", "fireworks"};
        args.insert(args.end(), bad.begin(), bad.end());
        const ProgramResult r = runLumora(args);
        EXPECT_EQ(r.status, 2) << bad[0];
        EXPECT_EQ(splitLines(r.err).size(), 1u) << r.err;
    }
}

TEST(FireworksProgram, EveryViewRendersTheSamePictureForTheSameSeed) {
    ScratchSettings scratch;
    ScratchDir dir;
    for (const char* view : {"view=0", "view=1", "view=2"}) {
        const std::vector<std::string> args = {"fireworks", "--frames", "150", "--size", "200x150", "--seed", "4",
                                               "--set", view, "--set", "hanabi=10"};
        const std::string first = renderedPicture(args, dir.file("a.png"));
        // Two failed renders could both give an empty string and compare equal, so the first must
        // hold something.
        EXPECT_FALSE(first.empty()) << view;
        EXPECT_EQ(renderedPicture(args, dir.file("b.png")), first) << view;
    }
}

// A copy of the built module without one of its pictures: the run stops on the
// first frame with status 1 and says which picture.
TEST(FireworksProgram, APictureThatCannotBeReadEndsTheRunWithStatusOne) {
    namespace fs = std::filesystem;
    const fs::path built = fs::path(LUMORA_TEST_MODULE_ROOT) / "fireworks";
    for (const char* picture : {"suimen", "yokohama_tex2", "yokohama_tex3"}) {
        SCOPED_TRACE(picture);
        ScratchDir modules;
        const fs::path copy = fs::path(modules.path()) / "fireworks";
        fs::create_directories(copy / "Resources");
        // The library is only linked, but the test relies on Resources being looked up beside the
        // link: the built module's own directory still has every picture.
        fs::create_symlink(built / "fireworks.so", copy / "fireworks.so");
        // The stem is the name without its extension, so suimen.cmp is left out when picture is
        // suimen.
        for (const auto& entry : fs::directory_iterator(built / "Resources"))
            if (entry.path().stem() != picture) fs::copy(entry.path(), copy / "Resources" / entry.path().filename());
        const ProgramResult r = runLumora({"render", "fireworks", "--frames", "5", "--size", "64x48", "--out",
                                           modules.file("out.png")},
                                          {"LUMORA_MODULE_PATH=" + modules.path() + ":"});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(std::string(picture) + ".cmp"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(modules.file("out.png")));
    }
}
