// SPDX-License-Identifier: MIT
// The sounds the build synthesizes for the aquarium and fireworks modules.

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "lumora_test.h"
#include "sound_test_files.h"

namespace {

// Checks the built sound files of the aquarium and fireworks modules against one shared list. Each
// file is decoded through SDL_mixer into 16-bit samples, from which the tests measure length,
// loudness and, for the long background sound, how well its end meets its start. Other tests
// compare the raw file bytes, with each other and with a fresh run of the generator.
const std::string kModules = LUMORA_TEST_MODULE_ROOT;

// The list fills this by position, so the order of the fields matters.
struct Shipped {
    std::string module, name, type;
    double minSeconds, maxSeconds;
    std::string path() const { return kModules + "/" + module + "/Resources/" + name + "." + type; }
};

// Returns 10 + 1 + 3 = 14 entries in a fixed order, which lets a test pair an index into its own
// results with the same index here.
std::vector<Shipped> shippedSounds() {
    std::vector<Shipped> all;
    for (const char* n : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"})
        all.push_back({"aquarium", n, "mp3", 1.0, 4.0});
    all.push_back({"aquarium", "11", "mp3", 30.0, 60.0});
    for (const char* n : {"bomb1", "bomb2", "bomb3"}) all.push_back({"fireworks", n, "aiff", 1.0, 6.0});
    return all;
}

// The decoded samples of a sound as the mixer holds them (signed 16-bit).
struct Decoded {
    // Left and right samples alternate, so one frame is two neighbouring entries when channels is
    // 2.
    std::vector<std::int16_t> samples;
    int channels = 0;
    double seconds = 0;
};

class ShippedSounds : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Loading converts the file to the open device's format, so lengths are worked out from the
    // device's rate and channels, not the file's. At 44100 Hz in stereo, 88200 samples make one
    // second. A file that fails to load gives an empty result, which callers must check for.
    static Decoded decode(const std::string& path) {
        Decoded d;
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (chunk == nullptr || format != AUDIO_S16SYS) return d;
        const auto* s = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        // alen counts bytes, and each sample takes two.
        d.samples.assign(s, s + chunk->alen / 2);
        d.channels = channels;
        d.seconds = static_cast<double>(d.samples.size()) / channels / frequency;
        Mix_FreeChunk(chunk);
        return d;
    }
};

TEST_F(ShippedSounds, AllDecodeToAudibleSoundsOfTheirLengthsAndFitTheBudget) {
    std::uintmax_t total = 0;
    for (const Shipped& s : shippedSounds()) {
        SCOPED_TRACE(s.path());
        ASSERT_TRUE(std::filesystem::is_regular_file(s.path()));
        total += std::filesystem::file_size(s.path());
        Decoded d = decode(s.path());
        ASSERT_FALSE(d.samples.empty()) << Mix_GetError();
        EXPECT_GE(d.seconds, s.minSeconds - 0.05);
        EXPECT_LE(d.seconds, s.maxSeconds + 0.1);
        int peak = 0;
        // Widening to int first lets -32768 become 32768, which then counts as clipped.
        for (std::int16_t v : d.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 32767 / 8) << "too quiet";
        EXPECT_LT(peak, 32767) << "clipped";
    }
    // The budget is 3 MiB, 3145728 bytes, for all the files together.
    EXPECT_LT(total, 3u << 20);
}

TEST_F(ShippedSounds, AreAllDifferent) {
    std::vector<std::string> contents;
    for (const Shipped& s : shippedSounds()) contents.push_back(readFile(s.path()));
    for (std::size_t i = 0; i < contents.size(); ++i)
        for (std::size_t j = i + 1; j < contents.size(); ++j)
            EXPECT_NE(contents[i], contents[j]) << shippedSounds()[i].name << " and " << shippedSounds()[j].name;
}

// The aquarium restarts its background only once a poll has seen it end, so
// every restart leaves a pause of a frame or more: both ends must be near
// silent for that pause to go unheard, and the end must still meet the start.
TEST_F(ShippedSounds, BackgroundRestartsWithoutAnAudibleSeam) {
    Decoded d = decode(kModules + "/aquarium/Resources/11.mp3");
    ASSERT_EQ(d.channels, 2);
    ASSERT_GT(d.samples.size(), 4u);
    auto rms = [&](std::size_t from, std::size_t count) {
        double sum = 0;
        for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(d.samples[i]) * d.samples[i];
        return std::sqrt(sum / static_cast<double>(count));
    };
    const std::size_t edge = 2 * 882;  // 20 ms of both channels
    const double body = rms(0, d.samples.size());
    EXPECT_LT(rms(0, edge), 0.1 * body) << "the background starts loud";
    EXPECT_LT(rms(d.samples.size() - edge, edge), 0.1 * body) << "the background ends loud";
    // The jump from the last frame back to the first, against an ordinary step.
    double step = 0;
    // Even indices are the left channel, so this averages the left channel's change from one frame
    // to the next.
    for (std::size_t i = 2; i < d.samples.size(); i += 2) step += std::abs(d.samples[i] - d.samples[i - 2]);
    step /= static_cast<double>(d.samples.size() / 2);
    for (int c = 0; c < 2; ++c) {
        // Each channel is compared with itself: size - 2 + c is its sample in the last frame. With
        // an average step of 100 the jump may be up to 416; the added 16 keeps the limit from
        // vanishing in very quiet sound.
        double seam = std::abs(d.samples[c] - d.samples[d.samples.size() - 2 + c]);
        EXPECT_LT(seam, 4 * step + 16) << "channel " << c;
    }
}

TEST(SoundGenerator, WritesTheSameBytesEveryTime) {
    ScratchDir dir;
    // Both modules can write to one directory because none of their file names coincide.
    ASSERT_EQ(runProgram({LUMORA_SOUNDGEN_PROGRAM, "--aquarium", dir.path(), "--fireworks", dir.path()}), 0);
    for (const Shipped& s : shippedSounds()) {
        std::string fresh = readFile(dir.file(s.name + "." + s.type));
        EXPECT_FALSE(fresh.empty()) << s.name;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing the binary contents.
        EXPECT_TRUE(fresh == readFile(s.path())) << s.name << " differs from the build's copy";
    }
}

}  // namespace
