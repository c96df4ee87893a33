// SPDX-License-Identifier: MIT
#include "tile_workers.h"

#include <algorithm>
#include <chrono>

namespace mandelbrot {

namespace {
std::unique_ptr<TileWorkers>& sharedPool() {
    static std::unique_ptr<TileWorkers> pool;
    return pool;
}
// One core stays free for the thread that watches the pointer, so that it
// wakes on time while the workers keep every other core busy.
unsigned onePerCore() { return std::max(1u, std::thread::hardware_concurrency() - 1); }
}  // namespace

TileWorkers& TileWorkers::shared() {
    std::unique_ptr<TileWorkers>& pool = sharedPool();
    if (!pool) pool = std::make_unique<TileWorkers>(onePerCore());
    return *pool;
}

void TileWorkers::useThreads(unsigned threads) {
    std::unique_ptr<TileWorkers>& pool = sharedPool();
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
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void TileWorkers::work() {
    unsigned long seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
        if (quit_) return;
        seen = generation_;
        while (!stop_ && next_ < parts_) {
            const int index = next_++;
            ++running_;
            lock.unlock();
            (*part_)(index);
            lock.lock();
            --running_;
        }
        if (running_ == 0) done_.notify_all();
    }
}

bool TileWorkers::run(int parts, const std::function<void(int)>& part, const std::function<bool()>& keepGoing,
                      const std::function<double()>& interval) {
    std::unique_lock<std::mutex> lock(mutex_);
    part_ = &part;
    parts_ = parts;
    next_ = 0;
    running_ = 0;
    stop_ = false;
    ++generation_;
    wake_.notify_all();
    auto finished = [&] { return running_ == 0 && (stop_ || next_ >= parts_); };
    while (!finished()) {
        const auto wait = std::chrono::duration<double>(interval());
        if (done_.wait_for(lock, wait, finished)) break;
        lock.unlock();
        const bool goOn = keepGoing();
        lock.lock();
        if (!goOn) {
            stop_ = true;
            done_.wait(lock, [&] { return running_ == 0; });
        }
    }
    const bool complete = !stop_ && next_ >= parts_;
    part_ = nullptr;
    parts_ = 0;
    return complete;
}

}  // namespace mandelbrot
