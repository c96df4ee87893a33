// SPDX-License-Identifier: MIT
// lumora_starrynight_art ROOT ID...: draws the starry night skylines and
// writes each picture to ROOT/<module>/Resources/<name>.cmp. The IDs
// ("starrynight/si_m_a") are the outputs the build expects; the drawings must
// make exactly those.

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "starrynight_art.h"

// Compares the requested IDs with the drawings' own list, then draws the pictures in parallel, one
// thread each, and writes them one after another. Nothing is drawn or written if the lists differ.
// The exit code is 2 without a ROOT, 1 for a mismatch or a failed picture, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: lumora_starrynight_art ROOT MODULE/NAME...\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // As sets, order and repeats don't matter; with ROOT alone this one is empty.
    const std::set<std::string> expected(argv + 2, argv + argc);
    const std::vector<std::string> ids = lumora_art::skylineFileIds();
    if (expected != std::set<std::string>(ids.begin(), ids.end())) {
        std::fprintf(stderr, "lumora_starrynight_art: the build's list of skyline pictures and the drawings differ\n");
        return 1;
    }
    // Sized before the threads start, so each fills its own element without a lock.
    std::vector<lumora_art::SkylineFile> files(ids.size());
    std::vector<std::thread> pool;
    for (size_t i = 0; i < ids.size(); ++i)
        pool.emplace_back([&, i] { files[i] = lumora_art::drawSkylineFile(ids[i]); });
    for (std::thread& t : pool) t.join();

    bool failed = false;
    for (const auto& file : files) {
        // "starrynight/si_m_a" splits into the folder ROOT/starrynight/Resources and the file
        // si_m_a.cmp.
        const auto slash = file.id.find('/');
        const std::filesystem::path folder = root / file.id.substr(0, slash) / "Resources";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::string error;
        if (file.bytes.empty()) {
            error = file.id + ": the picture could not be encoded";
        } else if (ec) {
            error = folder.string() + ": " + ec.message();
        } else {
            saverkit::writeFileAtomically((folder / (file.id.substr(slash + 1) + ".cmp")).string(), file.bytes, &error);
        }
        if (!error.empty()) {
            std::fprintf(stderr, "lumora_starrynight_art: %s\n", error.c_str());
            // The loop carries on, so one run reports every picture that fails.
            failed = true;
        }
    }
    return failed ? 1 : 0;
}
