// SPDX-License-Identifier: MIT
#pragma once
// A folder of hostile inputs, made afresh for each test program by code (not
// committed as files): pictures that lie about their size, sounds whose
// headers cannot be played, a FIFO, symbolic links that loop or lead nowhere,
// and settings folders whose store is not a file.

#include <string>

#include "lumora_test.h"

namespace hostile {

class HostileFolder {
public:
    HostileFolder();
    // "<folder>/name"
    std::string file(const std::string& name) const { return dir_.file(name); }
    const std::string& path() const { return dir_.path(); }
    // Replaces every "{F}" in text with the folder's path.
    std::string expand(const std::string& text) const;

private:
    ScratchDir dir_;
};

// An AIFF file of 16-bit samples with the header fields given.
std::string aiffBytes(int channels, double sampleRate, int frames);
// A WAV file of 16-bit PCM with the header fields given.
std::string wavBytes(int channels, unsigned sampleRate, int frames);
// A small, valid container holding a 4 x 4 RGBA picture.
std::string goodContainerBytes();

void writeFile(const std::string& path, const std::string& bytes);

}  // namespace hostile
