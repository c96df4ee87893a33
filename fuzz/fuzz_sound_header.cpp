// SPDX-License-Identifier: MIT
// The AIFF and WAV header check that stands before the audio library: any
// bytes give an answer, and a refusal always says why.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "saverkit/sound_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem;
    if (!saverkit::sound::checkSoundHeaderBytes(data, size, &problem) && problem.empty()) std::abort();
    return 0;
}
