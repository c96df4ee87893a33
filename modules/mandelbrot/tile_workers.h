// SPDX-License-Identifier: MIT
#pragma once
// Threads that compute the parts of one tile side by side, while the thread
// that asked for the tile watches the pointer: a tile finishes sooner on a
// machine with several cores, and a moved pointer still stops it at once.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace mandelbrot {

class TileWorkers {
public:
    // The module's pool: one worker per core unless told otherwise.
    static TileWorkers& shared();
    // Remakes the module's pool with this many workers (0: one per core).
    // For tests and benchmarks; never while a tile is being computed.
    static void useThreads(unsigned threads);

    explicit TileWorkers(unsigned threads);
    ~TileWorkers();
    TileWorkers(const TileWorkers&) = delete;
    TileWorkers& operator=(const TileWorkers&) = delete;

    // Runs part(0) ... part(parts - 1) on the workers, each part once, in no
    // fixed order. Meanwhile, every interval() seconds, calls keepGoing() on
    // the calling thread; when it answers false, parts not yet begun are
    // skipped, and run() returns false once the parts under way have ended.
    // Returns true when every part ran. Not reentrant.
    bool run(int parts, const std::function<void(int)>& part, const std::function<bool()>& keepGoing,
             const std::function<double()>& interval);

    unsigned threadCount() const { return static_cast<unsigned>(threads_.size()); }

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    const std::function<void(int)>* part_ = nullptr;
    int parts_ = 0, next_ = 0, running_ = 0;
    unsigned long generation_ = 0;
    bool stop_ = false, quit_ = false;
};

}  // namespace mandelbrot
