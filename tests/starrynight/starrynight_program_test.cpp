// SPDX-License-Identifier: MIT
// The module as the lumora program runs it: render, trace, failures, and the
// image tool on the module's one-bit pictures.
#include <filesystem>

#include "lumora_test.h"

namespace {

// Runs the built lumora program as a child process and judges it by exit status, captured output
// and the files it writes. Trace runs are checked for repeatability and for their tables, render
// runs for differing scenes and for the failure on a missing picture, and the image tool for the
// PNG headers it exports. The tests share only this path to the built module's pictures; whatever
// they write goes into scratch folders.
const std::string kResources = std::string(LUMORA_TEST_MODULE_ROOT) + "/starrynight/Resources";

TEST(StarryProgram, TraceTwiceGivesTheSameBytes) {
    const std::vector<std::string> args = {"trace", "starrynight", "--frames", "100", "--seed", "1"};
    const ProgramResult first = runLumora(args), second = runLumora(args);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    // Only the start of the row is matched, up to the field's name. The values after it are
    // covered by the comparison of the two runs, not pinned to numbers.
    EXPECT_NE(first.out.find("{\"frame\":100,\"table\":\"globals\",\"pointCount\":"), std::string::npos);
    EXPECT_NE(first.out.find("{\"frame\":2,\"table\":\"drawNo\",\"i\":24,\"drawNo\":"), std::string::npos);
}

TEST(StarryProgram, TraceListsItsTablesAndRefusesOthers) {
    const ProgramResult help = runLumora({"trace", "starrynight", "--help"});
    EXPECT_EQ(help.status, 0);
    // The spaces around the name make it match as a whole entry of the help text, so "color" is
    // not satisfied by a longer word containing it.
    for (const char* table : {"starLight", "starColor", "drawNo", "zLevelPoint", "color", "redLight", "globals"})
        EXPECT_NE(help.out.find(std::string("  ") + table + " "), std::string::npos) << table;
    const ProgramResult bad = runLumora({"trace", "starrynight", "--tables", "cashPoints"});
    // Status 2 marks a refused command line, unlike the status 1 of a run that fails on a missing
    // picture.
    EXPECT_EQ(bad.status, 2);

    // Camera mode 1 gives every window slot three depths.
    const ProgramResult depths =
        runLumora({"trace", "starrynight", "--frames", "2", "--tables", "zLevelPoint", "--set", "option=1"});
    ASSERT_EQ(depths.status, 0) << depths.err;
    // With three depths counted from 0, i 2 is the last one; it is looked up for slot 49 only.
    EXPECT_NE(depths.out.find("{\"frame\":2,\"table\":\"zLevelPoint\",\"i\":2,\"j\":49,"), std::string::npos);
}

// Seed, size and frame count are the same for the four runs, so a difference between pictures
// comes from the scene. Each new picture is compared with the earlier ones: scene 3 with 0, 1 and
// 2, six pairs in all.
TEST(StarryProgram, EveryScenRendersADifferentCity) {
    ScratchDir dir;
    std::vector<std::string> pictures;
    for (int scene = 0; scene < 4; ++scene) {
        pictures.push_back(renderedPicture({"starrynight", "--frames", "120", "--size", "320x240", "--seed", "1", "--set",
                                            "scene=" + std::to_string(scene)},
                                           dir.file("s" + std::to_string(scene) + ".png")));
        // A failed render gives an empty string, which would differ from the real pictures and so
        // pass the comparison below.
        ASSERT_FALSE(pictures.back().empty());
        for (int earlier = 0; earlier < scene; ++earlier) EXPECT_NE(pictures[earlier], pictures.back());
    }
}

// Works on a scratch copy of the module, so removing a picture leaves the built one whole for
// other tests. The extra environment entry replaces the module path this test program runs with,
// and names the folder that holds the copy.
TEST(StarryProgram, MissingMaskEndsTheRunWithStatusOneNamingThePicture) {
    ScratchDir dir;
    const std::filesystem::path module = std::filesystem::path(dir.path()) / "starrynight";
    std::filesystem::create_directories(module);
    std::filesystem::copy(std::string(LUMORA_TEST_MODULE_ROOT) + "/starrynight", module,
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(module / "Resources" / "yo_m_a.cmp");
    const ProgramResult result =
        runLumora({"render", "starrynight", "--frames", "5", "--size", "64x48", "--set", "scene=1", "--out",
                   dir.file("out.png")},
                  {"LUMORA_MODULE_PATH=" + dir.path() + ":"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("yo_m_a.cmp"), std::string::npos) << result.err;
}

TEST(StarryProgram, ImageToolDescribesAndExportsTheOneBitPictures) {
    ScratchDir dir;
    const ProgramResult info = runLumora({"image", "info", kResources + "/oo_a.cmp"});
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.out, kResources + "/oo_a.cmp: container, PNG, 640 x 480, 1 bit per sample\n");
    for (const char* name : {"si_a", "ha_l"}) {
        SCOPED_TRACE(name);
        const std::string out = dir.file(std::string(name) + ".png");
        const ProgramResult result = runLumora({"image", "unpack", kResources + "/" + name + ".cmp", out});
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string png = readFile(out);
        // A PNG has 8 signature bytes, then a header chunk of 8 + 13 + 4 bytes: 33 in all. Width
        // and height fill bytes 16 to 23, which puts the bit depth at 24 and the colour type at
        // 25.
        ASSERT_GT(png.size(), 33u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
        EXPECT_EQ(png[24], 1);  // bit depth
        EXPECT_EQ(png[25], 0);  // greyscale
    }
    // The masks are still unpacked as RGBA pictures.
    const std::string mask = dir.file("si_m_a.png");
    ASSERT_EQ(runLumora({"image", "unpack", kResources + "/si_m_a.cmp", mask}).status, 0);
    // Colour type 6 is truecolour with alpha.
    EXPECT_EQ(readFile(mask)[25], 6);
}

}  // namespace
