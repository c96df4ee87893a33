// SPDX-License-Identifier: MIT
// Decoding a 512 x 512 RGBA container, the size of the largest artwork.
//   image_bench --benchmark_filter=Decode
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "saverkit/image.h"
#include "saverkit/image_writer.h"

namespace {

// Flat areas, gradients and noise, roughly like drawn artwork.
saverkit::SgiPicture artworkLike(int size) {
    saverkit::SgiPicture p{size, size, 4, {}};
    // The fixed seed gives the same picture in every run, so timings compare.
    uint32_t noise = 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            noise = noise * 1664525u + 1013904223u;
            // With size 512 this holds for y from 385 to 511: 127 rows of zeros, which make long
            // runs. Elsewhere about one pixel in 16 has its top four noise bits clear, and the
            // jump from 40 to 255 breaks the second channel's runs.
            const bool sky = y > size * 3 / 4;
            const bool speckle = (noise >> 28) == 0;
            // At 512 this ramp ends at 511 / 2 = 255, the most a byte holds; a larger size would
            // wrap it.
            p.samples.push_back(static_cast<uint8_t>(sky ? 0 : x / 2));
            p.samples.push_back(static_cast<uint8_t>(sky ? 0 : (speckle ? 255 : 40)));
            p.samples.push_back(static_cast<uint8_t>(sky ? 0 : y / 3));
            p.samples.push_back(static_cast<uint8_t>(sky ? 0 : 255));
        }
    return p;
}

class ContainerFile {
public:
    ContainerFile(saverkit::SgiStorage storage) {
        const auto image = saverkit::encodeSgi(artworkLike(512), storage);
        // The process id and the suffix keep concurrent runs and the two storages from overwriting
        // each other's file.
        path_ = std::string("/tmp/lumora-image-bench-") + std::to_string(getpid()) +
                (storage == saverkit::SgiStorage::RunLength ? "-rle.cmp" : "-plain.cmp");
        std::string error;
        if (!saverkit::writeFileAtomically(path_, saverkit::packContainer(image), &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
    }
    ~ContainerFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void decode(benchmark::State& state, saverkit::SgiStorage storage) {
    ContainerFile file(storage);
    for (auto _ : state) {
        int w, h, c;
        // The caller owns the pixels, so each pass frees them, inside the timing; free accepts the
        // null of a failed decode.
        unsigned char* pixels = saverkit::ftc_read_texture_cmp(file.path().c_str(), &w, &h, &c);
        if (!pixels) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(pixels);
        std::free(pixels);
    }
    // Counts decoded bytes, 1 048 576 a pass, not file bytes, so the rates of both storages
    // compare directly.
    state.SetBytesProcessed(state.iterations() * 512 * 512 * 4);
}

void BM_DecodeRunLength512Rgba(benchmark::State& state) { decode(state, saverkit::SgiStorage::RunLength); }
void BM_DecodePlain512Rgba(benchmark::State& state) { decode(state, saverkit::SgiStorage::Plain); }

void BM_EncodeRunLength512Rgba(benchmark::State& state) {
    // Made before the loop, so only encoding and packing are timed.
    const saverkit::SgiPicture picture = artworkLike(512);
    for (auto _ : state) {
        auto packed = saverkit::packContainer(saverkit::encodeSgi(picture, saverkit::SgiStorage::RunLength));
        benchmark::DoNotOptimize(packed.data());
    }
}

}  // namespace

BENCHMARK(BM_DecodeRunLength512Rgba)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePlain512Rgba)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeRunLength512Rgba)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
