// SPDX-License-Identifier: MIT
// How long loading the aquarium's eleven sounds takes and how much memory the
// channel engine then holds; and the same for one hour-long file through the
// single-sound engine, which streams it.

#include <benchmark/benchmark.h>
#include <lame/lame.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "saverkit/sound.h"

namespace {

const std::string kAquarium = std::string(LUMORA_BENCH_MODULE_ROOT) + "/aquarium/Resources/";

// Divides the bytes malloc reports as in use by 1048576, so the result is in MiB; callers subtract
// two readings to get what a load left allocated.
double heapMegabytes() { return static_cast<double>(mallinfo2().uordblks) / (1 << 20); }

void BM_LoadAllAquariumSounds(benchmark::State& state) {
    namespace engine = saverkit::sound::channel;
    // The final 0 keeps a driver already set in the environment. This has to come before
    // SoundEngineInit, since SDL reads the variable when it opens audio.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!engine::SoundEngineInit()) {
        state.SkipWithError("no audio device");
        return;
    }
    double held = 0;
    for (auto _ : state) {
        double before = heapMegabytes();
        for (int n = 1; n <= 11; ++n) {
            char name[8];
            // Two digits with a leading zero: 1 gives "01", 11 gives "11".
            std::snprintf(name, sizeof name, "%02d", n);
            if (engine::SoundInitByNSString(kAquarium + name + ".mp3", 128) < 0) {
                state.SkipWithError("a sound did not load (build the lumora_sounds target)");
                return;
            }
        }
        // Measuring the heap and unloading stay outside the timed part. Each round overwrites
        // held, so the counter shows the last round, and ending every channel lets the next round
        // load afresh.
        state.PauseTiming();
        held = heapMegabytes() - before;
        for (int ch = 0; ch < saverkit::sound::kChannelCount; ++ch) engine::SoundEnd(ch);
        state.ResumeTiming();
    }
    state.counters["held_MiB"] = held;
    engine::SoundEngineClear();
}
BENCHMARK(BM_LoadAllAquariumSounds)->Unit(benchmark::kMillisecond)->Iterations(20);

// An hour of silence as MP3 in a temporary file, made once: a 10 s stream
// encoded without an info frame, so copies of it play on one into the next.
std::string hourLongMp3() {
    // Filled only on success, so a failed attempt is tried again at the next call.
    static std::string path;
    if (!path.empty()) return path;
    lame_global_flags* gf = lame_init();
    lame_set_in_samplerate(gf, 8000);
    lame_set_out_samplerate(gf, 8000);
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, 8);
    lame_set_bWriteVbrTag(gf, 0);
    std::vector<short> pcm(8000 * 10, 0);
    std::vector<unsigned char> mp3(pcm.size() + 7200);
    // A failure travels on as -1 through n and m, so lame_close runs before the function returns
    // on it. The right channel is null because the stream is mono.
    int n = lame_init_params(gf) < 0 ? -1
            : lame_encode_buffer(gf, pcm.data(), nullptr, static_cast<int>(pcm.size()), mp3.data(),
                                 static_cast<int>(mp3.size()));
    // Flushing appends the encoder's last frames right after the first n bytes, giving n + m bytes
    // in all.
    int m = n < 0 ? -1 : lame_encode_flush(gf, mp3.data() + n, static_cast<int>(mp3.size()) - n);
    lame_close(gf);
    if (m < 0) return "";
    char name[] = "/tmp/lumora-bench-hour-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) return "";
    std::FILE* out = fdopen(fd, "wb");
    // 360 copies of 10 s make 3600 s.
    for (int copy = 0; copy < 360; ++copy) std::fwrite(mp3.data(), 1, static_cast<std::size_t>(n + m), out);
    std::fclose(out);
    path = name;
    // Registered after the static path was constructed, so at exit it runs before that string is
    // destroyed.
    std::atexit([] { std::remove(path.c_str()); });
    return path;
}

void BM_LoadHourLongFile(benchmark::State& state) {
    namespace engine = saverkit::sound::single;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Made ahead of the loop, so encoding and writing are not timed.
    std::string path = hourLongMp3();
    if (path.empty()) {
        state.SkipWithError("cannot make the hour-long file");
        return;
    }
    if (!engine::SoundEngineInit()) {
        state.SkipWithError("no audio device");
        return;
    }
    double held = 0;
    for (auto _ : state) {
        double before = heapMegabytes();
        // Success is tested as true here, whereas the channel engine signals failure with a
        // negative number.
        if (!engine::SoundInitByNSString(path, 128)) {
            state.SkipWithError("the hour-long file did not load");
            return;
        }
        state.PauseTiming();
        held = heapMegabytes() - before;
        engine::SoundEnd();
        state.ResumeTiming();
    }
    state.counters["held_MiB"] = held;
    engine::SoundEngineClear();
}
BENCHMARK(BM_LoadHourLongFile)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
