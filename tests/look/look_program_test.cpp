// SPDX-License-Identifier: MIT
// The two looks as the lumora program shows them: the engine is the same in
// both, and the enhanced look draws at the display's rate.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "lumora_test.h"

namespace {
std::vector<std::string> withSettings(const ScratchDir& dir) { return {"XDG_CONFIG_HOME=" + dir.path()}; }

bool exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}
}  // namespace

TEST(LookProgram, TracesAreTheSameInBothLooks) {
    ScratchDir dir;
    auto env = withSettings(dir);
    const std::vector<std::vector<std::string>> traces = {
        {"trace", "message", "--frames", "40", "--seed", "2", "--size", "160x90"},
        {"trace", "fireworks", "--frames", "40", "--seed", "2", "--size", "160x90"},
        {"trace", "warp", "--frames", "40", "--seed", "2", "--size", "160x90"},
        {"trace", "starrynight", "--frames", "40", "--seed", "2", "--size", "160x90"},
    };
    for (const auto& args : traces) {
        auto withLook = [&](const char* look) {
            std::vector<std::string> a = args;
            a.insert(a.end(), {"--set", std::string("look=") + look});
            return runLumora(a, env);
        };
        ProgramResult classic = withLook("0");
        ASSERT_EQ(classic.status, 0) << args[1] << ": " << classic.err;
        ProgramResult enhanced = withLook("1");
        ASSERT_EQ(enhanced.status, 0) << args[1] << ": " << enhanced.err;
        EXPECT_FALSE(classic.out.empty()) << args[1];
        EXPECT_EQ(classic.out, enhanced.out) << args[1];
    }
}

TEST(LookProgram, RenderAtARateWritesThatManyPicturesASimulatedSecondAndTheyMove) {
    ScratchDir dir;
    ProgramResult r = runLumora({"render", "circles", "--rate", "60", "--frames", "60", "--size", "96x54", "--seed", "4",
                                 "--out", dir.file("frames"), "--every", "1"},
                                withSettings(dir));
    ASSERT_EQ(r.status, 0) << r.err;
    char name[32];
    std::string previous;
    int same = 0;
    for (int i = 1; i <= 60; ++i) {
        std::snprintf(name, sizeof name, "frames/%06d.png", i);
        const std::string picture = readFile(dir.file(name));
        ASSERT_FALSE(picture.empty()) << name;
        if (picture == previous) ++same;
        previous = picture;
    }
    EXPECT_FALSE(exists(dir.file("frames/000061.png")));
    // The discs glide between the engine's ten frames a second: every picture differs from the one before.
    EXPECT_EQ(same, 0);
}
