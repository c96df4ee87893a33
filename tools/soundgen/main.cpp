// SPDX-License-Identifier: MIT
// lumora-soundgen --aquarium DIR --fireworks DIR
// Synthesizes the sounds the modules ship with and writes them into their
// resource folders: aquarium "01".."11" (.mp3), fireworks "bomb1".."bomb3" (.aiff).

#include <cstdio>
#include <cstring>
#include <string>

#include "aiff_writer.h"
#include "mp3_writer.h"
#include "sounds.h"

namespace {

constexpr int kEffectKbps = 96;
constexpr int kBackgroundKbps = 128;

int usage() {
    std::fprintf(stderr, "usage: lumora-soundgen --aquarium DIR --fireworks DIR\n");
    // Bad arguments exit with 2, failed writes with 1, so a build script can tell them apart.
    return 2;
}

// Passes ok through so a caller can print and test in one expression. The error is taken by
// reference, so it shows what the writer call in the same argument list stored.
bool report(bool ok, const std::string& error) {
    if (!ok) std::fprintf(stderr, "lumora-soundgen: %s\n", error.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string aquarium, fireworks;
    for (int i = 1; i < argc; ++i) {
        // An option without a following value falls through to usage(). If one is repeated, the
        // last value wins.
        if (std::strcmp(argv[i], "--aquarium") == 0 && i + 1 < argc)
            aquarium = argv[++i];
        else if (std::strcmp(argv[i], "--fireworks") == 0 && i + 1 < argc)
            fireworks = argv[++i];
        else
            return usage();
    }
    // One folder is enough; an empty name counts as not given.
    if (aquarium.empty() && fireworks.empty()) return usage();

    std::string error;
    if (!aquarium.empty()) {
        // The first failure ends the run; sounds already written stay in place.
        for (const soundgen::Sound& s : soundgen::aquariumEffects())
            if (!report(soundgen::writeMp3(s, aquarium + "/" + s.name + ".mp3", kEffectKbps, error), error))
                return 1;
        soundgen::Sound background = soundgen::aquariumBackground();
        if (!report(soundgen::writeMp3(background, aquarium + "/" + background.name + ".mp3", kBackgroundKbps, error),
                    error))
            return 1;
    }
    if (!fireworks.empty()) {
        for (const soundgen::Sound& s : soundgen::fireworksBursts())
            if (!report(soundgen::writeAiff(s, fireworks + "/" + s.name + ".aiff", error), error)) return 1;
    }
    return 0;
}
