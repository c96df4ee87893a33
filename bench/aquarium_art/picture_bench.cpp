// SPDX-License-Identifier: MIT
// What one aquarium frame picture costs to make, creature by creature:
// drawing it, and packing it as the build does (run-length rows, zlib).
// Multiply by a group's count for the build's share of each creature.

#include <benchmark/benchmark.h>

#include "aquarium_artwork.h"
#include "saverkit/image_writer.h"

namespace {

void drawAndPack(benchmark::State& state, const std::string& group) {
    const std::vector<lumora_art::ArtworkPicture> pictures = lumora_art::aquariumArtwork(group);
    size_t next = 0, bytes = 0;
    for (auto _ : state) {
        const auto& picture = pictures[next++ % pictures.size()];
        const saverkit::SgiPicture sgi = lumora_art::renderArtwork(picture);
        const std::vector<uint8_t> packed =
            saverkit::packContainer(saverkit::encodeSgi(sgi, saverkit::SgiStorage::RunLength));
        bytes += packed.size();
        benchmark::DoNotOptimize(packed.data());
    }
    state.counters["pictures_in_group"] = static_cast<double>(pictures.size());
    state.counters["packed_kB"] = benchmark::Counter(static_cast<double>(bytes) / 1000, benchmark::Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv) {
    for (const std::string& group : lumora_art::aquariumArtworkGroups())
        benchmark::RegisterBenchmark(("DrawAndPack/" + group).c_str(), drawAndPack, group)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
