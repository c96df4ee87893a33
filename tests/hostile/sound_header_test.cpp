// SPDX-License-Identifier: MIT
// The header check in front of the audio library, case by case.
#include <gtest/gtest.h>

#include "hostile_fixtures.h"
#include "saverkit/sound_header.h"

namespace {

using hostile::aiffBytes;
using hostile::wavBytes;

// Works on its own copy, so a shared sample such as `aiff` stays intact for the other rows. The
// length is unchanged as long as `at` is below the size; past the end, replace throws
// std::out_of_range.
std::string withByte(std::string bytes, size_t at, char value) {
    bytes.replace(at, 1, 1, value);
    return bytes;
}

TEST(SoundHeader, RefusesWhatTheLibraryCannotPlayAndPassesTheRest) {
    const std::string aiff = aiffBytes(2, 44100, 10);
    // Offsets follow the chunk layout: 12 bytes of file header, then COMM with 8 bytes of header
    // and 18 of data, so 12 + 26 ends right after COMM and 30 falls inside it. Byte 12 + 8 + 6 + 1
    // = 27 is the low byte of the big-endian sample size; WAV bytes 32 and 33 hold the frame size.
    const struct {
        const char* name;
        std::string bytes;
        std::string problem;  // "" when it may be played
    } cases[] = {
        {"stereo AIFF", aiff, ""},
        {"mono WAV", wavBytes(1, 22050, 10), ""},
        {"32 channels", aiffBytes(32, 8000, 2), ""},
        {"33 channels", aiffBytes(33, 8000, 2), "the AIFF header says 33 channels"},
        {"negative channels", aiffBytes(-2, 8000, 2), "the AIFF header says -2 channels"},
        {"rate too high", aiffBytes(1, 1e9, 2), "the AIFF header says a sample rate of 1e+09 Hz"},
        {"rate below 1 kHz", wavBytes(1, 999, 2), "the WAV header says a sample rate of 999 Hz"},
        {"no sound data", aiff.substr(0, 12 + 26), "the AIFF file has no sound data chunk"},
        {"format chunk cut short", aiff.substr(0, 30), "the AIFF chunk \"COMM\" runs past the end of the file"},
        {"sound data cut short", aiff.substr(0, aiff.size() - 7), ""},
        {"0-bit samples", withByte(aiff, 12 + 8 + 6 + 1, 0), "the AIFF header says 0-bit samples"},
        {"WAV frames of 0 bytes", withByte(withByte(wavBytes(1, 22050, 2), 32, 0), 33, 0), "the WAV header says frames of 0 bytes"},
        {"not AIFF or WAV", "ID3\x04 an mp3 file", ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        std::string problem;
        const bool playable = saverkit::sound::checkSoundHeaderBytes(
            reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), &problem);
        EXPECT_EQ(playable, c.problem.empty()) << c.name << ": " << problem;
        // Compares only a prefix, so a message may go on after the expected text. For playable
        // rows the prefix is empty and the check above decides.
        EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem) << c.name;
    }
}

}  // namespace
