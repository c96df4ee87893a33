// SPDX-License-Identifier: MIT
#include "tile_workers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace mandelbrot {

namespace {
std::unique_ptr<TileWorkers>& sharedPool() {
    static std::unique_ptr<TileWorkers> pool;
    return pool;
}
// One core stays free for the thread that watches the pointer, so that it
// wakes on time while the workers keep every other core busy.
unsigned onePerCore() { return std::max(1u, std::thread::hardware_concurrency() - 1); }

using Clock = TileWorkers::StopTimes::Clock;
std::int64_t nowTicks() { return Clock::now().time_since_epoch().count(); }
Clock::time_point fromTicks(std::int64_t ticks) { return Clock::time_point(Clock::duration(ticks)); }
}  // namespace

// One run's parts. The workers that are inside it share it with the caller,
// so that a caller that gives up need not wait for them.
struct TileWorkers::Batch {
    Batch(int count, Part p) : parts(count), part(std::move(p)) {}
    const int parts;
    const Part part;
    std::atomic<int> next{0};   // the next part to claim; past the end once stopped
    std::atomic<int> ended{0};  // parts that have returned
    std::atomic<bool> stopped{false};
    std::atomic<int> endedAfterStop{0};
    // Filled in by the stop: the parts claimed by then, and the times for StopTimes.
    int claimed = 0;
    std::int64_t stoppedAt = 0;
    std::atomic<std::int64_t> firstEnded{std::numeric_limits<std::int64_t>::max()}, lastEnded{0};
};

TileWorkers& TileWorkers::shared() {
    std::unique_ptr<TileWorkers>& pool = sharedPool();
    if (!pool) pool = std::make_unique<TileWorkers>(onePerCore());
    return *pool;
}

void TileWorkers::useThreads(unsigned threads) {
    std::unique_ptr<TileWorkers>& pool = sharedPool();
    // Joins the old threads before the new ones start, so two pools never run side by side.
    pool.reset();
    pool = std::make_unique<TileWorkers>(threads ? threads : onePerCore());
}

TileWorkers::TileWorkers(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

TileWorkers::~TileWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        if (current_) current_->stopped = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void TileWorkers::work() {
    unsigned long seen = 0;
    for (;;) {
        std::shared_ptr<Batch> batch;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
            if (quit_) return;
            seen = generation_;
            batch = current_;
        }
        if (batch) workOn(*batch);
    }
}

void TileWorkers::workOn(Batch& batch) {
    while (!batch.stopped.load()) {
        const int index = batch.next.fetch_add(1);
        if (index >= batch.parts) return;
        batch.part(index, batch.stopped);
        const int ended = batch.ended.fetch_add(1) + 1;
        // Read after the count: either the stop sees this part ended, or
        // this part sees the stop and wakes whoever waits for it.
        const bool stopped = batch.stopped.load();
        if (stopped) {
            batch.endedAfterStop.fetch_add(1);
            const std::int64_t now = nowTicks();
            std::int64_t first = batch.firstEnded.load();
            while (now < first && !batch.firstEnded.compare_exchange_weak(first, now)) {
            }
            std::int64_t last = batch.lastEnded.load();
            while (now > last && !batch.lastEnded.compare_exchange_weak(last, now)) {
            }
        }
        if (stopped || ended == batch.parts) {
            std::lock_guard<std::mutex> lock(mutex_);
            ended_.notify_all();
        }
    }
}

bool TileWorkers::run(int parts, Part part, const std::function<bool()>& keepGoing,
                      const std::function<double()>& interval, OnStop onStop) {
    // The batch an earlier stop left is let go here rather than in that stop.
    lastStopped_.reset();
    const auto batch = std::make_shared<Batch>(parts, std::move(part));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        current_ = batch;
        ++generation_;
    }
    wake_.notify_all();
    auto allEnded = [&] { return batch->ended.load() == parts; };
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (ended_.wait_for(lock, std::chrono::duration<double>(interval()), allEnded)) return true;
        }
        if (keepGoing()) continue;
        batch->stoppedAt = nowTicks();
        batch->stopped = true;
        // No part can be claimed after this: the parts claimed are the ones
        // under way or ended.
        batch->claimed = std::min(batch->next.exchange(parts), parts);
        if (onStop == OnStop::WaitForParts) {
            std::unique_lock<std::mutex> lock(mutex_);
            ended_.wait(lock, [&] { return batch->ended.load() >= batch->claimed; });
        } else {
            lastStopped_ = batch;
        }
        return false;
    }
}

TileWorkers::StopTimes TileWorkers::waitForLastStop() {
    StopTimes times;
    if (!lastStopped_) return times;
    Batch& batch = *lastStopped_;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        ended_.wait(lock, [&] { return batch.ended.load() >= batch.claimed; });
    }
    times.leftParts = true;
    times.stopped = fromTicks(batch.stoppedAt);
    const std::int64_t first = batch.firstEnded.load(), last = batch.lastEnded.load();
    times.partsUnderWay = batch.endedAfterStop.load();
    times.firstEnded = last ? fromTicks(first) : times.stopped;
    times.lastEnded = last ? fromTicks(last) : times.stopped;
    return times;
}

}  // namespace mandelbrot
