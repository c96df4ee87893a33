// SPDX-License-Identifier: MIT
// lumora bench MODULE: draws frames headless on the render path and prints
// what they cost: wall time per frame, the CPU time of the whole process,
// peak resident memory and the time from start to the first finished frame.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "command_registry.h"
#include "exit_status.h"
#include "headless_run.h"
#include "command_line.h"
#include "options.h"

namespace {
using SteadyClock = std::chrono::steady_clock;

// Taken while the program's static objects are made, before main runs: the
// nearest this program can see of its own start.
const SteadyClock::time_point processStart = SteadyClock::now();

int usage(const std::string& message) { return reportUsage("bench", message); }

// User and system time together, counted since the process began; a stretch of work is measured as
// the difference of two readings.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);  // every thread of the process
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Linux gives ru_maxrss in KiB. It is the highest value of the process's whole life, so set-up and
// warm-up count too.
long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double elapsedMs(SteadyClock::time_point from, SteadyClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The value at or below which a share q of the sorted times lies (nearest rank).
double percentile(const std::vector<double>& sorted, double q) {
    // Must come before the clamp, whose lower bound of 1 would exceed an upper bound of 0.
    if (sorted.empty()) return 0;
    // Adding just under 1 before the cast rounds a fraction up and leaves a whole number alone:
    // the median of 5 times gives 2.5 + 0.999999, so rank 3, the middle one.
    std::size_t rank = static_cast<std::size_t>(q * static_cast<double>(sorted.size()) + 0.999999);
    rank = std::clamp<std::size_t>(rank, 1, sorted.size());
    return sorted[rank - 1];
}

// The result of one run, filled by benchCommand and printed by printText or printJson. The CPU
// figures cover the counted frames only, while peakKiB and firstFrameMs reach back to the start of
// the process.
struct BenchFigures {
    std::string module;
    int width = 0, height = 0;
    long long frames = 0, warmup = 0;
    double meanMs = 0, medianMs = 0, p95Ms = 0, p99Ms = 0;
    double cpuSeconds = 0, cpuMsPerFrame = 0;
    long peakKiB = 0;
    double firstFrameMs = 0;
};

void printText(const BenchFigures& f) {
    std::printf("module            %s\n", f.module.c_str());
    std::printf("size              %dx%d\n", f.width, f.height);
    std::printf("frames            %lld (after %lld warm-up)\n", f.frames, f.warmup);
    std::printf("wall per frame    mean %.3f ms, median %.3f ms, p95 %.3f ms, p99 %.3f ms\n", f.meanMs, f.medianMs,
                f.p95Ms, f.p99Ms);
    std::printf("cpu               %.3f s in all, %.3f ms per frame\n", f.cpuSeconds, f.cpuMsPerFrame);
    std::printf("peak memory       %.1f MiB\n", static_cast<double>(f.peakKiB) / 1024.0);
    std::printf("first frame       %.1f ms after start\n", f.firstFrameMs);
}

void printJson(const BenchFigures& f) {
    std::printf(
        "{\"module\":\"%s\",\"width\":%d,\"height\":%d,\"frames\":%lld,\"warmup\":%lld,"
        "\"wall_ms\":{\"mean\":%.4f,\"median\":%.4f,\"p95\":%.4f,\"p99\":%.4f},"
        "\"cpu_seconds\":%.4f,\"cpu_ms_per_frame\":%.4f,\"peak_rss_kib\":%ld,\"first_frame_ms\":%.2f}\n",
        f.module.c_str(), f.width, f.height, f.frames, f.warmup, f.meanMs, f.medianMs, f.p95Ms, f.p99Ms,
        f.cpuSeconds, f.cpuMsPerFrame, f.peakKiB, f.firstFrameMs);
}

// Checks all arguments before opening the headless run, then draws the first frame, the rest of
// the warm-up and the counted frames. Figures are printed only when every frame succeeded.
int benchCommand(int argc, char** argv) {
    CommandLine line("bench");
    CommonRunFlags common;
    CommonRunOptions options;
    std::optional<std::string> framesText, warmupText;
    bool json = false;
    declareCommonRunOptions(line, &common, &options.module);
    declareRateOption(line, &common);
    line.text("--frames", &framesText, "a whole number of at least 1");
    line.text("--warmup", &warmupText, "a whole number");
    line.flag("--json", &json);
    // Success is status 0, so a nonzero one has already printed its line and is passed straight
    // on.
    if (int status = line.parse(argc, argv)) return status;
    if (int status = takeCommonRunOptions(line, common, &options)) return status;
    long long frames = 300, warmup = 10;
    if (framesText) {
        auto n = parseInteger(*framesText, 1, 100000000);
        if (!n) return line.refuse("--frames");
        frames = *n;
    }
    if (warmupText) {
        auto n = parseInteger(*warmupText, 0, 100000000);
        if (!n) return line.refuse("--warmup");
        warmup = *n;
    }
    if (options.module.empty()) return usage("which module? (see lumora list)");

    HeadlessRun run;
    int status = run.open("bench", options);
    if (status != kExitOk) return status;

    BenchFigures figures;
    figures.module = options.module;
    const Size size = options.size.value_or(defaultDrawingSize(options.preview));
    figures.width = static_cast<int>(size.width);
    figures.height = static_cast<int>(size.height);
    figures.frames = frames;
    figures.warmup = warmup;

    // A step ends when GL has drawn the frame, not when its commands are queued.
    auto frame = [&]() { return run.step(); };
    // Drawn whatever --warmup says, because the first-frame time needs it. That time runs from
    // processStart and so includes parsing and opening the module.
    status = frame();
    figures.firstFrameMs = elapsedMs(processStart, SteadyClock::now());
    // Starts at 1 because the first frame is already drawn: a warm-up of 10 is that frame and nine
    // more.
    for (long long i = 1; i < warmup && status == kExitOk; ++i) status = frame();

    std::vector<double> times;
    // Room for every time is set aside first, so the vector does not grow while CPU time is being
    // measured.
    times.reserve(static_cast<std::size_t>(frames));
    const double cpuBefore = cpuSeconds();
    for (long long i = 0; i < frames && status == kExitOk; ++i) {
        const auto t0 = SteadyClock::now();
        status = frame();
        times.push_back(elapsedMs(t0, SteadyClock::now()));
    }
    // Read before the run is closed, so that tearing it down is not charged to the frames.
    figures.cpuSeconds = cpuSeconds() - cpuBefore;
    // Comes before the status check so that a failed run is closed as well.
    run.close();
    if (status != kExitOk) return status;

    double sum = 0;
    for (double t : times) sum += t;
    // percentile expects ascending order.
    std::sort(times.begin(), times.end());
    // Every frame succeeded by now, so times holds one entry per counted frame, at least one, and
    // the division is by a nonzero count.
    figures.meanMs = sum / static_cast<double>(times.size());
    figures.medianMs = percentile(times, 0.5);
    figures.p95Ms = percentile(times, 0.95);
    figures.p99Ms = percentile(times, 0.99);
    // For example, 1.5 s over 300 frames is 5 ms each. It can exceed the wall time per frame when
    // several threads work at once.
    figures.cpuMsPerFrame = figures.cpuSeconds * 1000.0 / static_cast<double>(frames);
    figures.peakKiB = peakResidentKiB();
    json ? printJson(figures) : printText(figures);
    return kExitOk;
}
}  // namespace

// Registers the command before main runs. The name must equal the one in the help table for its
// description to be found, and the usage begins with the command's name because the help prints it
// after "lumora ".
LUMORA_HOST_COMMAND("bench",
                    "bench MODULE [--frames N] [--warmup N] [--rate HZ] [--size WxH] [--preview] [--set KEY=VALUE]... "
                    "[--seed N] "
                    "[--json]",
                    benchCommand);
