// SPDX-License-Identifier: MIT
// lumora_artwork ROOT ID...: draws every picture of the artwork table and
// writes it, packed as a run-length SGI image in a container, to
// ROOT/<module>/Resources/<name>.cmp. The IDs ("fireworks/suimen") are the
// outputs the build expects; the table must hold exactly those.
//
// lumora_artwork --group NAME --stamp FILE ROOT: draws one group of the
// aquarium's frame pictures ("fish_a", "shark", ...) the same way, then
// writes FILE listing the pictures written, one "frame index<TAB>path" a
// line (what the review scripts read to find a frame's picture); the build
// redraws a group only when that file is older than the group's sources.
// lumora_artwork --groups prints the group names.

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "aquarium/aquarium_artwork.h"
#include "artwork.h"
#include "saverkit/image_writer.h"

namespace {

bool writePicture(const lumora_art::ArtworkPicture& picture, const std::filesystem::path& root, std::string* error) {
    const saverkit::SgiPicture sgi = lumora_art::renderArtwork(picture);
    const std::vector<uint8_t> image = saverkit::encodeSgi(sgi, saverkit::SgiStorage::RunLength);
    if (image.empty()) {
        *error = lumora_art::artworkId(picture) + ": picture dimensions are not drawable";
        return false;
    }
    const std::vector<uint8_t> container = saverkit::packContainer(image);
    const std::filesystem::path folder = root / picture.module / "Resources";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        *error = folder.string() + ": " + ec.message();
        return false;
    }
    return saverkit::writeFileAtomically((folder / (std::string(picture.name) + ".cmp")).string(), container, error);
}

// The cores this process may run on (fewer than the machine's under taskset).
unsigned usableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Pictures are independent: draw them on every usable core.
bool drawAll(const std::vector<lumora_art::ArtworkPicture>& table, const std::filesystem::path& root) {
    std::atomic<size_t> nextPicture{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        for (size_t i; (i = nextPicture++) < table.size();) {
            std::string error;
            if (!writePicture(table[i], root, &error)) {
                std::fprintf(stderr, "lumora_artwork: %s\n", error.c_str());
                failed = true;
            }
        }
    };
    const unsigned threads = std::min<unsigned>(usableCores(), 16);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    return !failed;
}

int drawGroup(const std::string& group, const std::filesystem::path& stamp, const std::filesystem::path& root) {
    const std::vector<lumora_art::ArtworkPicture> pictures = lumora_art::aquariumArtwork(group);
    if (pictures.empty()) {
        std::fprintf(stderr, "lumora_artwork: no group of pictures is called \"%s\"\n", group.c_str());
        return 2;
    }
    if (!drawAll(pictures, root)) return 1;
    std::string listing;
    for (const auto& picture : pictures)
        listing += std::to_string(picture.frame) + "\t" +
                   (root / picture.module / "Resources" / (std::string(picture.name) + ".cmp")).string() + "\n";
    std::string error;
    if (!saverkit::writeFileAtomically(stamp.string(), {reinterpret_cast<const uint8_t*>(listing.data()), listing.size()},
                                       &error)) {
        std::fprintf(stderr, "lumora_artwork: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--groups") == 0) {
        for (const std::string& group : lumora_art::aquariumArtworkGroups()) std::printf("%s\n", group.c_str());
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--group") == 0) {
        if (argc != 6 || std::strcmp(argv[3], "--stamp") != 0) {
            std::fprintf(stderr, "usage: lumora_artwork --group NAME --stamp FILE ROOT\n");
            return 2;
        }
        return drawGroup(argv[2], argv[4], argv[5]);
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: lumora_artwork ROOT MODULE/NAME...\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::set<std::string> expected(argv + 2, argv + argc);
    const std::vector<lumora_art::ArtworkPicture> table = lumora_art::artworkTable();

    std::set<std::string> drawn;
    for (const auto& picture : table) drawn.insert(lumora_art::artworkId(picture));
    bool consistent = true;
    for (const std::string& id : expected)
        if (!drawn.count(id)) {
            std::fprintf(stderr, "lumora_artwork: %s is expected but no drawing makes it\n", id.c_str());
            consistent = false;
        }
    for (const std::string& id : drawn)
        if (!expected.count(id)) {
            std::fprintf(stderr, "lumora_artwork: %s is drawn but not declared as an output of the build\n",
                         id.c_str());
            consistent = false;
        }
    if (!consistent) return 1;

    return drawAll(table, root) ? 0 : 1;
}
