// make_seeds DIR: small SGI images, plain and run-length, 1 to 4 channels,
// bare and in containers, as the fuzzer's starting corpus.
#include <cstdio>
#include <string>

#include "saverkit/image_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    for (int channels = 1; channels <= 4; ++channels) {
        saverkit::SgiPicture picture{6, 3, channels, {}};
        for (int i = 0; i < 6 * 3 * channels; ++i) picture.samples.push_back(static_cast<uint8_t>(i < 8 ? 9 : i * 37));
        for (auto storage : {saverkit::SgiStorage::Plain, saverkit::SgiStorage::RunLength}) {
            const std::vector<uint8_t> image = saverkit::encodeSgi(picture, storage);
            const std::string name = dir + "/" + std::to_string(channels) +
                                     (storage == saverkit::SgiStorage::Plain ? "-plain" : "-rle");
            std::string error;
            if (!saverkit::writeFileAtomically(name + ".sgi", image, &error) ||
                !saverkit::writeFileAtomically(name + ".cmp", saverkit::packContainer(image), &error)) {
                std::fprintf(stderr, "make_seeds: %s\n", error.c_str());
                return 1;
            }
        }
    }
    return 0;
}
