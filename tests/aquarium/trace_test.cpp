// SPDX-License-Identifier: MIT
// `lumora trace aquarium`: the tank printed tick by tick.
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "fish_records.h"
#include "lumora_test.h"
#include "trace_command.h"

using namespace aquarium;

// Checks the trace command by the text it prints. The first three tests run it through runLumora
// and look at exit status, output and error text. The last calls runTrace in this process, because
// it compares the printed numbers with the fishdata records still in memory afterwards. Output is
// cut into lines, and jsonField picks single values out of them.
TEST(Trace, PrintsEverySlotAfterEveryTickAndTheCacheWhenAsked) {
    ScratchSettings scratch;
    const ProgramResult r = runLumora({"trace", "aquarium", "--ticks", "3", "--seed", "7", "--cache"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> out = splitLines(r.out);
    ASSERT_EQ(out.size(), 3u * 13u);  // 12 slots by default, then the cache line
    for (std::size_t i = 0; i < out.size(); ++i) {
        const long tick = static_cast<long>(i / 13) + 1;
        EXPECT_EQ(jsonField(out[i], "tick"), std::to_string(tick));
        if (i % 13 == 12) {
            EXPECT_NE(out[i].find("\"loaded\":["), std::string::npos) << out[i];
            EXPECT_NE(out[i].find("\"released\":["), std::string::npos) << out[i];
        } else {
            EXPECT_EQ(jsonField(out[i], "slot"), std::to_string(i % 13));
            for (const char* name : {"flgUse", "flgStop", "x", "y", "z", "offy", "angle", "speed", "kind",
                                     "state", "step", "subStep", "frame", "timer", "phase"}) {
                EXPECT_FALSE(jsonField(out[i], name).empty()) << name << " missing in " << out[i];
            }
        }
    }
    // Every creature shows a new frame on the first tick, so the cache loads some.
    EXPECT_EQ(out[12].find("\"loaded\":[]"), std::string::npos);

    // The same seed has to repeat the whole output byte for byte.
    const ProgramResult again = runLumora({"trace", "aquarium", "--ticks", "3", "--seed", "7", "--cache"});
    EXPECT_EQ(again.out, r.out);
}

TEST(Trace, SetOverridesTheStoredSettings) {
    ScratchSettings scratch;
    const ProgramResult one = runLumora({"trace", "aquarium", "--ticks", "2", "--set", "Count=1"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(splitLines(one.out).size(), 2u);
    // In this spelling only the first '=' ends the option name; the second belongs to the setting.
    const ProgramResult none = runLumora({"trace", "aquarium", "--ticks", "2", "--set=Count=0"});
    ASSERT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.out, "");
}

TEST(Trace, RejectsBadArguments) {
    // In order: a missing value, a negative and a non-numeric tick count, a non-numeric seed, a
    // setting without a value, an unknown setting and an unknown option.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--ticks"}, {"--ticks", "-1"}, {"--ticks", "ten"}, {"--seed", "x"}, {"--set", "Count"},
             {"--set", "Wobble=1"}, {"--frames", "3"}}) {
        std::vector<std::string> full{"trace", "aquarium"};
        full.insert(full.end(), args.begin(), args.end());
        const ProgramResult r = runLumora(full);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(r.err.empty());
    }
}

TEST(Trace, FloatsReadBackToTheTanksOwnValues) {
    ScratchSettings scratch;
    TraceOptions options;
    options.ticks = 200;
    options.seeded = true;
    options.seed = 11;
    options.settings = {{"Count", 24.0f}};
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    ASSERT_EQ(runTrace(options, out, stderr), 0);
    // open_memstream brings text and size up to date only on a flush or close, so the close comes
    // before the string is built. The buffer is then the caller's to free.
    std::fclose(out);
    const std::vector<std::string> out200 = splitLines(std::string(text, size));
    std::free(text);
    ASSERT_EQ(out200.size(), 200u * 24u);
    // The last tick's lines against the records the run left behind.
    for (int slot = 0; slot < kFishSlots; ++slot) {
        const std::string& line = out200[199 * 24 + slot];
        const fishrec& f = fishdata[slot];
        SCOPED_TRACE(line);
        // Compared exactly, not nearly: the text must carry enough digits for strtof to give back
        // the same float.
        EXPECT_EQ(std::strtof(jsonField(line, "x").c_str(), nullptr), f.x);
        EXPECT_EQ(std::strtof(jsonField(line, "y").c_str(), nullptr), f.y);
        EXPECT_EQ(std::strtof(jsonField(line, "angle").c_str(), nullptr), f.angle);
        EXPECT_EQ(std::strtof(jsonField(line, "offy").c_str(), nullptr), f.offy);
        EXPECT_EQ(std::strtof(jsonField(line, "speed").c_str(), nullptr), f.speed);
        EXPECT_EQ(jsonField(line, "frame"), std::to_string(f.frame));
    }
}
