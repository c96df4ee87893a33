// lumora_artwork ROOT ID...: draws every picture of the artwork table and
// writes it, packed as a run-length SGI image in a container, to
// ROOT/<module>/Resources/<name>.cmp. The IDs ("fireworks/suimen") are the
// outputs the build expects; the table must hold exactly those.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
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

    // Pictures are independent: draw them on every core.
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
    const unsigned threads = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(), 16));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    return failed ? 1 : 0;
}
